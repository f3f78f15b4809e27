#include "support/BenchServer.h"

#include "AppSettings.h"

#include <QRegularExpression>

namespace vx::bench {

QString benchServerString()
{
    QString s = QString::fromUtf8(vx::settings::kRemoteDefault2);
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    if (ok && port > 0)
        s.replace(QRegularExpression(QStringLiteral(",\\d+;")), QStringLiteral(",%1;").arg(port));
    return s;
}

} // namespace vx::bench
