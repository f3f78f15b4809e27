// One version read (the link test's round trip), remote logins and one call verified by
// the login's session on loopback. Each login and the version read open and close their
// own connection, as every remote operation does; the verified call (the profile read of
// the own account) runs on one open connection, so that it times the server's work.
//
// The logins use an account of the bench's own, made as the cluster's superuser over its
// socket (as the tests make theirs) with a random password, and removed at the end with
// its sessions and login attempts. A refused login is timed for a wrong password of that
// account and for an account that is not there, which the server answers alike (bcrypt
// cost 10 against a dummy hash). After every timed login the attempts of both names are
// cleared as the superuser (untimed): so every round compares the password as a first
// try does, whatever waits and ceilings the server keeps after failed logins, and no
// account is left slowed. The bench fails, naming the cause, when a login is answered
// otherwise than expected (a wait the clearing did not end included).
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
#include "support/ServerAdmin.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

namespace {

QString randomHex(int bytes)
{
    QByteArray b(bytes, '\0');
    for (char& c : b)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(b.toHex());
}

// The bench's account on the server and the name of one that is not there.
class BenchAccount {
public:
    BenchAccount()
        : id(QStringLiteral("bench%1").arg(randomHex(4))), unknown(id + QStringLiteral("none")), password(randomHex(12))
    {
    }
    ~BenchAccount()
    {
        if (!m_made)
            return;
        vx::endRemoteSession();
        const bool removed = vx::bench::admin(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id})
            && vx::bench::admin(QStringLiteral("DELETE FROM vx_sessions WHERE 用户号 = ?"), {id}) && forgetAttempts();
        if (!removed)
            std::fprintf(stderr, "bench_remote: the account %s could not be removed from the server\n", qPrintable(id));
    }
    BenchAccount(const BenchAccount&) = delete;
    BenchAccount& operator=(const BenchAccount&) = delete;

    // At level 1, with the server's own hash of the password.
    bool make()
    {
        m_made = vx::bench::admin(QStringLiteral("INSERT INTO 用户表 (用户号, 密码, 信誉度) VALUES (?, vx_hash_password(?), 1)"),
                                  {id, password});
        return m_made;
    }
    // The login attempts of both names forgotten: the next login is a first try.
    bool forgetAttempts() const
    {
        return vx::bench::admin(QStringLiteral("DELETE FROM vx_login_attempts WHERE kind = 'user' AND subject IN (?, ?)"),
                                {id, unknown});
    }

    const QString id, unknown, password;

private:
    bool m_made = false;
};

// What the first failed call of the bench met, for its message.
QString failure;

bool fail(const QString& what)
{
    if (failure.isEmpty())
        failure = what;
    return false;
}

// A login of name with password answered as expected (accepted or refused); else the
// failure names what the server answered.
bool login(const QString& name, const QString& password, bool accepted)
{
    vx::LoginWait wait;
    const int r = vx::YcUserDengLu(name, password, &wait);
    if (r < 0)
        return fail(QStringLiteral("a login of %1 got no answer from the server").arg(name));
    if ((r > 0) == accepted)
        return true;
    if (r > 0)
        return fail(QStringLiteral("a login of %1 with a wrong password was accepted").arg(name));
    return fail(wait.seconds > 0 ? QStringLiteral("the right password of %1 was refused with a wait of %2 s after failed logins")
                                       .arg(name)
                                       .arg(wait.seconds)
                         : QStringLiteral("the right password of %1 was refused").arg(name));
}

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
    BenchAccount account;
    if (!account.make()) {
        std::fprintf(stderr, "bench_remote: no account could be made as the superuser on the socket of %s (start the "
                             "server with server/pgserver.sh start)\n",
                     qPrintable(qEnvironmentVariable("VX_PG_DIR", QStringLiteral("/tmp/vx-pg"))));
        return 1;
    }
    const QString& id = account.id;
    const QString& pw = account.password;
    const auto forget = [&] { return account.forgetAttempts() || fail(QStringLiteral("the login attempts could not be cleared")); };
    if (!login(id, pw, true) || !forget()) {
        std::fprintf(stderr, "bench_remote: %s\n", qPrintable(failure));
        return 1;
    }

    struct Series {
        const char* name;
        vx::bench::Spread spread;
    };
    std::vector<Series> done;
    const auto run = [&](const char* name, const std::function<bool()>& call, const std::function<bool()>& untimed) {
        const vx::bench::Spread s = vx::bench::spreadMs(rounds, call, untimed);
        if (s.median < 0) {
            std::fprintf(stderr, "bench_remote: %s failed: %s\n", name, qPrintable(failure.isEmpty() ? QStringLiteral("the call failed") : failure));
            return false;
        }
        done.push_back({name, s});
        return true;
    };
    const bool ok =
        run("ReadUx4SqlVersion round trip:", [] { return vx::ReadUx4SqlVersion(vx::app().CnnSql); }, {})
        && run("YcUserDengLu login:", [&] { return login(id, pw, true); }, forget)
        && run("refused login, wrong password:", [&] { return login(id, pw + QLatin1Char('x'), false); }, forget)
        && run("refused login, unknown account:", [&] { return login(account.unknown, pw, false); }, forget)
        && run("of which opening and closing the connection:", [] { return vx::db::DbConnection(vx::app().CnnSql).open(); }, {});
    if (!ok)
        return 1;
    // The verified call on the session of a fresh login.
    vx::db::DbConnection conn(vx::app().CnnSql);
    if (!login(id, pw, true) || !forget() || !conn.open()) {
        std::fprintf(stderr, "bench_remote: no session for the verified call: %s\n",
                     qPrintable(failure.isEmpty() ? QStringLiteral("no connection") : failure));
        return 1;
    }
    const bool verified = run("verified call on an open connection:", [&] {
        const auto row = vx::db::scalar(conn, QStringLiteral("SELECT 结果 FROM YcUser_DuQu(?, ?)"), {vx::remoteSession(), id});
        return (row && row->toInt() == 1) || fail(QStringLiteral("the profile read of the own account did not answer 1"));
    }, {});
    if (!verified)
        return 1;
    for (const Series& s : done)
        print(s.name, s.spread, rounds);
    return 0;
}
