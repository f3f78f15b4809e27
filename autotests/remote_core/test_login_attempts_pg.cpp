// Password guesses as a hostile client makes them, against the real server. A client
// controls its own transactions: it rolls a guess back, wraps it in a sub-block that ends
// in an exception, or sends many at once. None of it gets an answer in the transaction
// that made the guess, and none of it undoes a count: the login guard books every
// attempt in a transaction of its own. The count, keyed by account (or examinee) and
// client address, holds no one else up; and an administrator gets in while an attack
// runs. The figures of the last tests are the guesses an attacker gets answered per hour.
// (test_login_guard_pg.cpp replays the crowd and the attacks from several addresses.)
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShiLogin.h"
#include "core/MekYcUser.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vx;
using test::ExamServerTest;

namespace {

// One connection of the shared role as an attacker holds it, with the login's two calls
// spelled out; statements run as typed (BEGIN, SAVEPOINT, DO).
class Attacker {
public:
    Attacker() : m_conn(test::serverString()) { m_open = m_conn.open(); }
    bool isOpen() const { return m_open; }
    // The SQLSTATE of a statement's failure, "" when it ran.
    QString run(const QString& sql)
    {
        QSqlQuery q(m_conn.database());
        return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
    }
    QString attempt(const QString& id, const QString& password) { return test::loginAttempt(m_conn, id, password); }
    QString examAttempt(const QString& category, const QString& examinee, const QString& password)
    {
        return text(QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"), {category, examinee, password});
    }
    // The second call's 结果 (-9 when it failed), and its 等待秒 in *wait.
    int release(const QString& token, int* wait = nullptr)
    {
        return outcome(QStringLiteral("SELECT 结果, 等待秒 FROM YcUserDengLu(?)"), token, wait);
    }
    int examRelease(const QString& token, int* wait = nullptr)
    {
        return outcome(QStringLiteral("SELECT 结果, 等待秒 FROM KaoSheng_DengLu(?, false, NULL, NULL, NULL)"), token, wait);
    }

private:
    QString text(const QString& statement, const QVariantList& values)
    {
        QSqlQuery q;
        return m_conn.exec(q, statement, values) && q.next() ? q.value(0).toString() : QString();
    }
    int outcome(const QString& statement, const QString& token, int* wait)
    {
        QSqlQuery q;
        if (!m_conn.exec(q, statement, {token}) || !q.next())
            return -9;
        if (wait)
            *wait = q.value(1).toInt();
        return q.value(0).toInt();
    }
    db::DbConnection m_conn;
    bool m_open = false;
};

// One connection of the superuser, kept open: a replay records attempts with chosen
// client addresses (as test::attemptFrom does) and moves their time on.
class Replay {
public:
    Replay() : m_conn(test::adminString()) { m_conn.open(); }
    QVariant scalar(const QString& statement, const QVariantList& values)
    {
        QSqlQuery q;
        return m_conn.exec(q, statement, values) && q.next() ? q.value(0) : QVariant();
    }
    QString attempt(const QString& address, const QString& id, const QString& password)
    {
        return scalar(QStringLiteral("SELECT vx_user_attempt(?, ?, ?::inet)"), {id, password, address}).toString();
    }
    QString examAttempt(const QString& address, const QString& category, const QString& examinee, const QString& password)
    {
        return scalar(QStringLiteral("SELECT vx_examinee_attempt(?, ?, ?, ?::inet)"), {category, examinee, password, address})
            .toString();
    }
    bool age(const QString& subject, int seconds)
    {
        QSqlQuery q;
        return m_conn.exec(q,
                           QStringLiteral("UPDATE vx_login_attempts SET at = at - make_interval(secs => ?), "
                                          "released = released - make_interval(secs => ?) WHERE subject = ?"),
                           {seconds, seconds, subject});
    }

private:
    db::DbConnection m_conn;
};

// Attempts of a subject as the server keeps them: counted (compared), and of those the
// failures (no success handed out).
int counted(const QString& subject)
{
    return test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE subject = ? AND counted"), {subject})
        .toInt();
}
int failures(const QString& subject)
{
    return test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE subject = ? AND counted AND NOT matched"),
                              {subject})
        .toInt();
}
QString examSubject(const QString& category, const QString& examinee)
{
    return test::serverScalar(QStringLiteral("SELECT jsonb_build_array(?::text, ?::text)::text"), {category, examinee}).toString();
}

// Time passes for a subject's attempts.
bool age(const QString& subject, int seconds)
{
    return test::serverExec(QStringLiteral("UPDATE vx_login_attempts SET at = at - make_interval(secs => ?), "
                                           "released = released - make_interval(secs => ?) WHERE subject = ?"),
                            {seconds, seconds, subject});
}

void report(const char* what, double value, const char* unit)
{
    std::printf("[ figure   ] %-66s %10.1f %s\n", what, value, unit);
    ::testing::Test::RecordProperty(what, QString::number(value, 'f', 1).toStdString());
}

// Runs fn on n threads at once (each makes its own connections) and waits for them.
template <typename Fn>
void onThreads(int n, Fn fn)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&fn, i] { fn(i); });
    for (std::thread& t : threads)
        t.join();
}

class LoginAttackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app().CnnSql = test::serverString();
        ASSERT_TRUE(makers.ok());
        id = accounts.add(kRight, 3);
        ASSERT_FALSE(id.isEmpty());
    }
    void TearDown() override
    {
        test::serverExec(QStringLiteral("DELETE FROM vx_login_trusted WHERE note = 'test'"));
        // The attacks' tries, so that the loopback address the later tests log in from is
        // not held by the address rules (uncompared tries count towards a flood).
        test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject IN (?, 'Zol') OR NOT counted"), {id});
    }
    const QString kRight = QStringLiteral("Right-pw-1");
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    test::TempAccounts accounts;
    QString id;
};

} // namespace

TEST_F(LoginAttackTest, ARolledBackGuessIsNeverAnsweredAndAnAnsweredOneStaysCounted)
{
    Attacker a;
    ASSERT_TRUE(a.isOpen());
    // BEGIN; guess; ask; ROLLBACK: the answer would come in the guess's own transaction,
    // so there is none, not even for the right password.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(a.run(QStringLiteral("BEGIN")), QString());
        const QString token = a.attempt(id, i == 7 ? kRight : QStringLiteral("Wrong-%1").arg(i));
        ASSERT_FALSE(token.isEmpty());
        EXPECT_EQ(a.release(token), 0) << i;
        ASSERT_EQ(a.run(QStringLiteral("ROLLBACK")), QString());
    }
    EXPECT_EQ(counted(id), 5) << "nothing answered, everything booked: five failures, then the account waits here";
    EXPECT_EQ(failures(id), 5);
    // A guess committed, its answer asked in a transaction rolled back: the count stays.
    // A right password is no failure, handed out or not.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject = ?"), {id}));
    const QString wrong = a.attempt(id, QStringLiteral("Wrong-x"));
    const QString right = a.attempt(id, kRight);
    for (const QString& token : {wrong, right}) {
        ASSERT_EQ(a.run(QStringLiteral("BEGIN")), QString());
        EXPECT_GE(a.release(token), 0);
        ASSERT_EQ(a.run(QStringLiteral("ROLLBACK")), QString());
    }
    EXPECT_EQ(failures(id), 1);
    EXPECT_EQ(counted(id), 2);
    // Nor is an answer handed out twice, or to a token the caller made up.
    EXPECT_EQ(a.release(right), 1) << "the account's first login";
    EXPECT_EQ(a.release(right), 0);
    EXPECT_EQ(a.release(test::unknownSession()), 0);
    EXPECT_EQ(a.release(QStringLiteral("not a token")), 0);
}

TEST_F(LoginAttackTest, ARollbackAttackOnManyConnectionsGetsNoAnswer)
{
    // The replay: guesses in transactions rolled back, on 8 connections for 3 seconds, the
    // right password among them.
    std::atomic<int> tries{0}, answered{0};
    QElapsedTimer clock;
    clock.start();
    onThreads(8, [&](int t) {
        Attacker a;
        for (int i = 0; a.isOpen() && clock.elapsed() < 3000; ++i) {
            a.run(QStringLiteral("BEGIN"));
            const QString token = a.attempt(id, i % 5 == t % 5 ? kRight : QStringLiteral("Wrong-%1-%2").arg(t).arg(i));
            if (a.release(token) > 0)
                ++answered;
            a.run(QStringLiteral("ROLLBACK"));
            ++tries;
        }
    });
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_GT(tries.load(), 8);
    EXPECT_EQ(answered.load(), 0);
    EXPECT_GE(counted(id), 5) << "every guess booked as the rules count it; the rollbacks undid none";
    report("rollback attack, 8 connections: guesses tried per second", tries / seconds, "/s");
    report("rollback attack: guesses answered per hour and account", answered * 3600.0 / seconds, "/h");
    // The right password, committed, logs in from another PC.
    Attacker owner;
    EXPECT_EQ(owner.release(test::attemptFrom(QStringLiteral("192.0.2.41"), id, kRight)), 1);
}

