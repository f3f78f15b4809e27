// Fresh random keys for a scope of questions.
#include "support/TempLocalDb.h"
#include "core/RandomKeys.h"

#include <gtest/gtest.h>

// Checks that ChongZhi_SuiJiShu renews the keys of the rows in scope and returns how many it
// changed.
TEST(RandomKeys, RenewsTheScopeOnlyWithKeysInUnitRange)
{
    vx::test::TempLocalDb db(false);
    ASSERT_TRUE(db.ok());
    // Makes 150 questions in paper A and 50 in B, all with key 5, which lies outside the range of
    // a fresh key.
    ASSERT_TRUE(db.exec(QStringLiteral(
        "With Recursive n(i) As (Select 0 Union All Select i + 1 From n Where i < 199) "
        "Insert Into 总题库 (发表号, 试卷号, 随机数) Select 'Q' || i, Case When i < 150 Then 'A' Else 'B' End, 5 From n")));
    EXPECT_EQ(vx::ChongZhi_SuiJiShu(QStringLiteral(" Where (  试卷号 = ? ) "), {QStringLiteral("A")}), 150);
    // Exactly 150 in range means that paper B still has its 5s.
    EXPECT_EQ(db.scalar(QStringLiteral("Select count(*) From 总题库 Where 随机数 >= 0 And 随机数 < 1")).toInt(), 150);
    // Leaves room for a few chance repeats while ruling out one key for all.
    EXPECT_GT(db.scalar(QStringLiteral("Select count(distinct 随机数) From 总题库 Where 试卷号 = 'A'")).toInt(), 140);
    EXPECT_EQ(vx::ChongZhi_SuiJiShu(QString()), 200);
    EXPECT_EQ(vx::ChongZhi_SuiJiShu(QStringLiteral(" Where ( 试卷号 = ? ) "), {QStringLiteral("none")}), 0);
    // A failed statement gives -1, apart from the 0 of an empty scope.
    EXPECT_EQ(vx::ChongZhi_SuiJiShu(QStringLiteral(" Where ( 没有此列 = 1 ) ")), -1);
}
