// A load of the server's objects shuts the client role out while it runs: whatever
// interrupts it (a kill, a connection flood), the clients get in again by themselves.
#include "support/ServerGuards.h"
#include "support/TestServer.h"

#include "platform/db/DbConnection.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace vx;
using namespace vx::test::guards;

namespace {

bool zolMayLogIn()
{
    return test::serverScalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'zol'")).toBool();
}

// A new connection of the superuser through the socket (none kept from before).
bool superuserGetsIn()
{
    db::DbConnection conn(test::adminString() + QStringLiteral(";Pooling=false"));
    QSqlQuery q;
    return conn.open() && conn.exec(q, QStringLiteral("SELECT 1")) && q.next();
}

// A new connection as every program makes it (none kept from before).
bool clientGetsIn()
{
    db::DbConnection conn(test::serverString() + QStringLiteral(";Pooling=false"));
    QSqlQuery q;
    return conn.open() && conn.exec(q, QStringLiteral("SELECT * FROM ReadUx4SqlVersion()")) && q.next();
}

// server/pgserver.sh in a process group of its own, so that the whole load (the script
// and its psql) can be killed at once, as a closed terminal or an OOM kill would.
class ServerScript {
public:
    explicit ServerScript(const QString& command, const QStringList& env = {})
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : env)
            e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(e);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("setsid"), {QStringLiteral("bash"), QStringLiteral(VX_SOURCE_DIR "/server/pgserver.sh"), command});
        m_process.waitForStarted();
    }
    ~ServerScript()
    {
        if (m_process.state() != QProcess::NotRunning)
            killGroup();
        m_process.waitForFinished(10000);
    }
    void killGroup() { ::kill(-pid_t(m_process.processId()), SIGKILL); }
    bool waitForEnd(int ms) { return m_process.waitForFinished(ms); }
    int exitCode() const { return m_process.exitCode(); }
    QString output() { return QString::fromUtf8(m_process.readAll()); }

private:
    QProcess m_process;
};

// A clean load afterwards, so that the next tests find every object as the files have it.
void reloadCleanly()
{
    ServerScript reload(QStringLiteral("reload-schema"));
    ASSERT_TRUE(reload.waitForEnd(180000));
    ASSERT_EQ(reload.exitCode(), 0) << reload.output().toStdString();
}

// TCP connections to the server that never send a byte: each holds a server process
// for the authentication time-out; enough of them fill the server's process table,
// the superuser's way in included. Refilled as the server drops them.
class ConnectionFlood {
public:
    void keepUp(int count)
    {
        for (auto it = m_fds.begin(); it != m_fds.end();) {
            char c;
            const ssize_t n = ::recv(*it, &c, 1, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || n > 0) {
                ::close(*it);
                it = m_fds.erase(it);
            } else {
                ++it;
            }
        }
        while (int(m_fds.size()) < count) {
            const int fd = test::guards::connectRaw();
            if (fd < 0)
                return;
            m_fds.push_back(fd);
        }
    }
    void stop()
    {
        for (int fd : m_fds)
            ::close(fd);
        m_fds.clear();
    }
    ~ConnectionFlood() { stop(); }

private:
    std::vector<int> m_fds;
};

} // namespace

TEST(GuardRecovery, ALoadKilledHalfWayLetsTheClientsInAgain)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the server script";
    ASSERT_TRUE(watchdogRuns());
    ASSERT_TRUE(zolMayLogIn());
    qint64 ms = -1;
    {
        ServerScript reload(QStringLiteral("reload-schema"));
        ASSERT_TRUE(within(60000, [] { return !zolMayLogIn(); })) << "the load shut the client role out";
        reload.killGroup(); // the script, its trap and its psql: nothing lets zol in again
        ASSERT_TRUE(reload.waitForEnd(10000));
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(within(60000, [] { return clientGetsIn(); })) << "the client role logs in again without anyone typing SQL";
        ms = t.elapsed();
    }
    EXPECT_LT(ms, 60000);
    EXPECT_TRUE(zolMayLogIn());
    // Said where an administrator looks: the watchdog's notes and the server log.
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT pg_read_file('vx-watchdog.log')"))
                    .toString()
                    .contains(QStringLiteral("had shut zol out (NOLOGIN) and ended without letting it in again")));
    std::printf("[ figures ] load killed half-way: a client logged in again %lld ms after the kill\n", static_cast<long long>(ms));
    reloadCleanly();
}

