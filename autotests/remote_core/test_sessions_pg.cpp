// Server sessions: how they are made, found, expire and end, against the real server.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "core/RemoteSession.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"
#include "support/TestServer.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace vx;

namespace {

QString newUserSession(const QString& id)
{
    return test::serverScalar(QStringLiteral("SELECT vx_session_new_user(?)"), {id}).toString();
}

QVariant sessionUser(const QString& token)
{
    return test::serverScalar(QStringLiteral("SELECT vx_session_user(?)"), {token});
}

bool idleFor(const QString& token, const QString& interval)
{
    return test::serverExec(QStringLiteral("UPDATE vx_sessions SET last_used = now() - ?::INTERVAL "
                                           "WHERE token_hash = sha256(decode(?, 'hex'))"),
                            {interval, token});
}

} // namespace

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app().CnnSql = test::serverString();
        id = accounts.add(QStringLiteral("Session-1"), 4);
        ASSERT_FALSE(id.isEmpty());
    }
    test::TempAccounts accounts;
    QString id;
};

TEST_F(SessionTest, TokenIsRandomHexAndOnlyItsHashIsStored)
{
    const QString a = newUserSession(id), b = newUserSession(id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions WHERE 用户号 = ? "
                                                "AND token_hash = sha256(decode(?, 'hex'))"),
                                 {id, a}).toInt(),
              1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions WHERE encode(token_hash, 'hex') = ?"), {a})
                  .toInt(),
              0);
}

TEST_F(SessionTest, SessionLivesUntilIdlePastTheExpiry)
{
    const QString token = newUserSession(id);
    const struct {
        QString idle;
        bool live;
    } cases[] = {{QStringLiteral("0"), true},
                 {QStringLiteral("11 hours 59 minutes"), true},
                 {QStringLiteral("12 hours 1 second"), false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(idleFor(token, c.idle));
        EXPECT_EQ(sessionUser(token).toString(), c.live ? id : QString()) << c.idle.toStdString();
    }
    // A use moves the last use on: an hour's rest does not add up to the expiry.
    const QString used = newUserSession(id);
    ASSERT_TRUE(idleFor(used, QStringLiteral("11 hours")));
    EXPECT_EQ(sessionUser(used).toString(), id);
    ASSERT_TRUE(idleFor(used, QStringLiteral("1 hour")));
    EXPECT_EQ(sessionUser(used).toString(), id);
}

TEST_F(SessionTest, OnlyAWellFormedLiveTokenOfItsKindFindsTheCaller)
{
    const QString user = newUserSession(id);
    const QString examinee =
        test::serverScalar(QStringLiteral("SELECT vx_session_new_examinee('某考类', ?)"), {id}).toString();
    const QString unknown(64, QLatin1Char('0'));
    for (const QString& token : {examinee, unknown, user.toUpper(), user.left(63), user + QLatin1Char('0'), QString(),
                                 QStringLiteral("' OR '1'='1")})
        EXPECT_TRUE(sessionUser(token).isNull()) << token.toStdString();
    EXPECT_EQ(sessionUser(user).toString(), id);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 考试人 FROM vx_session_examinee(?)"), {examinee}).toString(), id);
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT 考试人 FROM vx_session_examinee(?)"), {user}).isNull());
}

TEST_F(SessionTest, LevelIsReadFromTheAccountAtEachCall)
{
    const QString token = newUserSession(id);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT vx_session_level(?)"), {token}).toInt(), 4);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 2 WHERE 用户号 = ?"), {id}));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT vx_session_level(?)"), {token}).toInt(), 2);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = NULL WHERE 用户号 = ?"), {id}));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT vx_session_level(?)"), {token}).toString(), QStringLiteral("0"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id}));
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT vx_session_level(?)"), {token}).isNull());
}

