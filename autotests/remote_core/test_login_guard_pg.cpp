// The login guard as a school meets it and as an attacker meets it, on the real server
// with real concurrent connections from several loopback addresses (each through a relay
// of its own, so the server sees 127.0.0.n): first the honest crowd every rule must let
// through (an exam room of 60 behind one router, typing at once, with typos), then the
// attacks, among them transactions held open around first calls. The figures are
// printed as "[ figure ]" lines (scripts/login-figures.sh gathers them).
#include "remote_core/ExamServerFixture.h"

#include "support/AddressRelay.h"
#include "support/ServerGuards.h"

#include "platform/db/DbConnection.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vx;
using test::AddressRelay;
using test::ExamServerTest;

namespace {

void report(const char* what, double value, const char* unit)
{
    std::printf("[ figure   ] %-66s %10.1f %s\n", what, value, unit);
    ::testing::Test::RecordProperty(what, QString::number(value, 'f', 1).toStdString());
}

// What the second call of a login answered, and how long the whole login took.
struct Outcome {
    int result = -9; // -9: a call failed
    int wait = 0;
    QString cause;
    qint64 ms = 0;
};

// One program at an address: a connection of the shared role through that address's
// relay, the login's two calls as the program makes them (each committed on its own),
// and statements as typed for the transactions an attacker holds.
class ClientAt {
public:
    explicit ClientAt(const AddressRelay& relay) : m_conn(relay.serverString()) { m_open = m_conn.open(); }
    bool isOpen() const { return m_open; }
    QString run(const QString& sql)
    {
        QSqlQuery q(m_conn.database());
        return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
    }
    QString userAttempt(const QString& id, const QString& password)
    {
        return text(QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"), {id, password});
    }
    QString examAttempt(const QString& category, const QString& examinee, const QString& password)
    {
        return text(QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"), {category, examinee, password});
    }
    Outcome userRelease(const QString& token)
    {
        return outcome(QStringLiteral("SELECT * FROM YcUserDengLu(?)"), token);
    }
    Outcome examRelease(const QString& token)
    {
        return outcome(QStringLiteral("SELECT * FROM KaoSheng_DengLu(?, false, NULL, NULL, NULL)"), token);
    }
    Outcome userLogin(const QString& id, const QString& password)
    {
        QElapsedTimer t;
        t.start();
        Outcome o = userRelease(userAttempt(id, password));
        o.ms = t.elapsed();
        return o;
    }
    Outcome examLogin(const QString& category, const QString& examinee, const QString& password)
    {
        QElapsedTimer t;
        t.start();
        Outcome o = examRelease(examAttempt(category, examinee, password));
        o.ms = t.elapsed();
        return o;
    }

private:
    QString text(const QString& statement, const QVariantList& values)
    {
        QSqlQuery q;
        return m_conn.exec(q, statement, values) && q.next() ? q.value(0).toString() : QString();
    }
    Outcome outcome(const QString& statement, const QString& token)
    {
        Outcome o;
        QSqlQuery q;
        if (token.isEmpty() || !m_conn.exec(q, statement, {token}) || !q.next())
            return o;
        // By name: a server of an earlier version (scripts/login-figures.sh) names no cause.
        const QSqlRecord row = q.record();
        o.result = row.value(QStringLiteral("结果")).toInt();
        o.wait = row.value(QStringLiteral("等待秒")).toInt();
        o.cause = row.value(QStringLiteral("等待因")).toString();
        return o;
    }
    db::DbConnection m_conn;
    bool m_open = false;
};

// Runs fn(i) on n threads that start together, and waits for them.
template <typename Fn>
void together(int n, Fn fn)
{
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < n)
                std::this_thread::yield();
            fn(i);
        });
    for (std::thread& t : threads)
        t.join();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A loopback address of the tests' own (127.0.<block>.<n>), away from those the other
// suites replay.
QString loopbackAddress(int block, int n) { return QStringLiteral("127.0.%1.%2").arg(block).arg(n); }

// The attempts a subject has had compared.
int compared(const QString& subject)
{
    return test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE subject = ? AND counted"), {subject})
        .toInt();
}

class LoginGuardTest : public ExamServerTest {
protected:
    static constexpr int kRoom = 60;

