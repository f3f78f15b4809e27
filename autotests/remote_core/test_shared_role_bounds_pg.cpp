// What a client holding the shared role's certificate could still do to the server and
// the other clients with plain SQL, replayed against the real server: code blocks,
// transactions and statements held open, CPU burnt, notifications and log lines piled
// up, hostile planner settings, half-open logins, a reload kept waiting.
#include "support/ServerGuards.h"
#include "support/TestServer.h"

#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vx;
using namespace vx::test::guards;

namespace {

const QString kDenied = QStringLiteral("42501"); // insufficient_privilege

} // namespace

TEST(SharedRoleBounds, NoCodeBlocksAndNothingThatWritesOutsideTheTables)
{
    const qint64 logStart = test::serverLogSize();
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    const QString refused[] = {
        QStringLiteral("DO $$BEGIN RAISE LOG '%', repeat('y', 100000); END$$"),
        QStringLiteral("DO $$BEGIN LOOP END LOOP; END$$"),
        QStringLiteral("DO LANGUAGE plpgsql $$BEGIN PERFORM 1; EXCEPTION WHEN OTHERS THEN NULL; END$$"),
        QStringLiteral("SELECT pg_notify('vx', repeat('x', 7000))"),
        QStringLiteral("SELECT pg_logical_emit_message(true, 'vx', repeat('x', 100000))"),
        QStringLiteral("SELECT pg_logical_emit_message(false, 'vx', '\\x00'::bytea)"),
        QStringLiteral("SELECT pg_export_snapshot()"),
        QStringLiteral("CREATE FUNCTION pg_temp.vx_probe() RETURNS int LANGUAGE plpgsql AS $$BEGIN RETURN 1; END$$"),
    };
    for (const QString& sql : refused) {
        ASSERT_EQ(zol.run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")), QString());
        EXPECT_EQ(zol.run(sql), kDenied) << sql.toStdString();
        zol.run(QStringLiteral("ROLLBACK"));
    }
    // The program's functions, written in PL/pgSQL, are called as before.
    EXPECT_TRUE(zol.scalar(QStringLiteral("SELECT verSql FROM ReadUx4SqlVersion()")).isValid());
    if (logStart >= 0) {
        EXPECT_LT(test::serverLogSize() - logStart, 4096) << "nothing of the blocks reached the log";
    }
}

TEST(SharedRoleBounds, TheWatchdogEndsOnlyTheClientRolesLongTransactions)
{
    ASSERT_TRUE(watchdogRuns()) << "no watchdog beside the server: start it with server/pgserver.sh start";
    db::ConnectionPool::clear();
    WatchdogSetting limit("vx.zol_longest_transaction", QStringLiteral("4s"));
    ASSERT_TRUE(limit.ok());
    const qint64 logStart = test::serverLogSize();
    // The client lifts every time-out it may lift, then holds a transaction (idle in it,
    // with a lock taken), runs a statement that never ends, and keeps a session idle.
    const QString lift = QStringLiteral("SET statement_timeout = 0; SET idle_in_transaction_session_timeout = 0;"
                                        " SET lock_timeout = 0; SET idle_session_timeout = 0;");
    ZolPsql holder(QStringLiteral("vx_holder"));
    holder.send(lift + QStringLiteral(" BEGIN; SELECT count(*) FROM 试卷库;"));
    ZolPsql sleeper(QStringLiteral("vx_sleeper"));
    sleeper.send(lift + QStringLiteral(" SELECT pg_sleep(600);"));
    ZolPsql idle(QStringLiteral("vx_idle"));
    idle.send(lift + QStringLiteral(" SELECT 1;"));
    // Short transactions one after the other, for longer than the limit.
    ZolPsql busy(QStringLiteral("vx_busy"));
    busy.send(lift);
    for (int i = 0; i < 8; ++i)
        busy.send(QStringLiteral("SELECT pg_sleep(1);"));
    // An administrator's long transaction is none of the watchdog's business.
    db::DbConnection admin(test::adminString() + QStringLiteral(";Pooling=false"));
    ASSERT_TRUE(admin.open());
    QSqlQuery q(admin.database());
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")) && q.exec(QStringLiteral("SELECT count(*) FROM 试卷库")));

    ASSERT_TRUE(within(5000, [] { return backendsNamed(QStringLiteral("vx_holder")) == 1 && backendsNamed(QStringLiteral("vx_sleeper")) == 1; }));
    QElapsedTimer held;
    held.start();
    EXPECT_TRUE(within(12000, [] { return backendsNamed(QStringLiteral("vx_holder")) == 0; })) << "the held transaction was ended";
    const qint64 heldMs = held.elapsed();
    EXPECT_TRUE(within(4000, [] { return backendsNamed(QStringLiteral("vx_sleeper")) == 0; })) << "the endless statement was ended";
    EXPECT_GE(heldMs, 2000);
    EXPECT_LE(heldMs, 12000);
    QThread::msleep(4000);
    EXPECT_EQ(backendsNamed(QStringLiteral("vx_idle")), 1) << "an idle session stays";
    EXPECT_EQ(backendsNamed(QStringLiteral("vx_busy")), 1) << "short transactions stay";
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT 1")) && q.exec(QStringLiteral("COMMIT"))) << "the administrator's transaction stays";
    EXPECT_TRUE(test::serverLogFrom(logStart).contains(QStringLiteral("vx-watchdog: ended zol backend")));
    std::printf("[ figures ] a held transaction ended after %lld ms (limit 4 s, rounds of 1 s)\n", static_cast<long long>(heldMs));
}

TEST(SharedRoleBounds, AClientThatDisappearsInALongStatementLeavesNothingRunning)
{
    // Killed in the middle of a sleep in a transaction: its backend would otherwise sleep
    // on (holding back every table's vacuum) until the watchdog's limit.
    auto sleeper = std::make_unique<ZolPsql>(QStringLiteral("vx_vanished"));
    sleeper->send(QStringLiteral("SET statement_timeout = 0; BEGIN; SELECT count(*) FROM 试卷库; SELECT pg_sleep(600);"));
    ASSERT_TRUE(within(5000, [] { return backendsNamed(QStringLiteral("vx_vanished")) == 1; }));
    QThread::msleep(300);
    sleeper.reset(); // the client process is killed
    EXPECT_TRUE(within(12000, [] { return backendsNamed(QStringLiteral("vx_vanished")) == 0; }))
        << "the backend of a client that has gone ends its statement";
}

TEST(SharedRoleBounds, AStalledListenerCannotFillTheNotificationQueue)
{
    ASSERT_TRUE(watchdogRuns());
    // A listener that reads nothing (it stays in a transaction) keeps every notification
    // queued; notifications by statement (the function is closed) fill the queue. When
    // its listener is ended the attacker comes back with a new one. Meanwhile honest
    // clients hold transactions of 5 s: idle between two calls, or in a long call.
    std::vector<std::unique_ptr<ZolPsql>> listeners;
    auto newListener = [&] {
        listeners.push_back(std::make_unique<ZolPsql>(QStringLiteral("vx_listener")));
        listeners.back()->send(QStringLiteral("SET statement_timeout = 0; SET idle_in_transaction_session_timeout = 0; LISTEN vx; BEGIN; SELECT 1;"));
    };
    newListener();
    ASSERT_TRUE(within(5000, [] { return backendsNamed(QStringLiteral("vx_listener")) == 1; }));
    test::ClientSession notifier;
    ASSERT_TRUE(notifier.isOpen());
    ASSERT_EQ(notifier.run(QStringLiteral("SET statement_timeout = 0")), QString());
    struct Honest {
        std::unique_ptr<ZolPsql> psql;
        QElapsedTimer since;
        bool idle = false;
        bool committed = false;
    };
    std::vector<Honest> honest;
    auto commitDue = [&](bool wait) {
        for (Honest& h : honest) {
            if (!h.idle || h.committed || (!wait && h.since.elapsed() < 5000))
                continue;
            while (h.since.elapsed() < 5000)
                QThread::msleep(50);
            h.psql->send(QStringLiteral("COMMIT; SELECT 'vx-finished';"));
            h.psql->closeInput();
            h.committed = true;
        }
    };
    double peak = 0;
    int batches = 0;
    QElapsedTimer t, lastHonest, full;
    t.start();
    lastHonest.start();
    while (t.elapsed() < 16000) {
        if (backendsNamed(QStringLiteral("vx_listener")) == 0)
            newListener();
        // About 4 MB a transaction, every payload different (equal ones are merged).
        QString batch = QStringLiteral("BEGIN;");
        const QString pad(7900, QLatin1Char('x'));
        for (int i = 0; i < 500; ++i)
            batch += QStringLiteral(" NOTIFY vx, '%1-%2%3';").arg(batches).arg(i).arg(pad);
        batch += QStringLiteral(" COMMIT;");
        notifier.run(batch);
        ++batches;
        const double usage = test::serverScalar(QStringLiteral("SELECT pg_notification_queue_usage()")).toDouble();
        peak = qMax(peak, usage);
        if (usage > 0.001 && !full.isValid())
            full.start();
        if (full.isValid() && full.elapsed() < 9000 && lastHonest.elapsed() > 1500) {
            Honest idle{std::make_unique<ZolPsql>(QStringLiteral("vx_honest")), {}, true};
            idle.psql->send(QStringLiteral("BEGIN; SELECT count(*) FROM 试卷库;"));
            idle.since.start();
            Honest busy{std::make_unique<ZolPsql>(QStringLiteral("vx_honest")), {}, false};
            busy.psql->send(QStringLiteral("BEGIN; SELECT count(*) FROM 试卷库; SELECT pg_sleep(5); COMMIT; SELECT 'vx-finished';"));
            busy.psql->closeInput();
            busy.since.start();
            honest.push_back(std::move(idle));
            honest.push_back(std::move(busy));
            lastHonest.restart();
        }
        commitDue(false);
    }
    commitDue(true);
    int finished = 0;
    for (Honest& h : honest) {
        h.psql->waitForEnd(20000);
        if (h.psql->output().contains(QStringLiteral("vx-finished")))
            ++finished;
    }
    const int listenersEnded = int(listeners.size()) - backendsNamed(QStringLiteral("vx_listener"));
    listeners.clear();
    EXPECT_GE(honest.size(), 4u);
    EXPECT_EQ(finished, int(honest.size())) << "every honest transaction finished";
    EXPECT_GE(listenersEnded, 1) << "the stalled listener was ended";
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT pg_read_file('vx-watchdog.log', 0, 100000000, true)"))
                    .toString()
                    .contains(QStringLiteral("it listens")));
    EXPECT_TRUE(within(8000, [] { return test::serverScalar(QStringLiteral("SELECT pg_notification_queue_usage()")).toDouble() == 0; }))
        << "the queue was emptied";
    const double peakMb = peak * 8192.0;
    std::printf("[ figures ] %d batches of 4 MB; queue peak %.0f MB; %d listeners ended; %d of %zu honest 5 s transactions"
                " finished\n",
                batches, peakMb, listenersEnded, finished, honest.size());
    EXPECT_LT(peakMb, 400);
}

