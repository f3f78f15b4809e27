#pragma once
// The private server the remote benchmarks talk to: the program's default remote string
// with the port of VX_PG_PORT when that is set (server/pgserver.sh uses the same).
#include <QString>

namespace vx::bench {

QString benchServerString();

} // namespace vx::bench