TEST_F(LoginAttackTest, ASubBlockThatEndsInAnExceptionNeitherAnswersNorUndoesACount)
{
    Attacker a;
    ASSERT_TRUE(a.isOpen());
    // Each guess in a savepoint rolled back to, as a PL/pgSQL sub-block that ends in an
    // exception does: one top-level transaction, so no guess is answered in it.
    ASSERT_EQ(a.run(QStringLiteral("BEGIN")), QString());
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(a.run(QStringLiteral("SAVEPOINT guess")), QString());
        const QString token = a.attempt(id, i == 4 ? kRight : QStringLiteral("Wrong-%1").arg(i));
        EXPECT_EQ(a.release(token), 0) << i;
        ASSERT_EQ(a.run(QStringLiteral("ROLLBACK TO SAVEPOINT guess")), QString());
    }
    // The attempt made in the transaction and asked about after a sub-block: still the
    // same transaction.
    const QString kept = a.attempt(id, kRight);
    ASSERT_EQ(a.run(QStringLiteral("SAVEPOINT later")), QString());
    EXPECT_EQ(a.release(kept), 0);
    ASSERT_EQ(a.run(QStringLiteral("COMMIT")), QString());
    EXPECT_EQ(counted(id), 7) << "each booked, the sub-blocks undid none (the right one, the fifth, starts the count again)";
    // The same in a DO block, where the role may still run one: a guess found would
    // escape as the block's error.
    const QString block = QStringLiteral(
        "DO $$ DECLARE t TEXT; r INTEGER; BEGIN FOR i IN 1..5 LOOP BEGIN"
        " SELECT 尝试 INTO t FROM YcUserDengLu_ChangShi('%1', CASE WHEN i = 3 THEN '%2' ELSE 'Wrong' END);"
        " SELECT 结果 INTO r FROM YcUserDengLu(t);"
        " IF r > 0 THEN RAISE EXCEPTION 'found' USING ERRCODE = 'VX001'; END IF;"
        " RAISE EXCEPTION 'undo' USING ERRCODE = 'VX002';"
        " EXCEPTION WHEN SQLSTATE 'VX002' THEN NULL; END; END LOOP; END $$")
                              .arg(id, kRight);
    const QString state = a.run(block);
    EXPECT_TRUE(state.isEmpty() || state == QStringLiteral("42501")) << state.toStdString(); // ran, or DO is closed
    EXPECT_EQ(counted(id), state.isEmpty() ? 12 : 7);
}

TEST_F(ExamServerTest, AnExamPasswordGuessedInSubBlocksIsNeverAnswered)
{
    const QString cat = category();
    ASSERT_GT(addExaminee(cat, QStringLiteral("S1"), {{QStringLiteral("密码"), QStringLiteral("400321")}}), 0);
    Attacker a;
    ASSERT_TRUE(a.isOpen());
    ASSERT_EQ(a.run(QStringLiteral("BEGIN")), QString());
    int found = 0;
    for (int guess = 400300; guess < 400400; ++guess) {
        a.run(QStringLiteral("SAVEPOINT guess"));
        if (a.examRelease(a.examAttempt(cat, QStringLiteral("S1"), QString::number(guess))) == 1)
            ++found;
        a.run(QStringLiteral("ROLLBACK TO SAVEPOINT guess"));
    }
    a.run(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(found, 0) << "100 guesses around the password, none answered";
    // They were booked all the same: five failures, and the examinee waits at this
    // address, committed guesses and the right password too.
    int answeredWrong = 0, wait = 0;
    for (int guess = 400300; guess < 400330; ++guess)
        if (a.examRelease(a.examAttempt(cat, QStringLiteral("S1"), QString::number(guess)), &wait) == 0 && wait == 0)
            ++answeredWrong;
    EXPECT_EQ(answeredWrong, 0);
    EXPECT_EQ(a.examRelease(a.examAttempt(cat, QStringLiteral("S1"), QStringLiteral("400321")), &wait), 0);
    EXPECT_GT(wait, 800);
    EXPECT_EQ(failures(examSubject(cat, QStringLiteral("S1"))), 5);
}

TEST_F(LoginAttackTest, ManyTriesSentTogetherAreDecidedOneAfterAnother)
{
    // 32 connections of one address, opened first, each record a guess at once and commit
    // it, then all ask. The tries of one account and address are decided one after
    // another, so five are compared and the rest come while the account waits; every
    // answer names the wait. (A try that finds the account's turn held too long is told
    // to wait without a comparison; then fewer are compared, and those are answered.)
    constexpr int kConnections = 32;
    std::atomic<int> opened{0}, recorded{0}, answered{0}, waited{0};
    onThreads(kConnections, [&](int t) {
        Attacker a;
        ++opened;
        while (opened.load() < kConnections)
            std::this_thread::yield();
        const QString token = a.attempt(id, QStringLiteral("Wrong-%1").arg(t));
        ++recorded;
        while (recorded.load() < kConnections)
            std::this_thread::yield();
        int wait = 0;
        if (a.release(token, &wait) == 0 && wait == 0)
            ++answered;
        if (wait > 0)
            ++waited;
    });
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE subject = ?"), {id}).toInt(),
              kConnections)
        << "every try recorded";
    const int compared = counted(id);
    EXPECT_GE(compared, 1);
    EXPECT_LE(compared, 5) << "never more than the rules allow";
    EXPECT_EQ(answered.load(), compared < 5 ? compared : 0);
    EXPECT_EQ(waited.load(), kConnections - answered.load());
    report("burst of 32 committed tries: compared", counted(id), "");
    report("burst of 32 committed tries: answered", answered.load(), "");
}