// The program's upload under a lasting attack: transactions that make a call every 0.1 s
// or every 0.5 s for 8 s wake at their calls as often as a listener wakes at the
// notifications. The watchdog ends none of them, only the listeners (woken by its own
// notifications while their clients send nothing), and the queue stays low.
TEST(SharedRoleBounds, BusyTransactionsOutliveAListenerAttack)
{
    ASSERT_TRUE(watchdogRuns());
    // The honest crowd, in two waves 4 s apart: in each, half call every 0.1 s and half
    // every 0.5 s, each in one transaction of 8 s.
    constexpr int kEach = 8, kWaves = 2, kHonest = 2 * kEach * kWaves;
    constexpr qint64 kHonestMs = 8000;
    std::atomic<int> finished{0}, ended{0}, calls{0};
    std::vector<std::thread> honest;
    for (int i = 0; i < kHonest; ++i)
        honest.emplace_back([&, i] {
            const unsigned long every = i % 2 ? 100 : 500;
            test::ClientSession c;
            QThread::msleep(i < 2 * kEach ? 0 : 4000);
            bool ok = c.isOpen() && c.run(QStringLiteral("BEGIN")).isEmpty();
            QElapsedTimer t;
            t.start();
            while (ok && t.elapsed() < kHonestMs) {
                ok = c.run(QStringLiteral("SELECT * FROM ReadUx4SqlVersion()")).isEmpty();
                ++calls;
                QThread::msleep(every);
            }
            ok = ok && c.run(QStringLiteral("COMMIT")).isEmpty();
            ++(ok ? finished : ended);
        });

    // The attack, until the crowd is through and a listener was ended: two listeners that
    // read nothing, a new one whenever one was ended (so that the queue stays past the
    // watchdog's threshold, held by the younger), and about 4 MB of notifications a
    // transaction, every payload different.
    std::vector<std::unique_ptr<ZolPsql>> listeners;
    QElapsedTimer lastListener;
    const QString pad(7900, QLatin1Char('x'));
    test::ClientSession notifier;
    ASSERT_TRUE(notifier.isOpen());
    ASSERT_EQ(notifier.run(QStringLiteral("SET statement_timeout = 0")), QString());
    double peak = 0;
    int batches = 0, overThreshold = 0;
    qint64 firstEndedMs = -1;
    QElapsedTimer attack, full;
    attack.start();
    while ((finished + ended < kHonest || firstEndedMs < 0) && attack.elapsed() < 60000) {
        const int alive = backendsNamed(QStringLiteral("vx_listener"));
        if (firstEndedMs < 0 && full.isValid() && alive < int(listeners.size()))
            firstEndedMs = full.elapsed();
        if (alive < 2 && (!lastListener.isValid() || lastListener.elapsed() > 1000)) {
            listeners.push_back(std::make_unique<ZolPsql>(QStringLiteral("vx_listener")));
            listeners.back()->send(
                QStringLiteral("SET statement_timeout = 0; SET idle_in_transaction_session_timeout = 0; LISTEN vx; BEGIN; SELECT 1;"));
            lastListener.start();
        }
        QString batch = QStringLiteral("BEGIN;");
        for (int i = 0; i < 500; ++i)
            batch += QStringLiteral(" NOTIFY vx, 'busy-%1-%2%3';").arg(batches).arg(i).arg(pad);
        notifier.run(batch + QStringLiteral(" COMMIT;"));
        ++batches;
        const double usage = test::serverScalar(QStringLiteral("SELECT pg_notification_queue_usage()")).toDouble();
        peak = qMax(peak, usage);
        if (usage > 0.001) {
            ++overThreshold;
            if (!full.isValid())
                full.start();
        }
    }
    for (std::thread& t : honest)
        t.join();
    const int listenersEnded = int(listeners.size()) - backendsNamed(QStringLiteral("vx_listener"));
    listeners.clear();
    db::ConnectionPool::clear();
    const double peakMb = peak * 8192.0;
    std::printf("[ figures ] %d batches of 4 MB in %.0f s, the queue over 8 MB at %d of them; queue peak %.0f MB;"
                " %d listeners ended, the first %.1f s after the queue passed 8 MB; %d of %d honest 8 s transactions ended"
                " (half calling every 0.1 s, half every 0.5 s; %d calls)\n",
                batches, double(attack.elapsed()) / 1000, overThreshold, peakMb, listenersEnded, double(firstEndedMs) / 1000,
                ended.load(), kHonest, calls.load());
    EXPECT_EQ(ended, 0) << "no honest transaction was ended";
    EXPECT_EQ(finished, kHonest);
    EXPECT_GE(listenersEnded, 1) << "the listeners were ended";
    EXPECT_LT(peakMb, 400);
    EXPECT_TRUE(within(8000, [] { return test::serverScalar(QStringLiteral("SELECT pg_notification_queue_usage()")).toDouble() == 0; }))
        << "the queue was emptied";
}