TEST(GuardRecovery, AnAdministratorsOwnNologinStays)
{
    // The watchdog lets in again only what an interrupted load shut out.
    ASSERT_TRUE(watchdogRuns());
    ASSERT_TRUE(test::serverRun(QStringLiteral("ALTER ROLE zol NOLOGIN")));
    QThread::msleep(3000);
    const bool stayed = !zolMayLogIn();
    ASSERT_TRUE(test::serverRun(QStringLiteral("ALTER ROLE zol LOGIN")));
    EXPECT_TRUE(stayed);
}

TEST(GuardRecovery, AConnectionFloodDuringAReloadLetsTheClientsInAgainAfterIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the server script";
    ASSERT_TRUE(watchdogRuns());
    // Enough connections for every process the server may start (twice its backends).
    const int flood = 2 * (test::serverScalar(QStringLiteral("SELECT current_setting('max_connections')::int + "
                                                             "current_setting('autovacuum_max_workers')::int + 1 + "
                                                             "current_setting('max_worker_processes')::int + "
                                                             "current_setting('max_wal_senders')::int"))
                               .toInt()) + 30;
    ASSERT_GT(flood, 100);
    qint64 superuserMs = -1, clientMs = -1;
    bool refusedDuringFlood = false, scriptEndedInFlood = false;
    int exitCode = -1;
    QString output;
    {
        // The trap's own tries end before the flood does: the watchdog has to step in.
        ServerScript reload(QStringLiteral("reload-schema"), {QStringLiteral("VX_PG_LET_IN_WAIT=2"), QStringLiteral("VX_PG_LOCK_WAIT=2s")});
        ASSERT_TRUE(within(60000, [] { return !zolMayLogIn(); }));
        ConnectionFlood connections;
        QElapsedTimer t, probe;
        t.start();
        probe.start();
        while (t.elapsed() < 20000) {
            connections.keepUp(flood);
            if (!refusedDuringFlood && probe.elapsed() > 1000) {
                refusedDuringFlood = !superuserGetsIn();
                probe.restart();
            }
            if (reload.waitForEnd(200))
                break;
        }
        scriptEndedInFlood = reload.waitForEnd(1);
        connections.stop();
        t.restart();
        EXPECT_TRUE(within(30000, [] { return superuserGetsIn(); }));
        superuserMs = t.elapsed();
        EXPECT_TRUE(within(90000, [] { return clientGetsIn(); })) << "the client role logs in again without anyone typing SQL";
        clientMs = t.elapsed();
        reload.waitForEnd(120000);
        output = reload.output();
        exitCode = reload.exitCode();
    }
    EXPECT_LT(clientMs - superuserMs, 60000);
    EXPECT_TRUE(zolMayLogIn());
    std::printf("[ figures ] %d connections flooding during a reload: superuser in again %lld ms after the flood, a client %lld ms"
                " after it (the script %s, exit code %d)\n%s\n",
                flood, static_cast<long long>(superuserMs), static_cast<long long>(clientMs),
                scriptEndedInFlood ? "had given up during the flood" : "was still loading", exitCode, output.toStdString().c_str());
    reloadCleanly();
    // The server starts a process for each connection as fast as it can; on a machine
    // too busy for it to start enough of them within the authentication time-out, the
    // flood never kept the superuser out and the test proved nothing about it.
    if (!refusedDuringFlood)
        GTEST_SKIP() << "the flood did not keep the superuser out on this machine (the server forked too slowly)";
}