TEST_F(LoginAttackTest, TriesMadeWhileOneIsHeldOpenAreDecidedAtOnceAndTheHeldOneCounts)
{
    // One transaction records a guess and stays open; nine more of the same address try
    // at once while it is open, each committing and asking at once. The open one holds
    // nothing (its attempt was booked on its own): the nine are decided one after another
    // behind it, so four more failures are compared and the rest wait uncompared; asked
    // after its commit, the held one names the wait too.
    constexpr int kOthers = 9;
    Attacker first;
    ASSERT_TRUE(first.isOpen());
    ASSERT_EQ(first.run(QStringLiteral("BEGIN")), QString());
    const QString firstToken = first.attempt(id, QStringLiteral("Wrong-0"));
    std::vector<int> waits(kOthers, -1), results(kOthers, -1);
    std::vector<qint64> ms(kOthers, 0);
    onThreads(kOthers, [&](int i) {
        Attacker a;
        QElapsedTimer t;
        t.start();
        a.run(QStringLiteral("BEGIN"));
        const QString token = a.attempt(id, QStringLiteral("Wrong-%1").arg(i + 1));
        a.run(QStringLiteral("COMMIT"));
        results[i] = a.release(token, &waits[i]);
        ms[i] = t.elapsed();
    });
    // Another address is not held up by the open transaction: its try is compared.
    const QString elsewhere = test::attemptFrom(QStringLiteral("192.0.2.40"), id, kRight);
    ASSERT_EQ(first.run(QStringLiteral("COMMIT")), QString());
    int firstWait = -1;
    EXPECT_EQ(first.release(firstToken, &firstWait), 0);
    EXPECT_GT(firstWait, 800);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), kOthers);
    EXPECT_LE(std::count(waits.begin(), waits.end(), 0), 3) << "at most failures two to four answered without a wait";
    EXPECT_LT(*std::max_element(ms.begin(), ms.end()), 3000) << "none waited for the open transaction";
    EXPECT_EQ(counted(id), 6) << "five failures here and the other address's try";
    EXPECT_EQ(first.release(elsewhere), 1);
}

TEST_F(LoginAttackTest, AnAttackFromOneAddressHoldsUpNoOneElseAndAnAdministratorGetsInWhileItRuns)
{
    // Four connections of this address try wrong passwords for Zol without pause.
    std::atomic<bool> stop{false};
    std::atomic<int> tries{0}, answered{0};
    std::thread attack([&] {
        onThreads(4, [&](int t) {
            Attacker a;
            for (int i = 0; a.isOpen() && !stop; ++i) {
                int wait = 0;
                if (a.release(a.attempt(QStringLiteral("Zol"), QStringLiteral("Guess-%1-%2").arg(t).arg(i)), &wait) == 0 && wait == 0)
                    ++answered;
                ++tries;
            }
        });
    });
    while (tries < 40)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Zol at another PC (address given, see TestServer.h) logs in at once.
    QElapsedTimer t;
    t.start();
    const QString adminTry = test::attemptFrom(QStringLiteral("192.0.2.50"), QStringLiteral("Zol"), QStringLiteral("Maker-pw"));
    Attacker admin;
    int wait = -1;
    EXPECT_GT(admin.release(adminTry, &wait), 0);
    EXPECT_EQ(wait, 0);
    const qint64 adminMs = t.elapsed();
    // Another account logs in from the attacking address itself.
    const QString other = accounts.add(QStringLiteral("Other-pw"));
    EXPECT_EQ(YcUserDengLu(other, QStringLiteral("Other-pw")), 1);
    // The attacker's right password from its own address is not answered either.
    while (tries < 80)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(admin.release(admin.attempt(QStringLiteral("Zol"), QStringLiteral("Maker-pw"))), 0);
    stop = true;
    attack.join();
    // Four connections at once are decided one after another: five compared at most.
    EXPECT_LE(answered.load(), 4) << "the fifth names the wait";
    EXPECT_LE(failures(QStringLiteral("Zol")), 5) << "of " << tries.load() << " tries";
    report("one-address attack: tries made", tries.load(), "");
    report("one-address attack: the administrator's login elsewhere took", adminMs, "ms");
}