// Every call of the program's looks its caller up: the session is read once, not once
// for every account the server holds.
TEST_F(SessionTest, TheCallerIsFoundWithOneReadingOfTheSessionWhateverTheNumberOfAccounts)
{
    test::TempAccounts more;
    for (int k = 0; k < 20; ++k)
        ASSERT_FALSE(more.add(QStringLiteral("Session-many"), 1).isEmpty());
    const QString token = newUserSession(id);
    db::DbConnection admin(test::adminString() + QStringLiteral(";Pooling=false"));
    QSqlQuery q;
    ASSERT_TRUE(admin.open());
    ASSERT_TRUE(admin.exec(q, QStringLiteral("SELECT set_config('track_functions', 'all', false)")));
    db::Transaction tx(admin); // the counts of calls in this transaction
    ASSERT_TRUE(tx.active());
    ASSERT_TRUE(admin.exec(q, QStringLiteral("SELECT (vx_session_caller(?)).用户号"), {token}) && q.next());
    EXPECT_EQ(q.value(0).toString(), id);
    ASSERT_TRUE(admin.exec(q, QStringLiteral("SELECT pg_stat_get_xact_function_calls('vx_session_live(text,text)'::regprocedure)"))
                && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(SessionTest, EndingTellsTheServerAndForgetsTheToken)
{
    const QString user = newUserSession(id);
    const QString examinee =
        test::serverScalar(QStringLiteral("SELECT vx_session_new_examinee('某考类', ?)"), {id}).toString();
    setRemoteSession(user);
    setExamSession(examinee);
    EXPECT_EQ(remoteSession(), user);
    endRemoteSession();
    EXPECT_TRUE(remoteSession().isEmpty());
    EXPECT_TRUE(sessionUser(user).isNull());
    EXPECT_EQ(examSession(), examinee) << "each kind ends on its own";
    endExamSession();
    EXPECT_TRUE(examSession().isEmpty());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions WHERE token_hash IN "
                                                "(sha256(decode(?, 'hex')), sha256(decode(?, 'hex')))"),
                                 {user, examinee}).toInt(),
              0);

    // An unknown or ended session ends nothing; an unreachable server still forgets it.
    const auto endedAgain = db::scalar(test::serverString(), QStringLiteral("SELECT 结果 FROM JieShu_HuiHua(?)"), {user});
    ASSERT_TRUE(endedAgain.has_value());
    EXPECT_EQ(endedAgain->toInt(), 0);
    setRemoteSession(newUserSession(id));
    app().CnnSql = test::unreachableString();
    endRemoteSession();
    EXPECT_TRUE(remoteSession().isEmpty());
}

TEST_F(SessionTest, ClientRoleNeitherReadsNorMakesSessions)
{
    newUserSession(id);
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    for (const char* sql : {"SELECT count(*) FROM vx_sessions", "SELECT count(*) FROM vx_server_settings",
                            "SELECT count(*) FROM vx_login_attempts", "SELECT count(*) FROM vx_login_trusted", "SELECT vx_session_new_user('Mek')",
                            "SELECT vx_session_user(repeat('0', 64))"}) {
        QSqlQuery q;
        EXPECT_FALSE(conn.exec(q, QString::fromUtf8(sql))) << sql;
    }
}

// The sessions as the program's calls meet them: the login's session opens the checked
// functions until it ends or expires, and the level is the server row's at each call.
class SessionCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app().CnnSql = test::serverString();
        id = accounts.add(QStringLiteral("Call-pw-1"), 7);
        ASSERT_FALSE(id.isEmpty());
        ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 1);
        ASSERT_FALSE(remoteSession().isEmpty());
    }
    // The profile read of the own account: 1 for a live session, 0 as for a wrong
    // password otherwise.
    int readOwnProfile(const QString& session)
    {
        return db::scalar(test::serverString(), QStringLiteral("SELECT 结果 FROM YcUser_DuQu(?, ?)"), {session, id})
            .value_or(QVariant(-9))
            .toInt();
    }
    // The audit of a paper that is not there: its question count 0 from level 7, -1 below.
    int audit(const QString& session)
    {
        return db::scalar(test::serverString(), QStringLiteral("SELECT 结果 FROM ShenHe_ShiJuan(?, 'no-such-paper', now()::timestamp)"),
                          {session})
            .value_or(QVariant(-9))
            .toInt();
    }
    test::TempAccounts accounts;
    QString id;
};

