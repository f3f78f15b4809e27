// Server sessions: how they are made, found, expire and end, against the real server.
#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "support/TestServer.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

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
                            "SELECT count(*) FROM vx_login_failures", "SELECT vx_session_new_user('Mek')",
                            "SELECT vx_session_user(repeat('0', 64))"}) {
        QSqlQuery q;
        EXPECT_FALSE(conn.exec(q, QString::fromUtf8(sql))) << sql;
    }
}
