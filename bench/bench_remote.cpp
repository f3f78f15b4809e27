// One version read (the link test's round trip) and remote logins on loopback, each with
// its own connection opened and closed, as every remote operation does. The logins use
// the seeded test account "tester" (password VX_SEED_TEST_PW, default test12345, as
// server/pgserver.sh seeds it); a refused login is timed for a wrong password and for an
// unknown account, which the server answers alike (bcrypt cost 10 against a dummy hash).
// Needs the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for the
// tests). Usage: bench_remote [rounds]
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "platform/db/DbConnection.h"

#include "support/BenchServer.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    vx::app().CnnSql = vx::bench::serverString();
    const QString id = QStringLiteral("tester");
    const QString envPw = qEnvironmentVariable("VX_SEED_TEST_PW");
    const QString pw = envPw.isEmpty() ? QStringLiteral("test12345") : envPw;
    if (vx::YcUserDengLu(id, pw) <= 0) {
        std::fprintf(stderr, "no login as tester (start the server with server/pgserver.sh start)\n");
        return 1;
    }
    const double version = vx::bench::medianMs(rounds, [] { return vx::ReadUx4SqlVersion(vx::app().CnnSql); });
    const double login = vx::bench::medianMs(rounds, [&] { return vx::YcUserDengLu(id, pw) > 0; });
    const double wrong = vx::bench::medianMs(rounds, [&] { return vx::YcUserDengLu(id, pw + QLatin1Char('x')) == 0; });
    const double unknown = vx::bench::medianMs(rounds, [&] { return vx::YcUserDengLu(QStringLiteral("nobody!"), pw) == 0; });
    const double openOnly = vx::bench::medianMs(rounds, [] { return vx::db::DbConnection(vx::app().CnnSql).open(); });
    std::printf("ReadUx4SqlVersion round trip:    median %.2f ms over %d rounds\n", version, rounds);
    std::printf("YcUserDengLu login:              median %.2f ms over %d rounds\n", login, rounds);
    std::printf("refused login, wrong password:   median %.2f ms\n", wrong);
    std::printf("refused login, unknown account:  median %.2f ms\n", unknown);
    std::printf("of which opening and closing the connection: median %.2f ms\n", openOnly);
    return version < 0 || login < 0 || wrong < 0 || unknown < 0 ? 1 : 0;
}
