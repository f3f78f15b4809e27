// ExecSqlRemote on the real server: rows affected, and the remote failure text on an error.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/StatementRunners.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(ExecSqlRemote, ReportsRowsAffectedAndShowsTheFailureTextOnError)
{
    test::TempLocalDb local;
    test::RecordingNotifier notes;
    test::TempAccounts accounts;
    ResetYcSqlInfo();
    const QString id = accounts.add(QStringLiteral("Secret-8"));
    ASSERT_FALSE(id.isEmpty());

    // The runner itself, on a string whose role may write (the owner's administrator).
    app().CnnSql = test::adminString();
    EXPECT_EQ(ExecSqlRemote(QStringLiteral("UPDATE 用户表 SET 说明 = ? WHERE 用户号 = ?"), {QStringLiteral("留言"), id}), 1);
    EXPECT_EQ(ExecSqlRemote(QStringLiteral("UPDATE 用户表 SET 说明 = ? WHERE 用户号 = ?"), {QStringLiteral("x"), QStringLiteral("nobody!")}), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 说明 FROM 用户表 WHERE 用户号 = ?"), {id}).toString(), QStringLiteral("留言"));
    EXPECT_TRUE(notes.messages.isEmpty());

    // On the program's own string (the client role) a direct write is refused by the
    // server: the failure text, nothing changed.
    app().CnnSql = test::serverString();
    EXPECT_EQ(ExecSqlRemote(QStringLiteral("UPDATE 用户表 SET 说明 = ? WHERE 用户号 = ?"), {QStringLiteral("改"), id}), -1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 说明 FROM 用户表 WHERE 用户号 = ?"), {id}).toString(), QStringLiteral("留言"));
    EXPECT_EQ(ExecSqlRemote(QStringLiteral("UPDATE 没有此表 SET a = 1")), -1);
    ASSERT_EQ(notes.messages.size(), 2);
    for (const auto& m : notes.messages) {
        EXPECT_EQ(m.text, QStringLiteral("无法打开远程数据库！可能网络出现问题或远程服务器忙碌无应答？\r\n\r\n"
                                         "请检查网络线路。如线路连接良好，可稍后再试；如总不能连接，请联系管理员。"));
        EXPECT_EQ(m.title, QStringLiteral("Lumo题库"));
    }
}
