// Reading numbers and dates out of the paper editor's fields: the leading number with
// full-width digits, halves to even, the column limits, Go's clamping, how a stored
// row is shown (Null defaults) and what the fields store.
#include "papers/PaperFields.h"
#include "papers/PaperValues.h"
#include "platform/db/Queries.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::papers;

// Pins how the editor's texts become stored values and how stored rows become texts. The first
// tests call the number parsers alone; the later ones move a whole set of fields, addressed by the
// col constants, through shownTexts() on the way to the editor and storedValues() on the way back.
// Storing is all or nothing: one field that does not convert leaves no values at all. New papers
// take their date as an argument, so the results do not depend on the day of the run.
TEST(PaperValues, WholeNumbersFromTypedText)
{
    struct Case { const char* typed; std::optional<qint32> whole; std::optional<quint8> byte; };
    // Text without a leading number reads as 0, but a number out of range gives no value. The byte
    // limit applies after rounding: 255.4 becomes 255 and fits, 255.5 becomes 256 and does not.
    // The lowest value is written as a subtraction because 2147483648 does not fit an int literal
    // before the minus is applied.
    const Case cases[] = {
        {"12.5", 12, 12},          {"13.5", 14, 14},         {"abc", 0, 0},
        {"7x", 7, 7},              {"１２", 12, 12},         {" 3 ", 3, 3},
        {"", 0, 0},                {"-2.5", -2, std::nullopt}, {"255.4", 255, 255},
        {"255.5", 256, std::nullopt}, {"99999999999", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, std::nullopt}, {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", -2147483647 - 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(wholeNumber(typed), c.whole) << c.typed;
        EXPECT_EQ(byteNumber(typed), c.byte) << c.typed;
    }
}

TEST(PaperValues, GoClampsToThePapers)
{
    struct Case { const char* typed; int count; int position; };
    // The result lies between 1 and the count, and is 1 when there are no papers. Halves go to
    // even here too, so 2.5 gives 2 and 3.5 gives 4. A number that wholeNumber() refuses as too
    // large still goes to the last paper.
    const Case cases[] = {
        {"", 5, 1},   {"   ", 5, 1}, {"abc", 5, 1},  {"0", 5, 1},    {"-3", 5, 1},   {"３", 5, 3},
        {"2.5", 5, 2}, {"3.5", 5, 4}, {"4x", 5, 4},   {"99", 5, 5},   {"99999999999", 5, 5}, {"2", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(goPosition(QString::fromUtf8(c.typed), c.count), c.position) << c.typed;
}

class PaperFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    // The column list comes from paperColumnList(), so the row's positions fit what shownTexts()
    // expects. EXPECT does not stop the function, hence the fallback for a row that was not found.
    PaperTexts shownRow(const QString& id)
    {
        const auto row = db::firstRow(app().CnnLocal,
                                      QStringLiteral("Select ") + paperColumnList() + QStringLiteral(" From 试卷库 Where 编号 = ?"),
                                      {id});
        EXPECT_TRUE(row.has_value());
        return row ? shownTexts(*row) : PaperTexts{};
    }
    test::TempLocalDb db;
};

TEST_F(PaperFieldsTest, NullColumnsShowTheirDefaultsAndStoreThem)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 排序, 总题数, 信誉度, 修改否, 审核日期, 新建日期, 修改日期, 名称, 备注) "
                                       "Values ('P1', Null, Null, Null, Null, Null, '', '2012-3-4', Null, '  说明  ')")));
    const PaperTexts t = shownRow(QStringLiteral("P1"));
    EXPECT_EQ(t[col::排序], QStringLiteral("0"));
    EXPECT_EQ(t[col::总题数], QStringLiteral("0"));
    EXPECT_EQ(t[col::信誉度], QStringLiteral("1"));
    EXPECT_EQ(t[col::修改否], QStringLiteral("0"));
    EXPECT_EQ(t[col::审核日期], QStringLiteral("2010-01-01"));
    // An empty text counts as a missing date just as Null does.
    EXPECT_EQ(t[col::新建日期], QStringLiteral("2010-01-01"));
    EXPECT_EQ(t[col::修改日期], QStringLiteral("2012-03-04"));
    EXPECT_EQ(t[col::名称], QString());
    EXPECT_EQ(t[col::备注], QStringLiteral("说明")); // shown trimmed

    // The shown texts go straight back into storing, so saving an untouched paper replaces its
    // Nulls with the defaults.
    const auto values = storedValues(t);
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), kPaperFieldCount);
    EXPECT_EQ(values->at(col::排序), QVariant(0));
    EXPECT_EQ(values->at(col::信誉度), QVariant(1));
    EXPECT_EQ(values->at(col::修改否), QVariant(0));
    EXPECT_EQ(values->at(col::审核日期), QVariant(QStringLiteral("2010-01-01")));
    EXPECT_EQ(values->at(col::修改日期), QVariant(QStringLiteral("2012-03-04")));
}