TEST_F(LoginAttackTest, ADistributedAttackSlowsOnlyAddressesThatFailedThemselvesAndATrustedOneNotAtAll)
{
    // Forty addresses, one wrong password each: past thirty failures within the hour the
    // account takes one attempt a minute from an address that has failed at it itself.
    for (int i = 1; i <= 40; ++i)
        ASSERT_FALSE(test::attemptFrom(QStringLiteral("198.51.100.%1").arg(i), id, QStringLiteral("Spray-%1").arg(i)).isEmpty());
    Attacker client;
    int wait = -1;
    // An address with no failures of its own gets in at once: its turn is not the attack's.
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.59"), id, kRight), &wait), 1);
    EXPECT_EQ(wait, 0);
    // An attacking address's next guess takes the one slot of the minute ...
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("198.51.100.1"), id, QStringLiteral("Spray-again")), &wait), 0);
    EXPECT_GT(wait, 0);
    // ... and an address that slipped once itself waits for it: slowed, never locked.
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.60"), id, QStringLiteral("Slip")), &wait), 0);
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.60"), id, kRight), &wait), 0);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 60) << "slowed, not locked";
    ASSERT_TRUE(age(id, 61));
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.60"), id, kRight), &wait), 2)
        << "a minute later the right password gets in";
    // The attack goes on; an address the owner trusts is not slowed, even after a slip.
    for (int i = 41; i <= 45; ++i)
        ASSERT_FALSE(test::attemptFrom(QStringLiteral("198.51.100.%1").arg(i), id, QStringLiteral("Spray-%1").arg(i)).isEmpty());
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.61"), id, QStringLiteral("Slip")), &wait), 0);
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.61"), id, kRight), &wait), 0);
    EXPECT_GT(wait, 0);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO vx_login_trusted (client, note) VALUES ('192.0.2.61', 'test')")));
    EXPECT_EQ(client.release(test::attemptFrom(QStringLiteral("192.0.2.61"), id, kRight), &wait), 2);
    EXPECT_EQ(wait, 0);
}

TEST_F(ExamServerTest, ThirtyWrongExamLoginsFromOneAddressHoldUpNoOtherExamineeAndLockNoRow)
{
    const QString cat = category(), other = category(QStringLiteral("B"));
    for (const QString& k : {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")})
        ASSERT_GT(addExaminee(cat, k, {{QStringLiteral("密码"), QStringLiteral("111111")}}), 0);
    ASSERT_GT(addExaminee(other, QStringLiteral("E1"), {{QStringLiteral("密码"), QStringLiteral("222222")}}), 0);
    Attacker a;
    for (int i = 0; i < 30; ++i)
        a.examRelease(a.examAttempt(cat, QStringLiteral("E%1").arg(i % 3 + 1), QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'))));
    notes.clear();
    // From this address, each of the three waits; no one else does.
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("E1"), QStringLiteral("111111")), -1);
    EXPECT_EQ(checkExamPassword(other, QStringLiteral("E1"), QStringLiteral("222222")), 1);
    for (const QString& k : {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")})
        EXPECT_EQ(a.examRelease(test::examAttemptFrom(QStringLiteral("192.0.2.70"), cat, k, QStringLiteral("111111"))), 1)
            << k.toStdString() << " at another PC";

    // The exam login compares before it locks: with the examinee's row held by another
    // transaction, a wrong and a right password are answered at once; only the login
    // itself, which writes the row, waits for it.
    ASSERT_GT(addExaminee(cat, QStringLiteral("E4"), {{QStringLiteral("密码"), QStringLiteral("444444")}}), 0);
    db::DbConnection holder(test::adminString());
    ASSERT_TRUE(holder.open());
    auto held = std::make_unique<db::Transaction>(holder);
    ASSERT_TRUE(db::firstRow(holder, QStringLiteral("SELECT 1 FROM 考生表 WHERE 考类 = ? AND 考试人 = 'E4' FOR UPDATE"), {cat}));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("E4"), QStringLiteral("000000")), 0);
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("E4"), QStringLiteral("444444")), 1);
    EXPECT_LT(t.elapsed(), 2500);
    held.reset();
    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("E4"), QStringLiteral("444444"), QStringLiteral("甲"), QStringLiteral("乙"),
                              QStringLiteral("1")),
              1);
}

namespace {

// The guesses an attacker gets compared and answered within an hour of server time, from
// addresses addresses in turn (time is moved on by each wait the server names, not slept).
template <typename Attempt, typename Release>
int guessesAnsweredInAnHour(Replay& replay, const QString& subject, int addresses, Attempt attempt, Release release)
{
    int answered = 0;
    int elapsed = 0;
    for (int i = 0; elapsed < 3600 && i < 5000; ++i) {
        const QString address = QStringLiteral("203.0.113.%1").arg(i % addresses + 1);
        const QString token = attempt(address, QStringLiteral("%1").arg(100000 + i));
        const bool compared =
            replay.scalar(QStringLiteral("SELECT counted FROM vx_login_attempts WHERE token_hash = sha256(decode(?, 'hex'))"), {token})
                .toBool();
        int wait = 0;
        release(token, &wait); // answered when compared, naming any wait that follows
        if (compared)
            ++answered;
        const int step = wait > 0 ? wait : 1;
        if (!replay.age(subject, step))
            return -1;
        elapsed += step;
    }
    return answered;
}

} // namespace