    void SetUp() override
    {
        ExamServerTest::SetUp();
        teacher = accounts.add(kTeacherPassword, 3);
        ASSERT_FALSE(teacher.isEmpty());
        // The exam room's category: 60 examinees, each with a password of his own.
        room = category(QStringLiteral("Room"));
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 密码, 有效日) SELECT ?, 'K' || i, "
                                                    "(700000 + i)::text, '2099-01-01' FROM generate_series(1, ?) i"),
                                     {room, kRoom}));
    }
    void TearDown() override
    {
        test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE client <<= '127.0.0.0/8' AND client <> '127.0.0.1'"));
        ExamServerTest::TearDown();
    }
    static QString examinee(int i) { return QStringLiteral("K%1").arg(i); }
    static QString password(int i) { return QString::number(700000 + i); }

    const QString kTeacherPassword = QStringLiteral("Teacher-pw-1");
    test::TempAccounts accounts;
    QString teacher, room;
};

} // namespace

TEST_F(LoginGuardTest, AnExamRoomBehindOneRouterGetsInWithTyposAfterMadeUpNamesAndTheTeacherStaysIn)
{
    AddressRelay router(loopbackAddress(10, 1));
    ASSERT_TRUE(router.ok());
    ClientAt desk(router);
    ASSERT_TRUE(desk.isOpen());
    // A pupil first tries 30 names the category does not have: each is a wrong password.
    for (int i = 0; i < 30; ++i) {
        const Outcome o = desk.examLogin(room, QStringLiteral("nobody%1").arg(i), QStringLiteral("123456"));
        EXPECT_EQ(o.result, 0) << i;
        EXPECT_EQ(o.wait, 0) << i;
    }
    EXPECT_EQ(desk.userLogin(teacher, kTeacherPassword).result, 1) << "the teacher, at the start";
    // The room: every examinee at once, each with one or two typos before the right
    // password; the teacher logs in again while they type.
    std::vector<int> results(kRoom, -9), typoWaits(kRoom, 0), rightWaits(kRoom, 0);
    std::vector<double> ms(kRoom, 0);
    std::atomic<int> teacherIn{0};
    QElapsedTimer clock;
    clock.start();
    std::thread teacherDesk([&] {
        ClientAt t(router);
        for (int i = 0; i < 3; ++i) {
            teacherIn += t.userLogin(teacher, kTeacherPassword).result > 0 ? 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    together(kRoom, [&](int i) {
        ClientAt pc(router);
        const int k = i + 1;
        QElapsedTimer t;
        t.start();
        for (int typo = 0; typo < 1 + i % 2; ++typo) {
            const Outcome o = pc.examLogin(room, examinee(k), QStringLiteral("99999%1").arg(typo));
            typoWaits[i] = std::max(typoWaits[i], o.result == 0 ? o.wait : 1000000);
        }
        const Outcome o = pc.examLogin(room, examinee(k), password(k));
        results[i] = o.result;
        rightWaits[i] = o.wait;
        ms[i] = double(t.elapsed());
    });
    const double roomSeconds = clock.elapsed() / 1000.0;
    teacherDesk.join();
    for (int i = 0; i < kRoom; ++i) {
        EXPECT_EQ(results[i], 1) << examinee(i + 1).toStdString() << " typed right";
        EXPECT_EQ(rightWaits[i], 0) << examinee(i + 1).toStdString();
        EXPECT_EQ(typoWaits[i], 0) << examinee(i + 1).toStdString() << ": a typo is a wrong password, not a wait";
    }
    EXPECT_LT(roomSeconds, 90);
    EXPECT_EQ(teacherIn.load(), 3) << "the teacher, while the room types";
    EXPECT_EQ(desk.userLogin(teacher, kTeacherPassword).result, 2) << "the teacher, at the end";
    report("exam room of 60 at one address, 1-2 typos each: got in", std::count(results.begin(), results.end(), 1), "");
    report("exam room of 60: seconds until the last was in", roomSeconds, "s");
    report("exam room of 60: median seconds of one examinee's tries", median(ms) / 1000.0, "s");
}

TEST_F(LoginGuardTest, SixtyExamineesAtTheSameInstantFromOneAddressAreAllInWithinTenSeconds)
{
    AddressRelay router(loopbackAddress(10, 2));
    ASSERT_TRUE(router.ok());
    // Every program connects first (a connection is its own thread's), then all log in
    // at the same instant.
    std::vector<Outcome> outcomes(kRoom);
    std::atomic<int> connected{0};
    QElapsedTimer clock;
    together(kRoom, [&](int i) {
        ClientAt pc(router);
        if (++connected == kRoom)
            clock.start();
        while (connected.load() < kRoom)
            std::this_thread::yield();
        outcomes[i] = pc.examLogin(room, examinee(i + 1), password(i + 1));
    });
    const double seconds = clock.elapsed() / 1000.0;
    std::vector<double> ms;
    int in = 0;
    for (int i = 0; i < kRoom; ++i) {
        EXPECT_EQ(outcomes[i].result, 1) << i << " wait " << outcomes[i].wait << " " << outcomes[i].cause.toStdString();
        in += outcomes[i].result == 1 ? 1 : 0;
        ms.push_back(double(outcomes[i].ms));
    }
    EXPECT_LT(seconds, 10);
    report("60 examinees at the same instant at one address: got in", in, "");
    report("60 at the same instant: seconds until the last was in", seconds, "s");
    report("60 at the same instant: median login", median(ms), "ms");
}

TEST_F(LoginGuardTest, AfterFiveWrongTriesANewPasswordInTheRosterLetsTheExamineeInAtOnce)
{
    AddressRelay router(loopbackAddress(10, 3));
    ClientAt pc(router);
    ASSERT_TRUE(pc.isOpen());
    for (int i = 0; i < 5; ++i)
        pc.examLogin(room, examinee(1), QStringLiteral("00000%1").arg(i));
    Outcome o = pc.examLogin(room, examinee(1), password(1));
    EXPECT_EQ(o.result, 0);
    EXPECT_GT(o.wait, 800) << "five wrong: a quarter of an hour at this PC";
    EXPECT_TRUE(o.cause.isEmpty() || o.cause == QLatin1String("key")) << o.cause.toStdString();
    // The invigilator's remedy the message names: a new password in the roster.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 密码 = '424242' WHERE 考类 = ? AND 考试人 = ?"), {room, examinee(1)}));
    o = pc.examLogin(room, examinee(1), QStringLiteral("424242"));
    EXPECT_EQ(o.result, 1) << o.wait << " " << o.cause.toStdString();
    EXPECT_EQ(o.wait, 0);
}

TEST_F(LoginGuardTest, AFirstCallHeldOpenHoldsUpNoOneAtItsAddress)
{
    AddressRelay router(loopbackAddress(10, 4));
    ClientAt holder(router);
    ASSERT_TRUE(holder.isOpen());
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN")), QString());
    ASSERT_FALSE(holder.examAttempt(room, examinee(1), QStringLiteral("111111")).isEmpty());
    ASSERT_FALSE(holder.userAttempt(teacher, QStringLiteral("wrong")).isEmpty());
    // While that transaction stays open, from the same address: the same examinee again,
    // another examinee of the category and the teacher, each answered within a second.
    ClientAt other(router);
    const Outcome same = other.examLogin(room, examinee(1), password(1));
    const Outcome next = other.examLogin(room, examinee(2), password(2));
    const Outcome t = other.userLogin(teacher, kTeacherPassword);
    for (const Outcome* o : {&same, &next, &t}) {
        EXPECT_GT(o->result, 0) << o->wait << " " << o->cause.toStdString();
        EXPECT_LT(o->ms, 1000);
    }
    // The held attempts were booked on their own: they count, whatever the holder does.
    ASSERT_EQ(holder.run(QStringLiteral("ROLLBACK")), QString());
    EXPECT_EQ(compared(test::serverScalar(QStringLiteral("SELECT jsonb_build_array(?::text, ?::text)::text"), {room, examinee(1)})
                           .toString()),
              2);
    report("a first call held open: the same examinee again at its address", double(same.ms), "ms");
    report("a first call held open: another examinee at its address", double(next.ms), "ms");
    report("a first call held open: the teacher at its address", double(t.ms), "ms");
}

TEST_F(LoginGuardTest, FirstCallsInTransactionsHeldOpenFromThirteenAddressesHoldUpNoOneAndPileUpNoLocks)
{
    // 20 connections from 13 addresses make first calls (made-up categories and names)
    // in transactions they never end, for the time below; meanwhile another client logs
    // in, the superuser and the watchdog connect, every second.
    const int seconds = qEnvironmentVariableIntValue("VX_GUARD_HOLD_SECONDS") > 0 ? qEnvironmentVariableIntValue("VX_GUARD_HOLD_SECONDS") : 15;
    std::vector<std::unique_ptr<AddressRelay>> relays;
    for (int a = 1; a <= 13; ++a)
        relays.push_back(std::make_unique<AddressRelay>(loopbackAddress(11, a)));
    AddressRelay clean(loopbackAddress(12, 1));
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::thread attack([&] {
        together(20, [&](int c) {
            ClientAt h(*relays[c % 13]);
            h.run(QStringLiteral("BEGIN"));
            for (int i = 0; !stop; ++i) {
                // A refused call (the address's flood bound) ends its transaction: a new one
                // is held open, a little later.
                if (h.examAttempt(QStringLiteral("made-up %1-%2").arg(c).arg(i), QStringLiteral("x"), QStringLiteral("1")).isEmpty()) {
                    h.run(QStringLiteral("ROLLBACK"));
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    h.run(QStringLiteral("BEGIN"));
                } else {
                    ++calls;
                }
            }
        });
    });
    int logins = 0, tried = 0, superuser = 0, maxLocks = 0;
    std::vector<double> loginMs;
    for (int s = 0; s < seconds; ++s) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ClientAt other(clean);
        const Outcome o = other.userLogin(teacher, kTeacherPassword);
        ++tried;
        logins += o.result > 0 ? 1 : 0;
        loginMs.push_back(double(o.ms));
        superuser += test::serverScalar(QStringLiteral("SELECT 1")).toInt();
        maxLocks = std::max(maxLocks, test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a "
                                                                          "ON a.pid = l.pid WHERE a.usename = 'zol'"))
                                          .toInt());
    }
    const bool watchdog = test::guards::watchdogRuns();
    stop = true;
    attack.join();
    EXPECT_EQ(logins, tried);
    EXPECT_EQ(superuser, tried);
    EXPECT_TRUE(watchdog);
    EXPECT_GT(calls.load(), 100);
    EXPECT_LT(maxLocks, 400) << "a lock or two per held transaction, however many first calls it made";
    report("20 held transactions from 13 addresses: first calls made", calls.load(), "");
    report("20 held transactions: another client's logins that got in (of one a second)", 100.0 * logins / std::max(1, tried), "%");
    report("20 held transactions: median login of another client", median(loginMs), "ms");
    report("20 held transactions: most locks held by the shared role at once", maxLocks, "");
}

