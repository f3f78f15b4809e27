/*
 * Checks the lookup lists that loadAllLookupLists copies from the database tables into app(), and
 * the functions that turn a code or name into an index or a code into a name. The tests write rows
 * through the fixture, load, and then compare the lists with the rows. The lists are a snapshot,
 * so rows must be written before the load. Naming a code can also reach the table itself, so a row
 * that was not loaded can still be named. The last test reads the stock data of a fresh database
 * instead.
 */
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
// A database with every lookup table emptied, so each test writes the rows it needs.
class LookupListsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on tables
    // that were not emptied.
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        for (const char* t : {"列位置", "列阶段", "列类别", "列性质", "列难度"})
            ASSERT_TRUE(db.exec(QStringLiteral("Delete From %1").arg(QString::fromUtf8(t))));
    }
    // Code and name are QVariant, not QString, so that a test can store a real Null as well as a
    // text.
    void addRow(const QString& table, const QVariant& code, const QVariant& name, int enabled, int order)
    {
        // A table name cannot be a bound parameter, so it goes into the statement text while the
        // values are bound. The assertion returns only from this helper: after a failed insert the
        // calling test goes on.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into %1 (编号, 名称, 用否, 排序) Values (?, ?, ?, ?)").arg(table),
                            {code, name, enabled, order}));
    }
    test::TempLocalDb db;
    const QString wei = QStringLiteral("列位置");
    const QString nan = QStringLiteral("列难度");
};
} // namespace

TEST_F(LookupListsTest, LoadsEnabledRowsInDisplayOrder)
{
    // Rows go in as 03, 01, 02, so neither insertion order nor a missing sort could pass for 排序
    // order. The disabled 09 has the lowest 排序, 5, and would come first if 用否 were ignored.
    addRow(wei, QStringLiteral("03"), QStringLiteral("丙"), 1, 30);
    addRow(wei, QStringLiteral("01"), QStringLiteral("甲"), 1, 10);
    addRow(wei, QStringLiteral("02"), QStringLiteral("乙"), 1, 20);
    addRow(wei, QStringLiteral("09"), QStringLiteral("停用"), 0, 5);
    // A QVariant that has a type but no value is bound as Null.
    addRow(wei, QStringLiteral("04"), QVariant(QMetaType(QMetaType::QString)), 1, 40);
    loadAllLookupLists();
    const LookupList& l = app().LieWeiZhi;
    EXPECT_EQ(l.codes, QStringList({"01", "02", "03", "04"}));
    EXPECT_EQ(l.names, QStringList({"甲", "乙", "丙", ""}));

    // A disabled row is not in memory, but the table still names it.
    EXPECT_EQ(SuoYin_WeiZhiBianHao(QStringLiteral("09")), -1);
    EXPECT_EQ(MingCheng_WeiZhi(QStringLiteral("09")), QStringLiteral("停用"));
    // A Null name loads empty and is named by one blank; an unknown code by nothing.
    EXPECT_EQ(MingCheng_WeiZhi(QStringLiteral("04")), QStringLiteral(" "));
    EXPECT_EQ(MingCheng_WeiZhi(QStringLiteral("77")), QString());
    EXPECT_EQ(MingCheng_WeiZhi(QStringLiteral("01")), QStringLiteral("甲"));
}

TEST_F(LookupListsTest, IndexLookupsCompareCodesExactlyAndNamesTrimmed)
{
    addRow(wei, QStringLiteral("01"), QStringLiteral("北京"), 1, 10);
    // 0101 begins with 01, so a prefix comparison would confuse the two rows.
    addRow(wei, QStringLiteral("0101"), QStringLiteral("海淀"), 1, 20);
    loadAllLookupLists();
    const struct {
        const char* code;
        int index;
    } byCode[] = {{"01", 0}, {"0101", 1}, {"01 ", -1}, {"1", -1}, {"", -1}};
    // Codes are not trimmed: "01 " is not found. The empty code gives -1 here because the loaded
    // list has no empty entry.
    for (const auto& c : byCode)
        EXPECT_EQ(SuoYin_WeiZhiBianHao(QString::fromUtf8(c.code)), c.index) << c.code;
    const struct {
        const char* name;
        int index;
    } byName[] = {{"北京", 0}, {"  海淀 ", 1}, {"北", -1}, {"", -1}};
    // Blanks around the name are ignored, but part of a name, 北 for 北京, is no match.
    for (const auto& c : byName)
        EXPECT_EQ(SuoYin_WeiZhiMingCheng(QString::fromUtf8(c.name)), c.index) << c.name;
}

