/*
 * These tests change the answered and right counts of questions in 总题库 through the core functions
 * and read them back with plain SQL. The first test steps single rows through answers, given by
 * file path and on an already open connection, and through the difficulty mark. The second resets
 * many rows at once, with and without a condition. Both rest on a temporary local database that
 * must be ready before any call that goes through app().
 */
#include "core/AnswerCounters.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbConnection.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

class AnswerCountersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    void setCounters(const QVariant& answered, const QVariant& right)
    {
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Or Replace Into 总题库 (发表号, 答题数, 答对数) Values ('q1', ?, ?)"),
                            {answered, right}));
    }
    // A Null shows as N; without IfNull one Null operand would make the whole || result Null.
    QString counters()
    {
        return db.scalar(QStringLiteral("Select IfNull(答题数, 'N')||'/'||IfNull(答对数, 'N') From 总题库 Where 发表号 = 'q1'"))
            .toString();
    }
    bool answer(bool right, const QString& id = QStringLiteral("q1"))
    {
        return ZengJia_DaTiShu(app().ShuJuKuWenJian, app().ShuJuKuMiMa, QStringLiteral("总题库"), id, right);
    }
    test::TempLocalDb db;
};

TEST_F(AnswerCountersTest, AnswersAndDifficultyMark)
{
    const QVariant null{QMetaType::fromType<int>()};
    struct Case {
        QVariant answered, right;
        bool correct;
        const char* after;
    };
    // A Null counter counts as 0, so Null/2 with a wrong answer becomes 1/2; the right count is
    // not held below the answered one.
    const Case cases[] = {
        {3, 1, true, "4/2"}, {3, 1, false, "4/1"}, {null, null, true, "1/1"}, {null, 2, false, "1/2"},
    };
    db::DbConnection held(app().CnnLocal); // a screen's connection, kept open between answers
    ASSERT_TRUE(held.open());
    for (const Case& c : cases) {
        // Both overloads must give the same result, so the counters are set again before each
        // call.
        for (bool onHeld : {false, true}) {
            setCounters(c.answered, c.right);
            EXPECT_TRUE(onHeld ? ZengJia_DaTiShu(held, QStringLiteral("总题库"), QStringLiteral("q1"), c.correct)
                               : answer(c.correct));
            EXPECT_EQ(counters(), QString::fromUtf8(c.after)) << onHeld;
        }
    }
    EXPECT_FALSE(ZengJia_DaTiShu(held, QStringLiteral("总题库"), QStringLiteral("none"), true));

    setCounters(40, 38);
    // The mark replaces the history instead of adding to it: 40/38 becomes 5/0, and the next right
    // answer gives 6/1.
    EXPECT_TRUE(JiaRu_NanDian(QStringLiteral("q1")));
    EXPECT_EQ(counters(), QStringLiteral("5/0"));
    EXPECT_TRUE(answer(true));
    EXPECT_EQ(counters(), QStringLiteral("6/1"));

    EXPECT_FALSE(answer(true, QStringLiteral("none")));
    // Unlike an answer, marking an unknown question still reports success.
    EXPECT_TRUE(JiaRu_NanDian(QStringLiteral("none")));
    EXPECT_EQ(counters(), QStringLiteral("6/1"));
    EXPECT_FALSE(ZengJia_DaTiShu(QStringLiteral("/nonexistent/x.mdb"), {}, QStringLiteral("总题库"),
                                 QStringLiteral("q1"), true));
}

TEST_F(AnswerCountersTest, ResetOfAllCounters)
{
    EXPECT_FALSE(QingLing_DaTiShu(QStringLiteral("总题库"))); // empty bank
    // Odd i go to P1 and even i to P0. 答题数 starts at 1 or more, so the 500 zero rows counted below
    // can only come from the P1 reset.
    ASSERT_TRUE(db.exec(QStringLiteral(
        "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 1000) "
        "Insert Into 总题库 (发表号, 试卷号, 答题数, 答对数) Select 'q' || i, 'P' || (i % 2), i, i / 2 From n")));
    EXPECT_FALSE(QingLing_DaTiShu(QStringLiteral("总题库"), QStringLiteral("试卷号 = ?"), {QStringLiteral("none")}));
    EXPECT_TRUE(QingLing_DaTiShu(QStringLiteral("总题库"), QStringLiteral("试卷号 = ?"), {QStringLiteral("P1")}));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库 Where 答题数 = 0 And 答对数 = 0")).toInt(), 500);
    // A blank condition means the whole table, so the P0 rows are cleared too.
    EXPECT_TRUE(QingLing_DaTiShu(QStringLiteral("总题库"), QStringLiteral(" ")));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Sum(答题数) + Sum(答对数) From 总题库")).toInt(), 0);
}