TEST(SharedRoleBounds, AClientBurningCpuLosesItsPriority)
{
    ASSERT_TRUE(watchdogRuns());
    db::ConnectionPool::clear();
    const int burners = QThread::idealThreadCount();
    std::vector<std::unique_ptr<ZolPsql>> burning;
    for (int i = 0; i < burners; ++i)
        burning.push_back(std::make_unique<ZolPsql>(QStringLiteral("vx_burner"),
                                                    QStringList{QStringLiteral("SET statement_timeout = 0"),
                                                                QStringLiteral("SELECT count(*) FROM (SELECT generate_series(1, 10000000000)) s")}));
    ASSERT_TRUE(within(10000, [&] { return backendsNamed(QStringLiteral("vx_burner")) == burners; }));
    // An ordinary call from a new connection, timed before and after the watchdog acts.
    auto aCall = [] {
        QElapsedTimer t;
        t.start();
        db::DbConnection conn(test::serverString() + QStringLiteral(";Pooling=false"));
        QSqlQuery q;
        const bool ok = conn.open() && conn.exec(q, QStringLiteral("SELECT * FROM ReadUx4SqlVersion()")) && q.next();
        return ok ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };
    std::vector<double> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(aCall());
    auto niceOf = [](const QString& pid) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return -100;
        const QByteArray stat = f.readAll();
        return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(16).toInt();
    };
    const QStringList pids = pidsNamed(QStringLiteral("vx_burner"));
    EXPECT_TRUE(within(20000, [&] {
        for (const QString& pid : pids)
            if (niceOf(pid) != 19)
                return false;
        return true;
    })) << "every burning backend at nice 19";
    std::vector<double> after;
    for (int i = 0; i < 3; ++i)
        after.push_back(aCall());
    for (double ms : after)
        EXPECT_GT(ms, 0);
    // The superuser's own backend and the new client's keep their priority.
    EXPECT_EQ(niceOf(test::serverScalar(QStringLiteral("SELECT pg_backend_pid()")).toString()), 0);
    test::serverRun(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'vx_burner'"));
    std::printf("[ figures ] %d burning sessions: a new connection and call took %.0f ms (median of 3; %.0f-%.0f) before the"
                " watchdog acted, %.0f ms (%.0f-%.0f) after; load %s\n",
                burners, medianMs(before), *std::min_element(before.begin(), before.end()), *std::max_element(before.begin(), before.end()),
                medianMs(after), *std::min_element(after.begin(), after.end()), *std::max_element(after.begin(), after.end()),
                [] {
                    QFile f(QStringLiteral("/proc/loadavg"));
                    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string();
                }()
                    .c_str());
}

