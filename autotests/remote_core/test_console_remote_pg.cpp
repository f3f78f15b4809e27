// The developer console's statements on the server: run as the owner for a live session
// of "Mek" at level 9, refused for everyone else.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace vx;

class RemoteConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(makers.ok());
        target = accounts.add(QStringLiteral("Target-pw"), 3);
        ASSERT_FALSE(target.isEmpty());
        app().CnnSql = test::serverString();
        caller(QStringLiteral("Mek"), test::userSession(QStringLiteral("Mek")));
    }
    // The current user as the client believes it, with the session the server knows.
    void caller(const QString& id, const QString& session)
    {
        app().MyUserInfo.用户号 = id;
        app().MyUserInfo.信誉度 = 9;
        setRemoteSession(session);
    }
    QVariant note() { return test::serverScalar(QStringLiteral("SELECT 说明 FROM 用户表 WHERE 用户号 = ?"), {target}); }
    test::TempAccounts accounts;
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QString target;
};

TEST_F(RemoteConsoleTest, MekRunsStatementsAsTheOwner)
{
    // Any statement, as typed, with the console's text as $1; here one the client role
    // could never run itself (it reads no password and writes no table).
    RemoteStatementResult r = ZhiXingYcSql(
        QStringLiteral("UPDATE 用户表 SET 说明 = current_user || ':' || $1 WHERE 用户号 = '%1' AND 密码 IS NOT NULL").arg(target),
        QStringLiteral("文本"));
    EXPECT_EQ(r.outcome, RemoteStatementResult::Outcome::Done);
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(note().toString(), QStringLiteral("vx_owner:文本"));

    r = ZhiXingYcSql(QStringLiteral("UPDATE 用户表 SET 说明 = 'x' WHERE 用户号 = 'nobody!'"));
    EXPECT_EQ(r.outcome, RemoteStatementResult::Outcome::Done);
    EXPECT_EQ(r.rows, 0);

    // A failing statement gives the server's description and leaves nothing behind.
    r = ZhiXingYcSql(QStringLiteral("UPDATE 用户表 SET 说明 = 'half', 信誉度 = 300 WHERE 用户号 = '%1'").arg(target));
    EXPECT_EQ(r.outcome, RemoteStatementResult::Outcome::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("check constraint"))) << r.error.toStdString();
    EXPECT_EQ(note().toString(), QStringLiteral("vx_owner:文本"));

    app().CnnSql = test::unreachableString();
    r = ZhiXingYcSql(QStringLiteral("SELECT 1"));
    EXPECT_EQ(r.outcome, RemoteStatementResult::Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(RemoteConsoleTest, EveryOtherCallerIsRefused)
{
    const QString other = accounts.add(QStringLiteral("Other-pw"), 9);
    const QString mek = QStringLiteral("Mek");
    const struct {
        QString id;
        int mekLevel;
        QString session; // the session the server knows
    } cases[] = {
        {mek, 8, test::userSession(mek)},
        {mek, 9, test::unknownSession()},
        {mek, 9, test::endedSession(mek)},
        {mek, 9, test::expiredSession(mek)},
        {mek, 9, QString()},
        {mek, 9, test::userSession(other)},                          // Mek's ID with another account's session
        {QStringLiteral("Zol"), 9, test::userSession(QStringLiteral("Zol"))}, // the console is Mek's alone
        {other, 9, test::userSession(other)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(makers.setLevel(mek, c.mekLevel));
        caller(c.id, c.session);
        const RemoteStatementResult r = ZhiXingYcSql(QStringLiteral("UPDATE 用户表 SET 说明 = 'taken' WHERE 用户号 = '%1'").arg(target));
        EXPECT_EQ(r.outcome, RemoteStatementResult::Outcome::Refused) << c.id.toStdString() << " " << c.mekLevel;
        EXPECT_TRUE(note().isNull());
    }
}
