// One version read (the link test's round trip), remote logins and one call verified by
// the login's session on loopback. Each login and the version read open and close their
// own connection, as every remote operation does; the verified call (the profile read of
// the own account) runs on one open connection, so that it times the server's work. The
// logins use the seeded test account "tester" (password VX_SEED_TEST_PW, default
// test12345, as server/pgserver.sh seeds it); a refused login is timed for a wrong
// password and for an unknown account, which the server answers alike (bcrypt cost 10
// against a dummy hash). A right login follows every wrong one, untimed, so that the
// account never reaches the wait after failed logins.
// Needs the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for the
// tests).
// Usage: bench_remote [rounds]
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "core/RemoteSession.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include "support/BenchServer.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

void print(const char* what, const vx::bench::Spread& s, int rounds)
{
    std::printf("%-36s median %.2f ms (10-90%%: %.2f-%.2f) over %d rounds\n", what, s.median, s.low, s.high, rounds);
}

} // namespace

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
    const auto loginAgain = [&] { return vx::YcUserDengLu(id, pw) > 0; };
    const vx::bench::Spread version = vx::bench::spreadMs(rounds, [] { return vx::ReadUx4SqlVersion(vx::app().CnnSql); });
    const vx::bench::Spread login = vx::bench::spreadMs(rounds, loginAgain);
    const vx::bench::Spread wrong = vx::bench::spreadMs(
        rounds, [&] { return vx::YcUserDengLu(id, pw + QLatin1Char('x')) == 0; }, loginAgain);
    const vx::bench::Spread unknown =
        vx::bench::spreadMs(rounds, [&] { return vx::YcUserDengLu(QStringLiteral("nobody!"), pw) == 0; });
    const vx::bench::Spread openOnly = vx::bench::spreadMs(rounds, [] { return vx::db::DbConnection(vx::app().CnnSql).open(); });
    vx::db::DbConnection conn(vx::app().CnnSql);
    if (!conn.open())
        return 1;
    const vx::bench::Spread verified = vx::bench::spreadMs(rounds, [&] {
        const auto row = vx::db::scalar(conn, QStringLiteral("SELECT 结果 FROM YcUser_DuQu(?, ?)"), {vx::remoteSession(), id});
        return row && row->toInt() == 1;
    });
    vx::endRemoteSession();
    print("ReadUx4SqlVersion round trip:", version, rounds);
    print("YcUserDengLu login:", login, rounds);
    print("refused login, wrong password:", wrong, rounds);
    print("refused login, unknown account:", unknown, rounds);
    print("of which opening and closing the connection:", openOnly, rounds);
    print("verified call on an open connection:", verified, rounds);
    return version.median < 0 || login.median < 0 || wrong.median < 0 || unknown.median < 0 || verified.median < 0 ? 1 : 0;
}