TEST_F(SessionCallTest, CallsAreRefusedOnceTheSessionExpiresOrEnds)
{
    const QString session = remoteSession();
    EXPECT_EQ(readOwnProfile(session), 1);
    ASSERT_TRUE(idleFor(session, QStringLiteral("12 hours 1 second")));
    EXPECT_EQ(readOwnProfile(session), 0);
    EXPECT_EQ(audit(session), -1);

    // The expiry is the server's setting.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE vx_server_settings SET session_idle = '1 day'")));
    EXPECT_EQ(readOwnProfile(session), 1);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE vx_server_settings SET session_idle = DEFAULT")));

    ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 2);
    const QString next = remoteSession();
    EXPECT_EQ(readOwnProfile(next), 1);
    endRemoteSession();
    EXPECT_EQ(readOwnProfile(next), 0);
    EXPECT_EQ(audit(next), -1);
    EXPECT_EQ(readOwnProfile(test::unknownSession()), 0);
}

TEST_F(SessionCallTest, ALevelLoweredOnTheServerCountsAtTheNextCall)
{
    const QString session = remoteSession();
    EXPECT_EQ(audit(session), 0);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 6 WHERE 用户号 = ?"), {id}));
    EXPECT_EQ(audit(session), -1);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 7 WHERE 用户号 = ?"), {id}));
    EXPECT_EQ(audit(session), 0);
}

TEST_F(SessionCallTest, ASessionEndsAtItsLifetimeHoweverOftenItIsUsed)
{
    const QString session = remoteSession();
    const auto bornAgo = [&](const char* interval) {
        return test::serverExec(QStringLiteral("UPDATE vx_sessions SET started = now() - ?::INTERVAL "
                                               "WHERE token_hash = sha256(decode(?, 'hex'))"),
                                {QString::fromLatin1(interval), session});
    };
    ASSERT_TRUE(bornAgo("23 hours 59 minutes"));
    EXPECT_EQ(readOwnProfile(session), 1) << "used a minute ago, and younger than a day";
    ASSERT_TRUE(bornAgo("24 hours 1 second"));
    EXPECT_EQ(readOwnProfile(session), 0);
    EXPECT_EQ(audit(session), -1);
    // The lifetime is the server's setting.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE vx_server_settings SET session_lifetime = '2 days'")));
    EXPECT_EQ(readOwnProfile(session), 1);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE vx_server_settings SET session_lifetime = DEFAULT")));
    EXPECT_EQ(readOwnProfile(session), 0);
}

TEST_F(SessionCallTest, ANewPasswordEndsTheAccountsOtherSessions)
{
    test::MakerAccounts makers(QStringLiteral("Maker-pw"));
    ASSERT_TRUE(makers.ok());
    const QString mine = remoteSession();
    const QString otherPc = test::userSession(id);
    const QString stranger = test::userSession(accounts.add(QStringLiteral("Other-pw")));
    // The owner's own change: the session of the other PC (someone who knew the old
    // password) ends, this run's stays.
    app().MyUserInfo.用户号 = id;
    EXPECT_EQ(XiuGaiYcUserMM(id, QStringLiteral("Call-pw-1"), QStringLiteral("Call-pw-2")), 2);
    EXPECT_EQ(readOwnProfile(mine), 1);
    EXPECT_EQ(readOwnProfile(otherPc), 0);
    EXPECT_FALSE(test::sessionAccount(stranger).isEmpty()) << "another account's session stays";
    // An administrator's new password ends them all.
    setRemoteSession(test::userSession(QStringLiteral("Zol")));
    EXPECT_EQ(XiuGaiYcUserMM(id, QStringLiteral("whatever"), QStringLiteral("Call-pw-3")), 2);
    EXPECT_EQ(readOwnProfile(mine), 0);
    EXPECT_EQ(test::sessionAccount(remoteSession()), QStringLiteral("Zol"));
    EXPECT_FALSE(test::sessionAccount(stranger).isEmpty());
}

// Failed logins as the server counts them: per account and client address (the tests
// reach the server from one address; test_login_attempts_pg.cpp has the others).
class LoginFailureTest : public SessionCallTest {
protected:
    // Counted attempts of the account that were no success.
    int failures(const QString& account) const
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE kind = 'user' AND subject = ? "
                                                 "AND counted AND NOT matched"),
                                  {account})
            .toInt();
    }
    // Time passes for the account's attempts.
    void age(const QString& account, const QString& interval)
    {
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE vx_login_attempts SET at = at - ?::INTERVAL, "
                                                    "released = released - ?::INTERVAL WHERE subject = ?"),
                                     {interval, interval, account}));
    }
};