TEST_F(LoginGuardTest, GuessesFromManyAddressesAtOnceStayWithinTheBound)
{
    // 120 addresses, 5 tries each, in concurrent transactions (40 at a time), at one
    // account and at one examinee. The tries of one subject are decided one after
    // another: within the hour at most 30 failures, one try for each address that had not
    // failed at it itself, and one a minute.
    constexpr int kAddresses = 120, kTries = 5, kThreads = 40;
    std::vector<std::unique_ptr<AddressRelay>> relays;
    for (int a = 0; a < kAddresses; ++a)
        relays.push_back(std::make_unique<AddressRelay>(loopbackAddress(20 + a / 200, a % 200 + 1)));
    const QString subjectUser = teacher;
    const QString subjectExaminee =
        test::serverScalar(QStringLiteral("SELECT jsonb_build_array(?::text, ?::text)::text"), {room, examinee(7)}).toString();
    for (const bool exam : {false, true}) {
        QElapsedTimer clock;
        clock.start();
        together(kThreads, [&](int t) {
            for (int a = t; a < kAddresses; a += kThreads) {
                ClientAt pc(*relays[a]);
                for (int i = 0; i < kTries; ++i) {
                    pc.run(QStringLiteral("BEGIN"));
                    const QString guess = QString::number(100000 + a * kTries + i);
                    const QString token = exam ? pc.examAttempt(room, examinee(7), guess) : pc.userAttempt(teacher, guess);
                    pc.run(QStringLiteral("COMMIT"));
                    exam ? pc.examRelease(token) : pc.userRelease(token);
                }
            }
        });
        const int n = compared(exam ? subjectExaminee : subjectUser);
        EXPECT_LE(n, 30 + kAddresses + 1) << (exam ? "examinee" : "account");
        report(exam ? "120 addresses x 5 tries at once at one examinee: compared" : "120 addresses x 5 tries at once at one account: compared",
               n, "");
        report(exam ? "120 x 5 at one examinee: seconds" : "120 x 5 at one account: seconds", clock.elapsed() / 1000.0, "s");
    }
}

