/*
 * Prepares a bench to talk to the private server and to a fresh local database. Environment
 * variables choose the certificate folder, port and password, and the results go into the shared
 * AppState, which the later calls read.
 */
#include "support/BenchServer.h"

#include "AppSettings.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekYcUser.h"

#include <QRegularExpression>

#include <cstdio>

namespace vx::bench {

QString serverString()
{
    if (qEnvironmentVariableIsEmpty("VX_CLIENT_CERT_DIR"))
        qputenv("VX_CLIENT_CERT_DIR", (qEnvironmentVariable("VX_PG_DIR", QStringLiteral("/tmp/vx-pg")) + QStringLiteral("/client")).toLocal8Bit());
    QString s = QString::fromUtf8(vx::settings::kRemoteDefault2);
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    // With VX_PG_PORT=6000, a ",5432;" in the string becomes ",6000;"; an unset, non-numeric or
    // non-positive port leaves the built-in one.
    if (ok && port > 0)
        s.replace(QRegularExpression(QStringLiteral(",\\d+;")), QStringLiteral(",%1;").arg(port));
    return s;
}

bool loginAsTester(const char* bench)
{
    const QString envPw = qEnvironmentVariable("VX_SEED_TEST_PW");
    const QString pw = envPw.isEmpty() ? QStringLiteral("test12345") : envPw;
    if (YcUserDengLu(QStringLiteral("tester"), pw) <= 0) {
        std::fprintf(stderr, "%s: no login as tester (start the server with server/pgserver.sh start)\n", bench);
        return false;
    }
    // AppState is marked as logged in only past the check above, so a refused login leaves these
    // fields alone.
    AppState& s = app();
    s.YuanChengDengLu = true;
    s.MyUserInfo.用户号 = QStringLiteral("tester");
    s.MyUserInfo.信誉度 = s.YcUserInfo.信誉度;
    return true;
}

bool newLocalDatabase(const QString& path)
{
    if (!createLocalDatabase(path))
        return false;
    app().CnnLocal = localConnectionString(path, {});
    return true;
}

QByteArray samplePicture(qsizetype bytes)
{
    QByteArray picture(bytes, '\0');
    // Gives 0, 131, 11, 142 and so on; the pattern repeats every 251 bytes.
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((i * 131) % 251);
    return picture;
}

} // namespace vx::bench