TEST(SharedRoleBounds, HostilePlannerSettingsDoNotReachTheFunctions)
{
    // Every function the client may call runs with JIT off, no parallel workers and the
    // server's planner settings, whatever the session or the role's defaults say (a
    // function's own header may choose generic plans).
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_proc p WHERE p.proowner = 'vx_owner'::regrole"
                                                " AND has_function_privilege('zol', p.oid, 'EXECUTE')"
                                                " AND NOT (p.proconfig @> ARRAY['jit=off', 'max_parallel_workers_per_gather=0',"
                                                " 'enable_indexscan=on', 'random_page_cost=4', 'geqo_threshold=12']"
                                                " AND p.proconfig && ARRAY['plan_cache_mode=auto', 'plan_cache_mode=force_generic_plan'])"))
                  .toInt(),
              0);
    EXPECT_GT(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_proc p WHERE p.proowner = 'vx_owner'::regrole"
                                                " AND has_function_privilege('zol', p.oid, 'EXECUTE')"))
                  .toInt(),
              20);
    // JIT is not available at all, even to a session that asks for it.
    test::ClientSession probe;
    ASSERT_TRUE(probe.isOpen());
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT pg_jit_available()")).toBool(), false);

    const QString hostile[] = {
        QStringLiteral("jit = on"), QStringLiteral("jit_above_cost = 0"), QStringLiteral("jit_inline_above_cost = 0"),
        QStringLiteral("jit_optimize_above_cost = 0"), QStringLiteral("enable_indexscan = off"), QStringLiteral("enable_bitmapscan = off"),
        QStringLiteral("enable_indexonlyscan = off"), QStringLiteral("enable_hashjoin = off"), QStringLiteral("random_page_cost = 1e6"),
        QStringLiteral("cpu_operator_cost = 100"), QStringLiteral("plan_cache_mode = force_custom_plan"),
        QStringLiteral("geqo_threshold = 2"), QStringLiteral("from_collapse_limit = 1"), QStringLiteral("join_collapse_limit = 1"),
        QStringLiteral("force_parallel_mode = on"), QStringLiteral("parallel_setup_cost = 0"), QStringLiteral("parallel_tuple_cost = 0"),
    };
    // Times calls of a function that reads: the papers' statistics by unknown session
    // (it looks the session up) and the link test.
    auto timeCalls = [](test::ClientSession& s) {
        std::vector<double> ms;
        for (int i = 0; i < 30; ++i) {
            QElapsedTimer t;
            t.start();
            s.run(QStringLiteral("SELECT * FROM ReadUx4SqlVersion()"));
            s.run(QStringLiteral("SELECT * FROM JieShu_HuiHua('%1')").arg(test::unknownSession()));
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return ms;
    };
    test::ClientSession clean;
    test::ClientSession attacker;
    ASSERT_TRUE(clean.isOpen() && attacker.isOpen());
    for (const QString& s : hostile)
        EXPECT_EQ(attacker.run(QStringLiteral("SET ") + s), QString()) << s.toStdString();
    timeCalls(clean);
    const std::vector<double> base = timeCalls(clean);
    const std::vector<double> underHostile = timeCalls(attacker);
    const double ratio = medianMs(underHostile) / medianMs(base);
    std::printf("[ figures ] two calls: %.2f ms clean, %.2f ms under hostile session settings (%.2fx)\n", medianMs(base),
                medianMs(underHostile), ratio);
    EXPECT_LT(ratio, 3.0);
}

