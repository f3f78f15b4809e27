// The paper-wide operations without the window: who is offered and who may use them,
// the normalising update, and the hand-over report in its exact form.
#include "core/AppState.h"
#include "papers/PaperOperations.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::papers;

namespace {
// Checks the rules behind the paper-wide operations through plain function calls. The permission
// tests pass users built by user() to the predicates, the report test fills a result record by
// hand and compares the whole text, and the last test runs the update on a temporary database.
// Being offered an operation and being allowed to perform it are separate questions, so either can
// be true without the other.
UserInfo user(const char* id, int level)
{
    UserInfo u;
    u.用户号 = QString::fromUtf8(id);
    u.信誉度 = static_cast<quint8>(level);
    return u;
}
} // namespace

TEST(PaperOperations, NormaliseIsOfferedToMekAndFromLevelEightAndActsFromSix)
{
    struct Case { const char* id; int level; bool offered; bool acts; };
    // Mek at level 5 is offered the operation but may not act, while Zol at 7 may act but is not
    // offered it. The ID is compared with its case: mek at 5 gets neither.
    const Case cases[] = {
        {"Mek", 0, true, false}, {"Mek", 5, true, false}, {"Mek", 6, true, true}, {"Zol", 7, false, true},
        {"Zol", 8, true, true},  {"张三", 8, true, true},  {"张三", 9, true, true}, {"张三", 7, false, true},
        {"mek", 5, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayOfferNormalise(user(c.id, c.level)), c.offered) << c.id << c.level;
        EXPECT_EQ(mayNormalise(user(c.id, c.level)), c.acts) << c.id << c.level;
    }
}

TEST(PaperOperations, HandOverIsOfferedToARegisteredUserWhileTheStandaloneUserOwnsSomething)
{
    // The standalone user is refused even at level 9 with three of each. For another user one
    // count above 0 is enough.
    EXPECT_FALSE(mayOfferHandOver(user("单机用户", 9), 3, 3));
    EXPECT_FALSE(mayOfferHandOver(user("张三", 1), 0, 0));
    EXPECT_FALSE(mayOfferHandOver(user("张三", 1), -1, -1)); // counts failed
    EXPECT_TRUE(mayOfferHandOver(user("张三", 1), 1, 0));
    EXPECT_TRUE(mayOfferHandOver(user("张三", 1), 0, 1));
}

TEST(PaperOperations, HandOverReport)
{
    GuiShuJieGuo done;
    done.committed = true;
    done.shiJuanYongHu = true;
    done.shiJuanBianHao = 2;
    done.shiTiYongHu = true;
    done.shiTiShiJuanHao = 7;
    done.shiTiFaBiaoHao = 7;
    EXPECT_EQ(handOverReport(2, 9, done),
              QStringLiteral("单机用户的试卷数为：2 套；　　试题数为：9 道\n\n改变试卷权属：2 -- True ；　改变试题权属：7 -- True"));
    // Rolled back: the steps that ran before the failure changed nothing either.
    GuiShuJieGuo failed = done;
    failed.committed = false;
    // The record still holds 2 and 7, but without the commit they are reported as -1 and False.
    // The totals in the first line stay.
    EXPECT_EQ(handOverReport(2, 9, failed),
              QStringLiteral("单机用户的试卷数为：2 套；　　试题数为：9 道\n\n改变试卷权属：-1 -- False ；　改变试题权属：-1 -- False"));
}

TEST(PaperOperations, NormaliseSetsOneColumnOfThePapersQuestions)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 位置, 阶段, 类别, 性质, 难度) Values "
                                       "('A1', 'A', '1', '1', '1', '1', '1'), ('A2', 'A', '2', '2', '2', '2', '2'), "
                                       "('B1', 'B', '1', '1', '1', '1', '1')")));
    const char* const columns[] = {"位置", "阶段", "类别", "性质", "难度"};
    // Column numbers start at 1, the array at 0. For k = 1 the code 91 goes into A1 and A2, and B1
    // keeps its 1, which gives "91,91,1".
    for (int k = 1; k <= kNormaliseCount; ++k) {
        EXPECT_EQ(normaliseColumn(k), QString::fromUtf8(columns[k - 1]));
        EXPECT_EQ(normaliseQuestions(k, QStringLiteral("9%1").arg(k), QStringLiteral("A")), 2);
        const QString sql = QStringLiteral("Select Group_Concat(%1, ',') From (Select %1 From 总题库 Order By 发表号)")
                                .arg(normaliseColumn(k));
        EXPECT_EQ(db.scalar(sql).toString(), QStringLiteral("9%1,9%1,1").arg(k));
    }
    EXPECT_EQ(normaliseQuestions(3, QString(), QStringLiteral("A")), 2); // an empty code empties the column
    EXPECT_EQ(db.scalar(QStringLiteral("Select 类别 From 总题库 Where 发表号 = 'A1'")).toString(), QString());
    // Numbers outside 1 to 5 give -1, which cannot be mistaken for a count of changed rows.
    EXPECT_EQ(normaliseQuestions(0, QStringLiteral("x"), QStringLiteral("A")), -1);
    EXPECT_EQ(normaliseQuestions(6, QStringLiteral("x"), QStringLiteral("A")), -1);
}