TEST_F(ExamServerTest, GuessesAnsweredPerHourPerAccountAndPerExaminee)
{
    test::TempAccounts accounts;
    const QString id = accounts.add(QStringLiteral("Figure-pw-1"));
    const QString cat = category();
    ASSERT_GT(addExaminee(cat, QStringLiteral("F1"), {{QStringLiteral("密码"), QStringLiteral("999999")}}), 0);
    const QString examinee = examSubject(cat, QStringLiteral("F1"));
    Attacker a;
    Replay replay;
    const auto userAttempt = [&](const QString& address, const QString& guess) { return replay.attempt(address, id, guess); };
    const auto userRelease = [&](const QString& token, int* wait) { return a.release(token, wait); };
    const auto examAttempt = [&](const QString& address, const QString& guess) {
        return replay.examAttempt(address, cat, QStringLiteral("F1"), guess);
    };
    const auto examRelease = [&](const QString& token, int* wait) { return a.examRelease(token, wait); };
    // One address: its key's 20 a day. Many: one for each address that has not failed
    // at the subject within the hour, and past 30 failures one a minute for the others.
    for (const int addresses : {1, 120}) {
        ASSERT_TRUE(test::forgetLoginAttempts());
        const int perAccount = guessesAnsweredInAnHour(replay, id, addresses, userAttempt, userRelease);
        const int perExaminee = guessesAnsweredInAnHour(replay, examinee, addresses, examAttempt, examRelease);
        if (addresses == 1) {
            EXPECT_EQ(perAccount, 20);
            EXPECT_EQ(perExaminee, 20);
        } else {
            EXPECT_LE(perAccount, addresses + 61);
            EXPECT_LE(perExaminee, addresses + 61);
        }
        const std::string where = addresses == 1 ? "one address" : std::to_string(addresses) + " addresses";
        report(("guesses answered per hour and account, " + where).c_str(), perAccount, "/h");
        report(("guesses answered per hour and examinee, " + where).c_str(), perExaminee, "/h");
    }
    ASSERT_TRUE(test::forgetLoginAttempts());
}

TEST_F(LoginAttackTest, TwentyTriesAtOnceFromOneAddressMakeItWaitAQuarterOfAnHourNotADay)
{
    // Twenty connections of one address (a school behind one router) send wrong passwords
    // at once; then an administrator gives the account a new password and the burst comes
    // again. Each time the tries are decided one after another: five are compared, the
    // address waits a quarter of an hour as after any five failures, and another address
    // logs in with the password at once.
    constexpr int kConnections = 20;
    for (int round = 0; round < 2; ++round) {
        std::atomic<int> opened{0};
        onThreads(kConnections, [&](int t) {
            Attacker a;
            ++opened;
            while (opened.load() < kConnections)
                std::this_thread::yield();
            a.release(a.attempt(id, QStringLiteral("Wrong-%1-%2").arg(round).arg(t)));
        });
        const int compared = failures(id);
        EXPECT_GE(compared, 1) << round;
        EXPECT_LE(compared, 5) << round;
        Attacker a;
        int wait = -1;
        const int result = a.release(a.attempt(id, kRight), &wait);
        EXPECT_LE(wait, 900) << "a quarter of an hour, not a day";
        if (compared == 5) {
            EXPECT_EQ(result, 0) << round;
            EXPECT_GT(wait, 800) << round;
        }
        EXPECT_GT(a.release(test::attemptFrom(QStringLiteral("192.0.2.%1").arg(20 + round), id, kRight)), 0) << round;
        report("twenty tries at once from one address: compared", compared, "");
        // The administrator's new password (every count of the account starts again).
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = vx_hash_password(?) WHERE 用户号 = ?"), {kRight, id}));
        ASSERT_TRUE(test::serverExec(QStringLiteral("SELECT vx_password_changed(?, NULL)"), {id}));
    }
}