TEST_F(LoginGuardTest, TheGuardsConnectionsAreClosedToTheSharedRole)
{
    // Neither dblink nor the guard's server, its password or its function is the shared
    // role's: a client could otherwise book attempts for others or connect anywhere.
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    const char* refused[] = {
        "SELECT dblink_connect('x', 'vx_guard_link')",
        "SELECT dblink_connect('x', 'host=127.0.0.1 dbname=ZolVexa100 user=vx_guard password=x')",
        "SELECT * FROM dblink('vx_guard_link', 'SELECT 1') AS t(v int)",
        "SELECT vx_login_book('\\x00'::bytea, 'user', 'Zol', 'Zol', NULL, NULL, true, true, NULL, NULL, '1'::xid8)",
        "SELECT vx_guard_run('SELECT 1')",
        "SELECT vx_login_record('user', 'Zol', 'Zol', NULL, NULL, true, true, NULL, NULL)",
    };
    for (const char* sql : refused)
        EXPECT_EQ(zol.run(QString::fromUtf8(sql)), QStringLiteral("42501")) << sql;
    EXPECT_TRUE(zol.scalar(QStringLiteral("SELECT count(*) FROM pg_user_mappings WHERE umoptions IS NOT NULL")).toInt() == 0)
        << "the guard's password is no one else's to read";
    // The guard's role logs in only on the socket, by its password.
    db::DbConnection overTcp(QStringLiteral("Server=127.0.0.1,%1;database=ZolVexa100;Uid=vx_guard;Pwd=x;Connect Timeout=5")
                                 .arg(test::serverPort()));
    EXPECT_FALSE(overTcp.open());
}

