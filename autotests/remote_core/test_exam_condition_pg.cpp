// The administrators' condition strings on the real server: they run as typed, but only
// as the bound argument of the read-only condition function, with the client's own
// rights. A second statement, a write of any kind and a read of what the client may not
// read are refused there and reach the caller as the operation's failure, with a message
// that names the server's reason.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"

using namespace vx;
using test::ExamServerTest;

TEST_F(ExamServerTest, ConditionsCountTheQuestionsTheySelect)
{
    ASSERT_TRUE(addBank({{1, 4}, {2, 3}, {15, 2}}));
    const qint64 bank = test::serverScalar(QStringLiteral("SELECT count(*) FROM 总题库")).toLongLong();
    struct Case {
        QString condition;
        qint64 expected;
    };
    const Case cases[] = {
        {paperCondition(), 9},
        {paperCondition() + QStringLiteral(" AND 性质 = '1'"), 4},
        {QStringLiteral("试卷号 = 'none'"), 0},
        {QStringLiteral("1=1"), bank},
        {QStringLiteral("1=1) or (1=1"), bank}, // runs as typed: the whole bank
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountKaoShiQuestions(c.condition), c.expected) << c.condition.toStdString();
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, ConditionsThatWriteOrHoldAnotherStatementAreRefused)
{
    ASSERT_TRUE(addBank({{1, 3}}));
    ASSERT_GT(addExaminee(category(), QStringLiteral("w1"), {{QStringLiteral("密码"), QStringLiteral("111111")}}), 0);
    test::TempAccounts accounts;
    const QString account = accounts.add(QStringLiteral("Login-pw-1"));
    ASSERT_FALSE(account.isEmpty());
    const QString before = examDigest();

    const QString bad[] = {
        QString(),            // Null
        QStringLiteral(""),   // empty
        QStringLiteral("   "),
        QStringLiteral("1=1; delete from 考生表"),
        QStringLiteral("1=1); delete from 考生表; select 1 where (1=1"),
        // a data-changing subquery
        QStringLiteral("exists (with d as (delete from 考生表 returning 1) select 1 from d)"),
        // a function that writes (a login records its attempt), called per row
        QStringLiteral("(select 尝试 from YcUserDengLu_ChangShi('%1', 'Login-pw-1')) is not null").arg(account),
        // the client's own transaction turned writable again
        QStringLiteral("set_config('transaction_read_only', 'off', true) is not null"),
        // a read of what the client role may not read
        QStringLiteral("1=1) union select 密码 from 用户表 where (1=1"),
        QStringLiteral("exists (select 1 from 考生表 where 密码 = '111111')"),
        QStringLiteral("试卷号 = "),
        QStringLiteral("没有此列 = 1"),
    };
    int n = 0;
    for (const QString& condition : bad) {
        SCOPED_TRACE(condition.toStdString());
        EXPECT_EQ(CountKaoShiQuestions(condition), -1);
        EXPECT_EQ(notes.messages.size(), ++n); // one message per failure
    }
    EXPECT_EQ(examDigest(), before);
    // Each says the condition is wrong, with the server's reason, never the network text.
    for (const auto& m : notes.messages) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("条件串有错误，服务器不能执行：\n"))) << m.text.toStdString();
        EXPECT_GT(m.text.section(QLatin1Char('\n'), 1).size(), 3) << m.text.toStdString();
    }
}