TEST_F(LookupListsTest, EmptyOrUnreadableListsHoldOneEmptyEntry)
{
    // Three ways to an empty list: 列难度 has only a disabled row, 列类别 no longer exists, and 列位置 has
    // no rows.
    addRow(nan, QStringLiteral("01"), QStringLiteral("容易"), 0, 10);
    ASSERT_TRUE(db.exec(QStringLiteral("Drop Table 列类别")));
    loadAllLookupLists();
    for (const LookupList* l : {&app().LieNanDu, &app().LieLeiBie, &app().LieWeiZhi}) {
        EXPECT_EQ(l->codes, QStringList({""}));
        EXPECT_EQ(l->names, QStringList({""}));
    }
    // A null QString equals an empty one, so the single placeholder entry is found at index 0
    // rather than -1.
    EXPECT_EQ(SuoYin_NanDuBianHao(QString()), 0);
    EXPECT_EQ(MingCheng_LeiBie(QStringLiteral("01")), QString());
    // An unreadable table counts as 0, the same answer as for a table without rows.
    EXPECT_EQ(JiShu_LieBiao(db.path(), QStringLiteral("列类别"), QString()), 0);
    EXPECT_EQ(JiShu_LieBiao(db.path(), QStringLiteral("用户表"), QString()), 0); // not a list table
}

TEST_F(LookupListsTest, NullCodeStopsTheLoadKeepingEarlierEntries)
{
    // 编号 is the key, but a foreign or damaged file may still hold a Null in it.
    addRow(nan, QStringLiteral("01"), QStringLiteral("容易"), 1, 10);
    // The Null sorts between two good rows, so the result shows whether loading stops there or
    // skips the row.
    addRow(nan, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("无码"), 1, 20);
    addRow(nan, QStringLiteral("03"), QStringLiteral("较难"), 1, 30);
    LookupList list;
    // Three slots for three enabled rows. After the failed load the list still has three, with the
    // last two empty even though 03 is a valid row.
    list.codes = QStringList(3, QString());
    list.names = QStringList(3, QString());
    // False does not mean that the list is unchanged: the entry for 01 is already in it.
    EXPECT_FALSE(DuRu_LieBiao(db.path(), nan, QString(), list));
    EXPECT_EQ(list.codes, QStringList({"01", "", ""}));
    EXPECT_EQ(list.names, QStringList({"容易", "", ""}));
}

TEST_F(LookupListsTest, BaseDataFillsEveryList)
{
    // The fixture's tables were emptied, so the stock rows must come from this second database,
    // which the load below is expected to read.
    test::TempLocalDb base;
    loadAllLookupLists();
    for (const LookupList* l : {&app().LieWeiZhi, &app().LieJieDuan, &app().LieLeiBie, &app().LieNanDu}) {
        EXPECT_GT(l->count(), 1);
        EXPECT_FALSE(l->codes.contains(QString()));
        EXPECT_FALSE(l->names.contains(QString()));
    }
    const LookupList& types = app().LieXingZhi;
    // Fatal, because the at() calls below need all sixteen entries.
    ASSERT_EQ(types.count(), 16);
    // For question types the index equals the code as a number. Sorting codes as text would break
    // this by putting 10 before 2.
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(SuoYin_XingZhiBianHao(QString::number(t)), t);
    EXPECT_EQ(types.names.at(0), QStringLiteral("知识卡片"));
    EXPECT_EQ(types.names.at(1), QStringLiteral("判断题"));
    EXPECT_EQ(types.names.at(14), QStringLiteral("填空题"));
    EXPECT_EQ(types.names.at(15), QStringLiteral("解答题"));
    // Single choice takes the six codes 2 to 7 and multiple choice the six codes 8 to 13.
    for (int t = 2; t <= 7; ++t)
        EXPECT_TRUE(types.names.at(t).startsWith(QStringLiteral("单选题"))) << t;
    for (int t = 8; t <= 13; ++t)
        EXPECT_TRUE(types.names.at(t).startsWith(QStringLiteral("多选题"))) << t;
}
