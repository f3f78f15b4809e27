#pragma once
// The server the exchange benches run against: the program's built-in remote string by
// address, on the port VX_PG_PORT names when it is set (server/pgserver.sh's port), with
// the client certificate of the cluster VX_PG_DIR names (unless VX_CLIENT_CERT_DIR is
// set; serverString() sets it), and
// the seeded test account "tester" (password VX_SEED_TEST_PW, default test12345).
#include <QByteArray>
#include <QString>

namespace vx::bench {

QString serverString();
// Logs in as tester on CnnSql and makes it the current user as a remote login leaves it
// (ID, server level, this run's password), without touching the local user rows.
// False, with a line on stderr naming the bench, when the server does not let it in.
bool loginAsTester(const char* bench);
// A new program database at path, made the local database (CnnLocal).
bool newLocalDatabase(const QString& path);
// A picture-sized blob of varied bytes.
QByteArray samplePicture(qsizetype bytes);

} // namespace vx::bench