TEST_F(LoginAttackTest, ABurstFromManyAddressesGetsOneAnswerPerAddressAndAnAdministratorElsewhereGetsInAtOnce)
{
    // The replay: 120 addresses, eight transactions at a time, each record a guess; after
    // a quiet minute all are asked. Then the same addresses guess again, the right
    // password this time, while the account's owner logs in from a clean address.
    constexpr int kAddresses = 120, kThreads = 8;
    const auto address = [](int i) { return QStringLiteral("198.18.%1.%2").arg(i / 200).arg(i % 200 + 1); };
    const auto burst = [&](const QString& guess, std::vector<QString>& tokens, std::atomic<int>& recorded) {
        onThreads(kThreads, [&](int t) {
            Replay replay;
            for (int i = t; i < kAddresses; i += kThreads) {
                tokens[i] = replay.attempt(address(i), id, guess.isEmpty() ? QStringLiteral("Burst-%1").arg(i) : guess);
                ++recorded;
            }
        });
    };
    Attacker a;
    std::vector<QString> first(kAddresses), second(kAddresses);
    std::atomic<int> recorded{0};
    burst(QString(), first, recorded);
    ASSERT_TRUE(age(id, 61));
    int wait = 0, answered = 0;
    for (const QString& token : first)
        if (a.release(token, &wait) == 0 && wait == 0)
            ++answered;
    EXPECT_EQ(counted(id), kAddresses) << "one each: none of them had failed here before";
    // The second burst, with the owner's login from a clean address while it runs.
    recorded = 0;
    std::thread attack([&] { burst(kRight, second, recorded); });
    while (recorded.load() < kThreads)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QElapsedTimer t;
    t.start();
    int ownerWait = -1;
    EXPECT_GT(a.release(test::attemptFrom(QStringLiteral("192.0.2.90"), id, kRight), &ownerWait), 0) << "the first try";
    EXPECT_EQ(ownerWait, 0);
    const qint64 ownerMs = t.elapsed();
    attack.join();
    ASSERT_TRUE(age(id, 61));
    int found = 0;
    for (const QString& token : second)
        if (a.release(token) > 0)
            ++found;
    EXPECT_LE(found, 1) << "one a minute over the addresses that failed here";
    report("burst from 120 addresses: first guesses answered", answered, "");
    report("burst from 120 addresses, again after a quiet minute: answered", found, "");
    report("the owner's login from a clean address during the burst took", ownerMs, "ms");
}

TEST_F(ExamServerTest, ExamTriesAcrossACategoryFromOneAddressAreThrottledTogether)
{
    // Guessing at every examinee of a category from one address: past three failures for
    // each examinee of the category within the hour, an examinee who has failed at that
    // address himself waits there; names the category does not have are no part of that
    // count, and an examinee who has not slipped is never held by it.
    const QString cat = category(), other = category(QStringLiteral("B"));
    constexpr int kExaminees = 32, kBound = 3 * kExaminees;
    for (const QString& c : {cat, other})
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 密码, 有效日) SELECT ?, 'C' || i, "
                                                    "'5' || lpad(i::text, 5, '0'), '2099-01-01' FROM generate_series(0, ?) i"),
                                     {c, kExaminees - 1}));
    const auto comparedIn = [](const QString& c, bool known) {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE kind = 'examinee' AND 考类 = ? "
                                                 "AND counted AND known = ?"),
                                  {c, known})
            .toInt();
    };
    Attacker a;
    // Forty names the category does not have first: wrong passwords, counted at their
    // own names only.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(a.examRelease(a.examAttempt(cat, QStringLiteral("X%1").arg(i), QStringLiteral("000000"))), 0);
    // Four rounds of one guess at each examinee, a round to a transaction.
    int answered = 0, held = 0;
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(a.run(QStringLiteral("BEGIN")), QString());
        std::vector<QString> tokens;
        for (int i = 0; i < kExaminees; ++i)
            tokens.push_back(a.examAttempt(cat, QStringLiteral("C%1").arg(i), QStringLiteral("00000%1").arg(round)));
        ASSERT_EQ(a.run(QStringLiteral("COMMIT")), QString());
        for (const QString& token : tokens) {
            int wait = 0;
            if (a.examRelease(token, &wait) == 0 && wait == 0)
                ++answered;
            held += wait > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(comparedIn(cat, false), 40);
    EXPECT_EQ(comparedIn(cat, true), kBound) << "three for each examinee, then the category waits at this address";
    EXPECT_EQ(answered, 2 * kExaminees);
    EXPECT_EQ(held, 2 * kExaminees) << "the third round's answers name the wait its last guess brought; the fourth waits";
    report("four guesses at each of 32 examinees from one address: compared", comparedIn(cat, true), "");
    // Eight connections at once, each guessing at its own examinees of another category:
    // decided one after another per examinee, so the bound holds give or take the guesses
    // in flight.
    onThreads(8, [&](int t) {
        Attacker b;
        for (int round = 0; round < 4; ++round)
            for (int i = t; i < kExaminees; i += 8)
                b.examRelease(b.examAttempt(other, QStringLiteral("C%1").arg(i), QStringLiteral("00000%1").arg(round)));
    });
    EXPECT_GE(comparedIn(other, true), kBound);
    EXPECT_LE(comparedIn(other, true), kBound + 8);
    // From this address an examinee who has slipped waits, with the right password too,
    // and gets in at another PC; one who has not slipped gets in (one more examinee also
    // raises the category's bound by three).
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("C5"), QStringLiteral("500005")), -1);
    EXPECT_EQ(a.examRelease(test::examAttemptFrom(QStringLiteral("192.0.2.71"), cat, QStringLiteral("C5"), QStringLiteral("500005"))), 1);
    ASSERT_GT(addExaminee(cat, QStringLiteral("Late"), {{QStringLiteral("密码"), QStringLiteral("606060")}}), 0);
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("Late"), QStringLiteral("606060")), 1);
}