TEST_F(LoginGuardTest, AtTheGuardsConnectionLimitAFirstCallIsRefusedAsBusyAndBooksNothing)
{
    AddressRelay router(loopbackAddress(10, 5));
    ClientAt pc(router);
    QString state;
    QElapsedTimer t;
    {
        // No connection of the guard's role can be had while this lives.
        struct NoGuardConnections {
            NoGuardConnections() { ok = test::serverRun(QStringLiteral("ALTER ROLE vx_guard CONNECTION LIMIT 0")); }
            ~NoGuardConnections() { test::serverRun(QStringLiteral("ALTER ROLE vx_guard CONNECTION LIMIT 40")); }
            bool ok = false;
        } full;
        ASSERT_TRUE(full.ok);
        t.start();
        state = pc.run(QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi('%1', '%2', '1')").arg(room, examinee(1)));
    }
    const qint64 ms = t.elapsed();
    EXPECT_EQ(state, QStringLiteral("53300")) << "refused as busy, never answered as a password";
    EXPECT_LT(ms, 8000);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE 考类 = ?"), {room}).toInt(), 0);
    // The guard recovers by itself: the next login goes through.
    EXPECT_EQ(pc.examLogin(room, examinee(1), password(1)).result, 1);
}

TEST_F(LoginGuardTest, AnIpv6SlashSixtyFourIsOneAddressToTheRules)
{
    // Five failures from one address of a /64 make every address of it wait; another
    // /64 is another address.
    for (int i = 1; i <= 5; ++i)
        ASSERT_FALSE(test::examAttemptFrom(QStringLiteral("2001:db8:5:7::%1").arg(i), room, examinee(3), QStringLiteral("00000%1").arg(i))
                         .isEmpty());
    AddressRelay relay(loopbackAddress(10, 6));
    ClientAt asker(relay);
    const Outcome sameNet = asker.examRelease(test::examAttemptFrom(QStringLiteral("2001:db8:5:7:ffff::9"), room, examinee(3), password(3)));
    EXPECT_EQ(sameNet.result, 0);
    EXPECT_GT(sameNet.wait, 800);
    const Outcome otherNet = asker.examRelease(test::examAttemptFrom(QStringLiteral("2001:db8:5:8::1"), room, examinee(3), password(3)));
    EXPECT_EQ(otherNet.result, 1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(DISTINCT client) FROM vx_login_attempts WHERE 考类 = ?"), {room}).toInt(), 2);
    test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE client <<= '2001:db8::/32'"));
}