TEST_F(LoginFailureTest, FiveWrongPasswordsMakeEvenTheRightOneWaitAndTheMessageNamesTheWait)
{
    LoginWait wait;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong-%1").arg(i), &wait), 0) << i;
        EXPECT_EQ(wait.seconds, 0) << i;
    }
    EXPECT_EQ(loginRefusedText(wait), QStringLiteral("登录未成功！可能你输入的注册信息有误?"));
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong-5"), &wait), 0);
    EXPECT_NEAR(wait.seconds, 900, 5) << "the fifth failure names the wait";
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1"), &wait), 0) << "the right password waits too";
    EXPECT_NEAR(wait.seconds, 900, 5);
    EXPECT_TRUE(app().YcUserInfo.用户号.isEmpty());
    EXPECT_EQ(loginRefusedText(wait), QStringLiteral("此用户在本机已连续多次登录未成功，请等待 15 分钟后再试。"));
    // So does the password change's old password.
    EXPECT_EQ(XiuGaiYcUserMM(id, QStringLiteral("Call-pw-1"), QStringLiteral("Other-1")), 1);
    EXPECT_EQ(failures(id), 5) << "a try while the account waits counts nothing";

    // An unknown account answers the same, in text and in wait.
    const QString unknown = QStringLiteral("no%1").arg(QRandomGenerator::global()->bounded(1u << 24), 6, 16, QLatin1Char('0'));
    LoginWait unknownWait;
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(YcUserDengLu(unknown, QStringLiteral("Wrong-%1").arg(i), &unknownWait), 0);
    EXPECT_NEAR(unknownWait.seconds, 900, 5);
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject = ?"), {unknown}));

    // Fifteen minutes on, the right password logs in.
    age(id, QStringLiteral("15 minutes 1 second"));
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1"), &wait), 2);
}

TEST_F(LoginFailureTest, TwentyFailuresInADayWaitTheDayAndASuccessStartsTheCountAgain)
{
    // Fewer than five in a row never wait; a success starts the count again.
    for (int round = 0; round < 2; ++round) {
        LoginWait wait;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong"), &wait), 0);
        EXPECT_EQ(wait.seconds, 0);
        EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 2) << round;
    }
    // Five every quarter of an hour: after twenty the account waits for the first of them
    // to be a day old.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject = ?"), {id}));
    LoginWait wait;
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (quarter > 0)
            age(id, QStringLiteral("15 minutes 1 second"));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong"), &wait), 0);
    }
    EXPECT_NEAR(wait.seconds, 86400 - 3 * 901, 10);
    EXPECT_EQ(failures(id), 20);
    EXPECT_TRUE(loginRefusedText(wait).endsWith(QStringLiteral("请等待 23 小时 15 分钟后再试。"))) << loginRefusedText(wait).toStdString();
    age(id, QStringLiteral("15 minutes 1 second"));
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 0);
    // An administrator's new password starts every count again.
    ASSERT_TRUE(test::serverExec(QStringLiteral("SELECT vx_password_changed(?, NULL)"), {id}));
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 2);
}

TEST_F(LoginFailureTest, AHeldAccountRowMakesALoginFailWithinTheLockTimeout)
{
    // Another connection holds the account row, as a transaction left open would.
    db::DbConnection holder(test::adminString());
    ASSERT_TRUE(holder.open());
    auto held = std::make_unique<db::Transaction>(holder);
    ASSERT_TRUE(held->active());
    ASSERT_TRUE(db::firstRow(holder, QStringLiteral("SELECT 1 FROM 用户表 WHERE 用户号 = ? FOR UPDATE"), {id}));

    QElapsedTimer t;
    t.start();
    // A wrong password is answered without the row: the check comes before the lock.
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong")), 0);
    EXPECT_EQ(XiuGaiYcUserMM(id, QStringLiteral("Wrong"), QStringLiteral("Other-1")), 1);
    EXPECT_LT(t.elapsed(), 2500);
    // The right one needs the row and gives up after the lock time-out, as a failure.
    t.restart();
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), -1);
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_LT(t.elapsed(), 8000);
    held.reset(); // rolled back
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Call-pw-1")), 2);
}