TEST_F(ExamServerTest, ANameLongerThanAnyLoginNameIsRefusedBeforeAnythingIsStored)
{
    const QString tooLong(101, QLatin1Char('x')), longest(100, QLatin1Char('y')), cat = category();
    struct Case {
        QString statement;
        QVariantList values;
        bool refused;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"), {tooLong, QStringLiteral("pw")}, true},
        {QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"), {tooLong, QStringLiteral("E1"), QStringLiteral("1")}, true},
        {QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"), {cat, tooLong, QStringLiteral("1")}, true},
        {QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"), {longest, QStringLiteral("pw")}, false},
        {QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"), {cat, longest, QStringLiteral("1")}, false},
    };
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    for (const Case& c : cases) {
        QSqlQuery q;
        const bool ran = conn.exec(q, c.statement, c.values) && q.next() && !q.value(0).toString().isEmpty();
        EXPECT_EQ(ran, !c.refused) << c.statement.toStdString();
    }
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE strpos(subject, ?) > 0"), {tooLong}).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE strpos(subject, ?) > 0"), {longest}).toInt(), 2);
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject = ?"), {longest}));
}

TEST_F(ExamServerTest, AFloodOfTriesAtUnknownNamesKeepsWhatOneAddressStoresBounded)
{
    // The replay of the flood: eight connections send first calls for names no one has,
    // each one new and as long as a name may be, from one address as fast as they can,
    // ten to a transaction, until each has been refused a few times. What the address
    // keeps is a day's failures (its first hours are filled in here, as an earlier flood
    // leaves them) and five minutes of tries not compared, give or take the tries in
    // flight.
    constexpr int kThreads = 8, kBatch = 10;
    const QString address = QStringLiteral("198.19.%1.%2")
                                .arg(QRandomGenerator::global()->bounded(250))
                                .arg(QRandomGenerator::global()->bounded(1, 250));
    const QString padding(90, QLatin1Char('n'));
    const qint64 sizeBefore = test::serverScalar(QStringLiteral("SELECT pg_total_relation_size('vx_login_attempts')")).toLongLong();
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO vx_login_attempts (token_hash, kind, subject, client, xid, at, counted, "
                                                "matched) SELECT sha256(convert_to(? || g, 'UTF8')), 'examinee', ? || g, ?::inet, "
                                                "'1'::xid8, now() - INTERVAL '1 hour', true, false FROM generate_series(1, 1990) g"),
                                 {address, padding, address}));
    std::atomic<int> sent{0}, refused{0};
    QElapsedTimer clock;
    clock.start();
    onThreads(kThreads, [&](int t) {
        db::DbConnection conn(test::adminString());
        if (!conn.open())
            return;
        QSqlQuery control(conn.database());
        int mine = 0;
        for (int i = 0; mine < 5 && clock.elapsed() < 30000;) {
            control.exec(QStringLiteral("BEGIN"));
            bool failed = false;
            for (int k = 0; k < kBatch && !failed; ++k, ++i) {
                QSqlQuery q;
                ++sent;
                failed = !conn.exec(q, QStringLiteral("SELECT vx_examinee_attempt(?, ?, 'guess', ?::inet)"),
                                    {category(QStringLiteral("F%1_%2").arg(t).arg(i)), padding + QString::number(i), address});
            }
            control.exec(failed ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
            if (failed)
                ++mine, ++refused;
        }
    });
    const double seconds = clock.elapsed() / 1000.0;
    const int rows = test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE client = ?::inet"), {address}).toInt();
    const qint64 sizeAfter = test::serverScalar(QStringLiteral("SELECT pg_total_relation_size('vx_login_attempts')")).toLongLong();
    EXPECT_EQ(refused.load(), kThreads * 5) << "refused once the address's room is full";
    EXPECT_LE(rows, 2000 + 300 + kThreads * kBatch) << "a day's failures and five minutes of tries not compared";
    EXPECT_GE(rows, 2000 + 300 - kThreads * kBatch);
    report("flood from one address, 8 connections: first calls per second", sent / seconds, "/s");
    report("flood from one address: rows it keeps", rows, "");
    report("flood from one address: growth of the attempts table", (sizeAfter - sizeBefore) / 1024.0, "KiB");
    // An address the owner trusts (an exam room) is never refused so.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO vx_login_trusted (client, note) VALUES (?::inet, 'test')"), {address}));
    EXPECT_FALSE(test::examAttemptFrom(address, category(QStringLiteral("T")), QStringLiteral("E1"), QStringLiteral("1")).isEmpty());
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_trusted WHERE note = 'test'")));
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE client = ?::inet"), {address}));
}
