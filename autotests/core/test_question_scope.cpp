// The study scope and order: which rows a study covers and in which order.
#include "core/AppState.h"
#include "core/QuestionScope.h"
#include "support/TempLocalDb.h"
#include "core/StatementRunners.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// The user's scope lives in app(), which all tests of the process share. It is reset before and
// after each test so that no scope leaks into another.
struct ScopeTest : ::testing::Test {
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
    static void setUser(const QString& paper, const QString& nanDu, const QString& jieDuan, const QString& leiBie)
    {
        auto& u = app().MyUserInfo;
        u.试卷号 = paper;
        u.难度 = nanDu;
        u.阶段 = jieDuan;
        u.类别 = leiBie;
    }
};

} // namespace

TEST_F(ScopeTest, PaperAloneDecidesWhateverTheCodes)
{
    // The paper number is trimmed and bound as a value. Once it is not blank, the three codes play
    // no part.
    setUser(QStringLiteral("  P001 "), QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("03"));
    const SqlCondition c = XueXi_TiaoJian();
    EXPECT_EQ(c.text, QStringLiteral(" 试卷号 = ?"));
    EXPECT_EQ(c.values, QVariantList{QStringLiteral("P001")});
    const SqlCondition w = XueXi_Where();
    // The double blank is the condition's own leading blank after the one that follows the
    // bracket.
    EXPECT_EQ(w.text, QStringLiteral(" Where (  试卷号 = ? ) "));
    EXPECT_EQ(w.values, c.values);
}

TEST_F(ScopeTest, CodePartsInFixedOrderWithPrefixValues)
{
    struct Case { QString paper, nanDu, jieDuan, leiBie, text; QVariantList values; };
    // Each code adds two values, its length and itself: 05 gives 2 and "05", which compares the
    // first two characters of the column. Codes are trimmed before they are measured, so " 1 " has
    // length 1, and a blank one adds no part.
    const Case cases[] = {
        {"", "2", "", "05", "substr(难度, 1, ?) = ? And substr(类别, 1, ?) = ?", {1, "2", 2, "05"}},
        {" ", " 1 ", "01", "", "substr(难度, 1, ?) = ? And substr(阶段, 1, ?) = ?", {1, "1", 2, "01"}},
        {"", "", " ", "7", "substr(类别, 1, ?) = ?", {1, "7"}},
        {"", "3", "4", "5", "substr(难度, 1, ?) = ? And substr(阶段, 1, ?) = ? And substr(类别, 1, ?) = ?", {1, "3", 1, "4", 1, "5"}},
        {"", "", "", "", "", {}},
    };
    for (const Case& k : cases) {
        setUser(k.paper, k.nanDu, k.jieDuan, k.leiBie);
        const SqlCondition c = XueXi_TiaoJian();
        EXPECT_EQ(c.text, k.text) << k.text.toStdString();
        EXPECT_EQ(c.values, k.values) << k.text.toStdString();
        const SqlCondition w = XueXi_Where();
        // An empty condition gives no Where at all, since empty brackets would be a syntax error.
        EXPECT_EQ(w.text, k.text.isEmpty() ? QString() : " Where ( " + k.text + " ) ");
        EXPECT_EQ(w.values, k.values);
    }
}

TEST_F(ScopeTest, CodeConditionIgnoresThePaper)
{
    // XueXi_DaiMaTiaoJian gives the code part even with a paper set, where XueXi_TiaoJian would
    // give the paper alone.
    setUser(QStringLiteral("P1"), QStringLiteral("2"), QString(), QString());
    EXPECT_EQ(XueXi_DaiMaTiaoJian().text, QStringLiteral("substr(难度, 1, ?) = ?"));
}

TEST(StudyOrder, WordsDigitsAndUnknownModes)
{
    // A mode is either a word or its digit, compared exactly: 难点 with a trailing blank is unknown.
    // Unknown modes give an empty text, so the statement still runs, just unordered.
    const std::pair<QString, QString> cases[] = {
        {"顺序", " Order by 试卷号, 排序, 发表号 "},
        {"1", " Order by 试卷号, 排序, 发表号 "},
        {"难点", " Order by 答对数, 答题数 Desc, 试卷号 Desc, 排序 "},
        {"3", " Order by 答对数, 答题数 Desc, 试卷号 Desc, 排序 "},
        {"随机", " Order by 随机数 Asc "},
        {"6", " Order by 随机数 Asc "},
        {"题型", " Order by 性质, 排序 "},
        {"陌生", " Order by 答题数, 答对数 "},
        {"5", " Order by 发表号 Asc "},
        {"----", ""},
        {"0", ""},
        {"难点 ", ""},
        {"", ""},
    };
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(XueXi_OrderBy(mode), expected) << mode.toStdString();
}

// Every order clause and scope runs on the real local schema.
TEST_F(ScopeTest, StatementsRunOnTheLocalDatabase)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    // Q1 and Q3 match difficulty 2 and category 05 by prefix, through 21 and 0501. Q2 has the
    // right category but difficulty 3, so the scope below holds two rows.
    ASSERT_TRUE(db.exec("INSERT INTO 总题库 (发表号, 试卷号, 难度, 阶段, 类别) VALUES ('Q1','P1','21','01','05'),"
                        "('Q2','P1','3','01','05'),('Q3','P2','2','02','0501')"));
    setUser(QString(), QStringLiteral("2"), QString(), QStringLiteral("05"));
    // Runs all seven modes, because a misspelt column in an order clause would only fail when the
    // statement is executed.
    for (const QString mode : {"1", "2", "3", "4", "5", "6", "7"}) {
        const SqlCondition w = XueXi_Where();
        const QString sql = "Select" + studyColumnList() + " From 总题库 " + w.text + " " + XueXi_OrderBy(mode);
        EXPECT_EQ(JiLuShu(sql, w.values), 2) << mode.toStdString();
    }
    // A code is a prefix, never a pattern: '_' and '%' match only themselves.
    setUser(QString(), QStringLiteral("_"), QString(), QStringLiteral("0%"));
    const SqlCondition p = XueXi_Where();
    EXPECT_EQ(JiLuShu("Select 发表号 From 总题库 " + p.text, p.values), 0);
    setUser(QStringLiteral("P1"), QString(), QString(), QString());
    // The same table by paper alone: Q1 and Q2 belong to P1, whatever their codes.
    const SqlCondition w = XueXi_Where();
    EXPECT_EQ(JiLuShu("Select 发表号 From 总题库 " + w.text, w.values), 2);
}