namespace {

// A PostgreSQL start-up packet asking for role on the program's database, without TLS.
QByteArray startupPacket(const char* role)
{
    QByteArray body;
    const quint32 version = htonl(196608);
    body.append(reinterpret_cast<const char*>(&version), 4);
    body.append("user").append('\0').append(role).append('\0').append("database").append('\0').append("ZolVexa100").append('\0').append('\0');
    const quint32 length = htonl(quint32(body.size() + 4));
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + body;
}

// A raw connection to the server that has sent packet; -1 when either step failed.
int sentStartup(const QByteArray& packet)
{
    const int fd = test::guards::connectRaw();
    if (fd >= 0 && ::send(fd, packet.constData(), size_t(packet.size()), 0) != packet.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(SharedRoleBounds, HalfOpenPasswordLoginsKeepNoOneOut)
{
    // More half-open logins than the server has slots, each started and never answered.
    const int count = test::serverScalar(QStringLiteral("SELECT current_setting('max_connections')::int")).toInt() + 20;
    std::vector<int> sockets;
    QByteArray firstBytes;
    for (int i = 0; i < count; ++i) {
        const int fd = sentStartup(startupPacket(i % 2 ? "vx_owner" : "postgres"));
        if (fd >= 0)
            sockets.push_back(fd);
    }
    for (int fd : sockets) {
        timeval wait{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char c = '?';
        if (::recv(fd, &c, 1, 0) != 1)
            c = '?';
        firstBytes.append(c);
    }
    QElapsedTimer t;
    t.start();
    const bool in = test::serverScalar(QStringLiteral("SELECT 1")).toInt() == 1;
    const qint64 ms = t.elapsed();
    for (int fd : sockets)
        ::close(fd);
    // Every role but the client role is refused over TCP at once, before any password:
    // an error ('E'), never a password request ('R').
    EXPECT_EQ(firstBytes.count('E'), int(sockets.size())) << firstBytes.count('R') << " password requests";
    EXPECT_TRUE(in);
    EXPECT_LT(ms, 5000);
    std::printf("[ figures ] %zu half-open password logins: the superuser got in after %lld ms\n", sockets.size(), static_cast<long long>(ms));
    EXPECT_LE(test::serverScalar(QStringLiteral("SELECT extract(epoch FROM current_setting('authentication_timeout')::interval)")).toInt(),
              10);
}

TEST(SharedRoleBounds, ReloadGetsThroughAClientThatKeepsTakingLocks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the server script";
    // A client that holds a read lock in an open transaction, and takes it again at
    // once whenever its session is ended.
    std::atomic<bool> stop{false};
    std::atomic<int> tries{0};
    std::thread hostile([&] {
        while (!stop) {
            ZolPsql p(QStringLiteral("vx_relocker"), {QStringLiteral("SET statement_timeout = 0"), QStringLiteral("BEGIN"),
                                                      QStringLiteral("SELECT count(*) FROM 列性质"), QStringLiteral("SELECT pg_sleep(600)")});
            ++tries;
            while (!stop && !p.waitForEnd(100)) {
            }
            QThread::msleep(100);
        }
    });
    ASSERT_TRUE(within(10000, [] { return backendsNamed(QStringLiteral("vx_relocker")) >= 1; }));
    QElapsedTimer t;
    t.start();
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.setStandardInputFile(QProcess::nullDevice());
    script.start(QStringLiteral("bash"), {QStringLiteral(VX_SOURCE_DIR "/server/pgserver.sh"), QStringLiteral("reload-schema")});
    const bool finished = script.waitForFinished(180000);
    const qint64 ms = t.elapsed();
    // Once the reload is through, the client gets in again.
    EXPECT_TRUE(within(15000, [] { return backendsNamed(QStringLiteral("vx_relocker")) >= 1; }));
    stop = true;
    hostile.join();
    ASSERT_TRUE(finished) << "the reload still waits";
    EXPECT_EQ(script.exitCode(), 0) << script.readAll().toStdString();
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'zol'")).toBool());
    test::ClientSession after;
    EXPECT_TRUE(after.isOpen());
    std::printf("[ figures ] reload-schema against a client re-taking a lock (%d logins tried): %lld ms\n", tries.load(),
                static_cast<long long>(ms));
}

TEST(SharedRoleBounds, ARefusedConnectionFloodRotatesTheLogAndKeepsTheWatchdogsNotes)
{
    ASSERT_TRUE(watchdogRuns());
    auto notes = [] {
        return test::serverScalar(QStringLiteral("SELECT pg_read_file('vx-watchdog.log', 0, 100000000, true)")).toString();
    };
    const QString notesBefore = notes();
    const QString logFile = test::serverScalar(QStringLiteral("SELECT pg_current_logfile()")).toString();
    ASSERT_FALSE(logFile.isEmpty());
    const QString before = QStringLiteral("vx-mark-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    test::serverExec(QStringLiteral("SELECT ?::integer"), {before});
    const qint64 start = test::serverLogSize();
    ASSERT_GT(start, 0);
    const qint64 capBytes = start + 40000;
    WatchdogSetting cap("vx.log_file_cap", QStringLiteral("%1").arg(capBytes));
    ASSERT_TRUE(cap.ok());
    // Connections the server refuses, no certificate needed: each leaves a line in the log.
    const QByteArray packet = startupPacket("zol");
    auto refusedRound = [&] {
        std::vector<int> fds;
        for (int i = 0; i < 100; ++i) {
            const int fd = sentStartup(packet);
            if (fd >= 0)
                fds.push_back(fd);
        }
        for (int fd : fds) {
            timeval wait{5, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buf[512];
            while (::recv(fd, buf, sizeof buf, 0) > 0) {
            }
            ::close(fd);
        }
        return int(fds.size());
    };
    int refused = 0;
    QElapsedTimer t;
    t.start();
    const QString rotation = QStringLiteral("moved to %1.1").arg(QFileInfo(logFile).fileName());
    bool rotated = false;
    while (!rotated && t.elapsed() < 30000) {
        refused += refusedRound();
        rotated = notes().mid(notesBefore.size()).contains(rotation);
    }
    ASSERT_TRUE(rotated) << refused << " refused connections";
    // The flood goes on after the rotation.
    refused += refusedRound();
    // Nothing was emptied: what the file held before is in the rotated file, whole.
    const QString rotatedText = test::serverScalar(QStringLiteral("SELECT pg_read_file(?)"), {logFile + QStringLiteral(".1")}).toString();
    EXPECT_TRUE(rotatedText.contains(before));
    EXPECT_TRUE(rotatedText.contains(QStringLiteral("pg_hba.conf rejects connection")));
    EXPECT_FALSE(rotatedText.contains(QLatin1Char('\0')));
    // The server writes on in a new file of the same name, which stays under the cap.
    const QString after = QStringLiteral("vx-mark-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    test::serverExec(QStringLiteral("SELECT ?::integer"), {after});
    EXPECT_TRUE(within(3000, [&] { return test::serverLogFrom(0).contains(after); }));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT pg_current_logfile()")).toString(), logFile);
    EXPECT_LT(test::serverLogSize(), capBytes);
    // The watchdog's notes are whole, with the rotation among them.
    const QString notesAfter = notes();
    EXPECT_TRUE(notesAfter.startsWith(notesBefore) || notesBefore.size() > 1000000);
    EXPECT_TRUE(notesAfter.contains(QStringLiteral("(past vx.log_file_cap): moved to")));
    std::printf("[ figures ] %d refused connections: the log was rotated at its cap, the watchdog's notes kept (%lld bytes)\n",
                refused, static_cast<long long>(notesAfter.size()));
}
