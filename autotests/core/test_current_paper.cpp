/*
 * These tests load a paper from 试卷库 into the global current-paper record, build the list of
 * papers, and store the user's choice and used minutes in 用户表. Loading also sets the paper ID in
 * the global user record, so both records have to change together or stay as they were. The main
 * distinction is between an ID that is not found, which clears the current paper, and a failed
 * read, which keeps it.
 */
#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/LocalDatabase.h"
#include "core/MekMain.h"
#include "core/MekUser.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

// The global records outlive a single test, so SetUp resets the user and the current paper before
// it adds its rows.
class CurrentPaperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ChuShiHua_YongHu();
        ChuShiHua_DangQianShiJuan();
        // The 排序 values differ from the order of the IDs, P2 has Null in its other columns and P3
        // has a blank name, so ordering and placeholders can be told apart.
        ASSERT_TRUE(db.exec(QStringLiteral(
            "Insert Into 试卷库 (排序, 编号, 名称, 用户号, 总题数, 修改否, 信誉度, 新建日期) Values "
            "(2, 'P1', '卷一', 'u1', 12, 1, 9, '2012-08-23 14:05:09'), (1, 'P2', Null, Null, Null, Null, Null, Null), "
            "(3, 'P3', ' ', Null, 7, 0, 0, Null)")));
    }
    test::TempLocalDb db;
};

TEST_F(CurrentPaperTest, LoadsTheRow)
{
    // Blanks around the ID are trimmed before the search.
    ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("  P1 ")));
    const PaperInfo& p = app().DangQianShiJuan;
    EXPECT_EQ(p.名称, QStringLiteral("卷一"));
    EXPECT_EQ(p.总题数, 12);
    EXPECT_TRUE(p.修改否);
    EXPECT_EQ(p.信誉度, 9);
    EXPECT_EQ(p.新建日期, QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9)));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));

    // Null columns keep the reset values.
    ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("P2")));
    EXPECT_TRUE(app().DangQianShiJuan.名称.isEmpty());
    EXPECT_EQ(app().DangQianShiJuan.总题数, 0);
    EXPECT_FALSE(app().DangQianShiJuan.修改否);
}

TEST_F(CurrentPaperTest, BlankOrUnknownIdClearsTheCurrentPaper)
{
    // P1 is loaded again in each round so that there is something to clear. Both IDs return false
    // and also empty the user's paper ID.
    for (const char* id : {"   ", "none"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("P1")));
        EXPECT_FALSE(DuRu_DangQianShiJuan(QString::fromUtf8(id)));
        EXPECT_TRUE(app().DangQianShiJuan.编号.isEmpty());
        EXPECT_TRUE(app().DangQianShiJuan.名称.isEmpty());
        EXPECT_TRUE(app().MyUserInfo.试卷号.isEmpty());
    }
}

TEST_F(CurrentPaperTest, ReadFailureKeepsTheCurrentPaper)
{
    ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("P1")));
    // The row P3 exists, but the value 300 makes reading it fail. P1 must then remain in both
    // records, with no half-filled paper left behind.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 试卷库 Set 虚拟金 = 300 Where 编号 = 'P3'")));
    EXPECT_FALSE(DuRu_DangQianShiJuan(QStringLiteral("P3")));
    EXPECT_EQ(app().DangQianShiJuan.编号, QStringLiteral("P1"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    // So does a count holding text or a value past the int32 range.
    for (const char* bad : {"总题数 = 'abc'", "排序 = 99999999999", "图片题数 = -3000000000"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(db.exec(QStringLiteral("Update 试卷库 Set 虚拟金 = 0, %1 Where 编号 = 'P2'").arg(QString::fromUtf8(bad))));
        EXPECT_FALSE(DuRu_DangQianShiJuan(QStringLiteral("P2")));
        EXPECT_EQ(app().DangQianShiJuan.编号, QStringLiteral("P1"));
    }

    // A database that cannot be opened counts as a failed read, not as an unknown paper, so the
    // name of P1 stays.
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_FALSE(DuRu_DangQianShiJuan(QStringLiteral("P2")));
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("卷一"));
}

TEST_F(CurrentPaperTest, PaperList)
{
    EXPECT_EQ(DuRu_ShiJuanLieBiao(), 3);
    const AppState& s = app();
    EXPECT_EQ(s.ShiJuanGeShu, 3);
    // Index 0 of each list is a placeholder, so the papers start at 1 and three papers give four
    // entries. They follow 排序: P2 has 1, P1 has 2 and P3 has 3. The same index in the three lists
    // means the same paper.
    EXPECT_EQ(s.ShiJuanLieBiao_BianHao, (QStringList{"", "P2", "P1", "P3"}));
    // A Null name and a blank one both show as dashes, and a Null question count below reads as 0.
    EXPECT_EQ(s.ShiJuanLieBiao_MingCheng,
              (QStringList{QStringLiteral("\u3000 \u3000 \u3000 \u3000 \u3000 \u3000 "), "------", QStringLiteral("卷一"), "------"}));
    EXPECT_EQ(s.ShiJuanLieBiao_ZongTiShu, (QList<qint32>{0, 0, 12, 7}));

    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 试卷库")));
    EXPECT_EQ(DuRu_ShiJuanLieBiao(), 0);
    // The placeholder stays even when there are no papers, so index 0 can still be read.
    EXPECT_EQ(s.ShiJuanLieBiao_BianHao.size(), 1);
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_EQ(DuRu_ShiJuanLieBiao(), 0);
    EXPECT_EQ(s.ShiJuanLieBiao_ZongTiShu, (QList<qint32>{0}));
}

TEST_F(CurrentPaperTest, StoredChoiceAndUsedMinutes)
{
    // A column name cannot be bound as a parameter, so it is put into the text, while the user ID
    // is bound.
    const auto column = [&](const char* name) {
        return db.scalar(QStringLiteral("Select %1 From 用户表 Where 用户号 = ?").arg(QString::fromUtf8(name)),
                         {kStandaloneUser});
    };
    EXPECT_TRUE(SheZhi_DangQianShiJuan(db.path(), app().ShuJuKuMiMa, kStandaloneUser, QStringLiteral("P2")));
    EXPECT_EQ(column("试卷号").toString(), QStringLiteral("P2"));
    EXPECT_TRUE(app().MyUserInfo.试卷号.isEmpty()); // nothing changes in memory
    // An unknown user gives false, and the next check shows that no row was added for him.
    EXPECT_FALSE(SheZhi_DangQianShiJuan(db.path(), app().ShuJuKuMiMa, QStringLiteral("nobody"), QStringLiteral("P2")));
    EXPECT_FALSE(db.scalar(QStringLiteral("Select 1 From 用户表 Where 用户号 = 'nobody'")).isValid());

    EXPECT_TRUE(GengXin_YiYongFenZhong(17));
    EXPECT_EQ(column("已用分钟").toInt(), 17);
    app().MyUserInfo.用户号 = QStringLiteral("nobody");
    // Here an update that matches no user still succeeds; only a database that cannot be opened
    // gives false.
    EXPECT_TRUE(GengXin_YiYongFenZhong(3));
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_FALSE(GengXin_YiYongFenZhong(3));
}