TEST_F(PaperFieldsTest, StoredFormsOfTheFields)
{
    PaperTexts t = newPaperTexts(UserInfo{}, QStringLiteral("P1"), 3, QDate(2012, 8, 23));
    t[col::名称] = QStringLiteral("  名称五个字  ");
    t[col::备注] = QStringLiteral("  照打  ");
    // The field is stored as 0 or 1, so 2 is expected to come out as 1.
    t[col::修改否] = QStringLiteral("2");
    t[col::审核日期] = QStringLiteral("2000-1-1"); // the window's own unpadded form
    const auto values = storedValues(t);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->at(col::排序), QVariant(3));
    EXPECT_EQ(values->at(col::名称), QVariant(QStringLiteral("名称五个字")));
    // 备注 keeps its outer blanks when stored, whereas 名称 loses them.
    EXPECT_EQ(values->at(col::备注), QVariant(QStringLiteral("  照打  ")));
    EXPECT_EQ(values->at(col::修改否), QVariant(1));
    EXPECT_EQ(values->at(col::审核日期), QVariant(QStringLiteral("2000-01-01")));
    EXPECT_EQ(values->at(col::新建日期), QVariant(QStringLiteral("2012-08-23")));

    // Any field that does not convert fails the whole store.
    const std::pair<int, const char*> bad[] = {{col::排序, "99999999999"}, {col::信誉度, "256"}, {col::虚拟金, "-1"},
                                               {col::审核日期, "2010-02-30"}, {col::新建日期, "明天"}};
    // Each copy differs from the accepted set t in one field, so the failure is due to that field:
    // 256 exceeds a byte, and 30 February is not a date.
    for (const auto& [field, text] : bad) {
        PaperTexts broken = t;
        broken[field] = QString::fromUtf8(text);
        EXPECT_FALSE(storedValues(broken).has_value()) << text;
    }
}

TEST(PaperFields, NewPaperDefaults)
{
    UserInfo user;
    user.用户号 = QStringLiteral("张三");
    user.位置 = QStringLiteral(" 11 ");
    user.难度 = QStringLiteral("3");
    // The paper takes the user's level up to a limit of 6: 9 gives 6, while 3 stays 3.
    for (const auto& [level, paperLevel] : {std::pair{9, "6"}, std::pair{6, "6"}, std::pair{3, "3"}, std::pair{0, "0"}}) {
        user.信誉度 = static_cast<quint8>(level);
        const PaperTexts t = newPaperTexts(user, QStringLiteral("张三K128NE01"), 4, QDate(2012, 8, 23));
        EXPECT_EQ(t[col::信誉度], QString::fromUtf8(paperLevel)) << level;
        EXPECT_EQ(t[col::排序], QStringLiteral("4"));
        EXPECT_EQ(t[col::编号], QStringLiteral("张三K128NE01"));
        EXPECT_EQ(t[col::用户号], QStringLiteral("张三"));
        EXPECT_EQ(t[col::位置], QStringLiteral("11"));
        EXPECT_EQ(t[col::难度], QStringLiteral("3"));
        EXPECT_EQ(t[col::审核日期], QStringLiteral("2000-1-1"));
        EXPECT_EQ(t[col::新建日期], QStringLiteral("2012-08-23"));
        EXPECT_EQ(t[col::修改日期], QStringLiteral("2012-08-23"));
        EXPECT_EQ(t[col::总题数], QStringLiteral("0"));
        EXPECT_EQ(t[col::修改否], QStringLiteral("0"));
        EXPECT_EQ(t[col::名称], QString());
    }
}
