/*
 * Checks the helpers that count rows, look for a record and run a change, above all that a failure
 * differs from an empty result: a count of -1 means the statement failed, 0 that it ran and met no
 * row. The plain local helpers stay silent, while the reporting count and the remote call send a
 * notice, which a recording notifier catches here. The target comes from the shared connection
 * strings, so a test can point the helpers at a missing file or an unreachable server.
 */
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/StatementRunners.h"
#include "support/LogCapture.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vx;

class RunnersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('P1', 'a'), ('P2', 'b')")));
    }
    test::TempLocalDb db;
    test::RecordingNotifier notes;
};

TEST_F(RunnersTest, CountsAndFailures)
{
    EXPECT_EQ(JiLuShu(QStringLiteral("Select 编号 From 试卷库")), 2);
    EXPECT_EQ(JiLuShu(QStringLiteral("Select 编号 From 试卷库 Where ( 编号 = ? )"), {QStringLiteral("none")}), 0);
    EXPECT_EQ(JiLuShu(QStringLiteral("Select * From 没有此表")), -1);
    EXPECT_EQ(JiLuShu(QStringLiteral("Select 编号 From 试卷库 Order By 编号 LIMIT 1")), 1);
    // Text added behind the statement on the same line would vanish into this comment, so a count
    // that wraps the statement must start a new line.
    EXPECT_EQ(JiLuShu(QStringLiteral("Select 编号 From 试卷库 -- a trailing comment")), 2);
    EXPECT_GT(JiLuShu(QStringLiteral("PRAGMA table_info(试卷库)")), 2);
    EXPECT_TRUE(notes.messages.isEmpty());

    EXPECT_EQ(JiLuShu_TiShi(QStringLiteral("Select * From 没有此表")), -1);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法读取本地数据库的内容！请检查数据库！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库错误："));
}

TEST_F(RunnersTest, CountingRunsTheStatementOnce)
{
    // A statement that fails while it runs is not tried again in another form: on a
    // busy database every try waits out the time-out. Here the second row fails
    // (abs() overflows), after the first was read.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 试卷库 Set 总题数 = -9223372036854775807 - 1 Where 编号 = 'P2'")));
    test::LogCapture log("vx.db");
    // The lowest 64-bit integer is -9223372036854775808, and its positive twin would be one above
    // the largest, so abs() fails when the statement reaches that row.
    const QString failing = QStringLiteral("Select 编号 From 试卷库 Where ( abs(总题数) >= 0 )");
    EXPECT_EQ(JiLuShu(failing), -1);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(failing)) << log.lines[0].toStdString();

    // Query statements in any spelling are counted; the rest are stepped through,
    // and a step that fails mid-way fails the count instead of shortening it.
    EXPECT_EQ(JiLuShu(QStringLiteral("  select 编号 From 试卷库 ;  ")), 2);
    EXPECT_EQ(JiLuShu(QStringLiteral("With t(n) As (Values (1), (2), (3)) Select n From t")), 3);
    EXPECT_EQ(JiLuShu(QStringLiteral("Values (1), (2)")), 2);
    // The counts that worked logged nothing, so the line from the failing one is still alone.
    EXPECT_EQ(log.lines.size(), 1);
    EXPECT_EQ(JiLuShu(QStringLiteral("PRAGMA table_info(试卷库)")), JiLuShu(QStringLiteral("Select * From pragma_table_info('试卷库')")));
    // With a comment in front, the statement is stepped through instead of counted by a query; it
    // must still give -1, and not 1 for the row read before the failure.
    EXPECT_EQ(JiLuShu_TiShi(QStringLiteral("-- counted by stepping\n") + failing), -1);
    EXPECT_EQ(log.lines.size(), 2);
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(RunnersTest, ExistenceAndCountRecords)
{
    EXPECT_TRUE(JiLu_CunZai(QStringLiteral("试卷库"), QStringLiteral("编号"), QStringLiteral("P2")));
    EXPECT_FALSE(JiLu_CunZai(QStringLiteral("试卷库"), QStringLiteral("编号"), QStringLiteral("P3")));
    // False covers a failed query as well as an absent record; a caller who must tell them apart
    // has to use a count.
    EXPECT_FALSE(JiLu_CunZai(QStringLiteral("没有此表"), QStringLiteral("编号"), QStringLiteral("P2")));

    EXPECT_EQ(CountRecords(app().CnnLocal, QStringLiteral("试卷库")), 2);
    EXPECT_EQ(CountRecords(app().CnnLocal, QStringLiteral("试卷库"), QStringLiteral("名称 = ?"), {QStringLiteral("b")}), 1);
    EXPECT_EQ(CountRecords(app().CnnLocal, QStringLiteral("没有此表")), -1);
}

TEST_F(RunnersTest, ExecReportsRowsAffected)
{
    EXPECT_EQ(ExecSqlLocal(QStringLiteral("Update 试卷库 Set 名称 = ? Where ( 编号 = ? )"), {QStringLiteral("x"), QStringLiteral("none")}), 0);
    // Both rows count, as SQLite reports the rows an update matched.
    EXPECT_EQ(ExecSqlLocal(QStringLiteral("Update 试卷库 Set 名称 = ?"), {QStringLiteral("x")}), 2);
    EXPECT_EQ(ExecSqlLocal(QStringLiteral("Update 没有此表 Set a = 1")), -1);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RunnersTest, UnreachableRemoteShowsTheFailureText)
{
    // Set beforehand, because the notice takes its text from this shared field.
    app().CuoWuXinXi = QStringLiteral("远程失败");
    app().CnnSql = QStringLiteral("Provider=sqloledb;Server=127.0.0.1,1;database=x;Uid=u;Pwd=p;Connect Timeout=2");
    EXPECT_EQ(ExecSqlRemote(QStringLiteral("Update 用户表 Set 密码 = ?"), {QStringLiteral("x")}), -1);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("远程失败"));
    EXPECT_EQ(notes.messages[0].title, kAppTitle);
}

TEST(LocalDatabaseOpen, MissingEmptyOrForeignFileFailsAndIsNotCreated)
{
    test::TempLocalDb db;
    test::RecordingNotifier notes;
    const QString missing = db.programDir() + QStringLiteral("nothing.mdb");
    app().CnnLocal = localConnectionString(missing, {});
    // The statement names no table, so it would succeed on a new or zero-length file, which SQLite
    // takes for an empty database; -1 shows that such a file is turned down before the statement
    // counts.
    EXPECT_EQ(JiLuShu(QStringLiteral("Select 1")), -1);
    EXPECT_FALSE(QFile::exists(missing));

    for (const QByteArray& content : {QByteArray(), QByteArray("this is not a database at all, just text\n")}) {
        QFile f(missing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_EQ(JiLuShu(QStringLiteral("Select 1")), -1);
    }
}
