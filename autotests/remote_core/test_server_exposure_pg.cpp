// What other clients and other users of the server machine can see or reach: no
// client's password in another session's view or in the server log, no superuser for
// another OS user, TLS on the wire.
#include "support/TestServer.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DbConnection.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace vx;

TEST(ServerExposure, AnotherClientNeverSeesALoginsPasswordInTheActivityView)
{
    test::TempAccounts accounts;
    const QString secret = QStringLiteral("Spy-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString id = accounts.add(secret);
    ASSERT_FALSE(id.isEmpty());

    // Logins, right and wrong, each on its own connection as the program makes them.
    std::atomic<bool> done{false};
    std::atomic<int> logins{0};
    std::thread client([&] {
        for (int i = 0; i < 16; ++i) {
            db::DbConnection conn(test::serverString());
            QSqlQuery q;
            const QString typed = i % 2 ? secret : secret + QStringLiteral("-wrong");
            if (conn.open() && conn.exec(q, QStringLiteral("SELECT * FROM YcUserDengLu(?)"), {test::loginAttempt(conn, id, typed)})
                && q.next())
                ++logins;
        }
        done = true;
    });

    // A second client of the same role watches the activity view the whole time.
    db::DbConnection watcher(test::serverString());
    ASSERT_TRUE(watcher.open());
    int polls = 0;
    int otherClientRows = 0;
    QStringList leaks;
    while (!done) {
        QSqlQuery q(watcher.database());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT usename, coalesce(query, ''), coalesce(state, '') FROM pg_stat_activity "
                                          "WHERE pid <> pg_backend_pid()")));
        while (q.next()) {
            if (q.value(0).toString() == u"zol")
                ++otherClientRows;
            if (q.value(1).toString().contains(secret))
                leaks << q.value(1).toString();
        }
        ++polls;
    }
    client.join();
    EXPECT_EQ(logins, 16);
    EXPECT_GT(polls, 10);
    EXPECT_GT(otherClientRows, 0); // the other sessions are listed, without their statements
    EXPECT_TRUE(leaks.isEmpty()) << leaks.value(0).toStdString();
}

TEST(ServerExposure, TheServerLogKeepsNothingOfTheClientRolesStatements)
{
    const qint64 start = test::serverLogSize();
    ASSERT_GE(start, 0) << "the server keeps no log file: it runs without its logging collector (restart it)";
    const QString secret = QStringLiteral("Log-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    {
        // A failing statement with a password among its bound values.
        db::DbConnection conn(test::serverString());
        ASSERT_TRUE(conn.open());
        QSqlQuery q;
        EXPECT_FALSE(conn.exec(q, QStringLiteral("SELECT * FROM YcUserDengLu_ChangShi(?, ?) WHERE 1 / 0 = 1"), {QStringLiteral("Zol"), secret}));
    }
    // The superuser's own failure is logged as usual and marks how far the log has come:
    // the client's error and statement, before it, are not there.
    const QString mark = QStringLiteral("Mark-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    EXPECT_FALSE(test::serverExec(QStringLiteral("SELECT ?::integer"), {mark}));
    QString added;
    for (int i = 0; i < 50 && !added.contains(mark); ++i) {
        QThread::msleep(20);
        added = test::serverLogFrom(start);
    }
    EXPECT_TRUE(added.contains(mark));
    EXPECT_FALSE(added.contains(secret));
    EXPECT_FALSE(added.contains(QStringLiteral("division by zero")));
}

namespace {

struct PsqlRun {
    int exitCode;
    QString output;
};

// psql as an OS user, with the password (if any) in the environment.
PsqlRun psqlAs(const QString& osUser, const QString& host, const QString& role, const QString& password)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/tmp"));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("runuser"), {QStringLiteral("-u"), osUser, QStringLiteral("--"), QStringLiteral("psql"), QStringLiteral("-X"),
                                        QStringLiteral("-w"), QStringLiteral("-At"), QStringLiteral("-h"), host, QStringLiteral("-p"),
                                        QString::number(test::serverPort()), QStringLiteral("-U"), role, QStringLiteral("-d"),
                                        QStringLiteral("ZolVexa100"), QStringLiteral("-c"), QStringLiteral("SELECT current_user")});
    if (!p.waitForFinished(30000))
        return {-1, QStringLiteral("timed out")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

TEST(ServerExposure, OtherOsUsersCannotConnectAsTheSuperuser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as other OS users";
    const QString socket = test::clusterDir() + QStringLiteral("/sock");
    const QString tcp = QStringLiteral("127.0.0.1");
    const QString zolPassword = db::parseConnectionString(test::serverString()).password;
    // A login role of its own with a password shows that the socket is open to any OS
    // user (only the method of each role keeps them out) and the port to none but zol.
    const QString probe = QStringLiteral("vx_probe_login");
    const QString probePassword = QStringLiteral("P%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    ASSERT_TRUE(test::serverRun(QStringLiteral("DROP ROLE IF EXISTS %1").arg(probe)));
    ASSERT_TRUE(test::serverRun(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(probe, probePassword)));
    ASSERT_TRUE(test::serverRun(QStringLiteral("GRANT CONNECT ON DATABASE \"ZolVexa100\" TO %1").arg(probe)));
    struct DropProbe {
        QString role;
        ~DropProbe()
        {
            test::serverRun(QStringLiteral("REVOKE ALL ON DATABASE \"ZolVexa100\" FROM %1").arg(role));
            test::serverRun(QStringLiteral("DROP ROLE %1").arg(role));
        }
    } dropProbe{probe};
    const struct {
        const char* osUser;
        QString host;
        QString role;
        QString password;
        bool connects;
    } cases[] = {
        {"nobody", socket, QStringLiteral("postgres"), {}, false},
        {"nobody", tcp, QStringLiteral("postgres"), {}, false},
        {"nobody", tcp, QStringLiteral("postgres"), zolPassword, false},
        {"nobody", socket, QStringLiteral("vx_owner"), zolPassword, false},
        {"nobody", socket, QStringLiteral("zol"), {}, false},
        {"nobody", socket, QStringLiteral("zol"), zolPassword, false}, // zol never by password
        {"nobody", tcp, QStringLiteral("zol"), zolPassword, false},
        {"nobody", socket, probe, probePassword, true},                // the socket itself is open to nobody
        {"nobody", tcp, probe, probePassword, false},                  // over TCP only the client role, by its certificate
        {"postgres", socket, QStringLiteral("postgres"), {}, true},    // the cluster's own OS user
    };
    for (const auto& c : cases) {
        const PsqlRun r = psqlAs(QString::fromUtf8(c.osUser), c.host, c.role, c.password);
        EXPECT_EQ(r.exitCode == 0, c.connects) << c.osUser << " as " << c.role.toStdString() << " via " << c.host.toStdString()
                                               << ": " << r.output.toStdString();
        if (c.connects) {
            EXPECT_EQ(r.output.trimmed(), c.role);
        }
    }
    // What the server loaded: peer identity, a password or (the shared role only) the
    // client certificate everywhere, never trust.
    EXPECT_GT(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules")).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL"
                                                " OR auth_method NOT IN ('peer', 'scram-sha-256', 'cert', 'reject')"
                                                " OR (auth_method = 'cert' AND user_name <> '{zol}')")).toInt(), 0);
}

TEST(ServerExposure, ClientConnectionsAreEncrypted)
{
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT current_setting('ssl')")).toString(), QStringLiteral("on"));
    db::DbConnection conn(test::serverString());
    QSqlQuery q;
    ASSERT_TRUE(conn.open());
    ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) && q.next());
    EXPECT_TRUE(q.value(0).toBool());
}
