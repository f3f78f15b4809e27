// The limits around the administrators' condition on the real server, called as the
// client role: only an exam administrator runs one, at most 4000 characters, only under
// a statement time-out that stops it, and nothing it does stays in the caller's session.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "platform/db/Queries.h"

#include <QElapsedTimer>

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kCount = QStringLiteral("SELECT count(*) FROM KaoLei_TiaoJian(?, ?)");

} // namespace

TEST_F(ExamServerTest, OnlyAnExamAdministratorRunsACondition)
{
    ASSERT_TRUE(addBank({{1, 3}}));
    test::TempAccounts accounts;
    const QString plain = accounts.add(test::kExamAdminPassword, 9); // level 9, but no exam administrator
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(CountKaoShiQuestions(paperCondition()), 3);
    const QString sessions[] = {userSession(plain), test::unknownSession(), QString()};
    for (const QString& session : sessions) {
        setRemoteSession(session);
        EXPECT_EQ(CountKaoShiQuestions(paperCondition()), -1);
    }
    // Refused callers get the failure text, not the condition's message.
    EXPECT_EQ(notes.texts(), QStringList(3, app().CuoWuXinXi));
}

TEST_F(ExamServerTest, AConditionIsAtMost4000Characters)
{
    ASSERT_TRUE(addBank({{1, 3}}));
    const QString condition = paperCondition();
    EXPECT_EQ(CountKaoShiQuestions(condition + QString(4000 - condition.size(), QLatin1Char(' '))), 3);
    EXPECT_EQ(CountKaoShiQuestions(condition + QString(4001 - condition.size(), QLatin1Char(' '))), -1);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("条件串有错误，服务器不能执行：\n条件串为空或超过4000个字符")});
}

TEST_F(ExamServerTest, AConditionRunsOnlyUnderATimeOutThatStopsIt)
{
    // Rows for the condition to run over: on an empty bank it would never sleep.
    ASSERT_TRUE(addBank({{1, 3}}));
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    const QVariantList slow{remoteSession(), QStringLiteral("pg_sleep(20) IS NULL")};
    // No time-out (or one above 60 s): refused before the condition runs.
    for (const char* timeout : {"0", "61s"}) {
        SCOPED_TRACE(timeout);
        ASSERT_TRUE(db::scalar(conn, QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                               {QString::fromLatin1(timeout)}));
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(db::scalar(conn, kCount, slow).has_value());
        EXPECT_LT(timer.elapsed(), 2000);
    }
    // The connection's own time-out stops a condition that runs on.
    ASSERT_TRUE(db::scalar(conn, QStringLiteral("SELECT set_config('statement_timeout', '1s', false)")));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(db::scalar(conn, kCount, slow).has_value());
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(conn.lastError().contains(QStringLiteral("statement timeout")) || conn.lastError().contains(QStringLiteral("canceling")))
        << conn.lastError().toStdString();
}

TEST_F(ExamServerTest, AConditionLeavesNothingInTheCallersSession)
{
    ASSERT_TRUE(addBank({{1, 3}}));
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    const QString state = QStringLiteral("SELECT concat_ws('|', current_setting('search_path'), current_setting('work_mem'),"
                                         " current_setting('statement_timeout'), current_setting('transaction_read_only'),"
                                         " (SELECT count(*) FROM pg_largeobject_metadata))");
    const auto before = db::scalar(conn, state);
    ASSERT_TRUE(before.has_value());
    const QString conditions[] = {
        paperCondition() + QStringLiteral(" AND set_config('search_path', 'pg_catalog', false) IS NOT NULL"),
        paperCondition() + QStringLiteral(" AND set_config('work_mem', '64kB', false) IS NOT NULL"),
        paperCondition() + QStringLiteral(" AND set_config('statement_timeout', '0', false) IS NOT NULL"),
        paperCondition() + QStringLiteral(" AND lo_create(0) > 0"),
    };
    for (const QString& condition : conditions) {
        SCOPED_TRACE(condition.toStdString());
        const auto n = db::scalar(conn, kCount, {remoteSession(), condition});
        // Counted (3) or refused by the read-only transaction: either way nothing stays.
        if (n) {
            EXPECT_EQ(n->toInt(), 3);
        }
        EXPECT_EQ(db::scalar(conn, state), before);
    }
}
