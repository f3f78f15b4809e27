/*
 * Checks that the counts stored with each paper in 试卷库 are recomputed from the questions in 总题库,
 * for one paper or for all, and that papers and questions are counted per user. Wrong totals are
 * planted first, so a count that was not rewritten shows up. The functions find their database
 * through app().CnnLocal, which the first test finally redirects to a missing file.
 */
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekUser.h"
#include "core/PaperCounts.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
// Joins nine counters into one comparable text. In SQL a Null operand makes the whole result Null,
// so this also shows that no counter was left Null.
const QString kCounts = QStringLiteral(
    "Select 知识题数||','||判断题数||','||单选题数||','||多选题数||','||填空题数||','||解答题数||','||"
    "总题数||','||未审题数||','||图片题数 From 试卷库 Where 编号 = ?");
}

TEST(PaperCountsTest, CountsByTypeReviewAndPicture)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 总题数) Values ('P1', 99), ('P2', 99)")));
    // 发表号, 性质, 信誉度, 图片, 图片2
    ASSERT_TRUE(db.exec(QStringLiteral(
        "Insert Into 总题库 (发表号, 试卷号, 性质, 信誉度, 图片, 图片2, 用户号) Values "
        "('q1', 'P1', '0', 5, Null, Null, '单机用户'), ('q2', 'P1', '1', 4, 'jpg', Null, '单机用户'), "
        "('q3', 'P1', '2', Null, Null, 'gif', Null), ('q4', 'P1', '7', 9, 'jpg', 'gif', Null), "
        "('q5', 'P1', '10', 5, ' ', ' ', Null), ('q6', 'P1', '14', 5, '', Null, Null), "
        "('q7', 'P1', '15', 5, Null, Null, Null), ('q8', 'P1', '16', 5, Null, Null, Null), "
        "('q9', 'P1', Null, 0, Null, Null, Null)")));
    // Types 2 and 7 make two single choice questions, and 10 is the multiple choice one. Type 16
    // and the Null type count only in the total of 9. Three rows have a picture: q4 counts once
    // despite its two, and q5 and q6 with blank or empty types do not count.
    EXPECT_TRUE(TongJi_TiShu(QStringLiteral("P1")));
    EXPECT_EQ(db.scalar(kCounts, {QStringLiteral("P1")}).toString(), QStringLiteral("1,1,2,1,1,1,9,2,3"));
    // A paper without questions, and one without a row.
    EXPECT_TRUE(TongJi_TiShu(QStringLiteral("P2")));
    EXPECT_EQ(db.scalar(kCounts, {QStringLiteral("P2")}).toString(), QStringLiteral("0,0,0,0,0,0,0,0,0"));
    // Updating no row is not a failure.
    EXPECT_TRUE(TongJi_TiShu(QStringLiteral("none")));

    EXPECT_EQ(YongHu_ShiTiShu(kStandaloneUser), 2);
    EXPECT_EQ(YongHu_ShiTiShu(QStringLiteral("nobody")), 0);
    EXPECT_EQ(YongHu_ShiJuanShu(QStringLiteral("nobody")), 0);

    // Must stay last, since the functions cannot reach the test data after it. The user counts
    // then give -1, which tells an unreadable database from a user with nothing.
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_FALSE(TongJi_TiShu(QStringLiteral("P1")));
    EXPECT_FALSE(TongJi_QuanBuShiJuan());
    EXPECT_EQ(YongHu_ShiJuanShu(kStandaloneUser), -1);
    EXPECT_EQ(YongHu_ShiTiShu(kStandaloneUser), -1);
}

TEST(PaperCountsTest, EveryPaper)
{
    test::TempLocalDb db;
    EXPECT_TRUE(TongJi_QuanBuShiJuan()); // empty 试卷库
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 总题数, 用户号) Values ('P1', 9, 'u'), ('P2', 9, 'u')")));
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 性质) Values ('q1', 'P1', '1')")));
    EXPECT_TRUE(TongJi_QuanBuShiJuan());
    // The inner query sorts the papers so that the joined text is P1 then P2: one question and
    // none, in place of the planted 9s.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(总题数) From (Select 总题数 From 试卷库 Order By 编号)")),
              QStringLiteral("1,0"));
    EXPECT_EQ(YongHu_ShiJuanShu(QStringLiteral("u")), 2);
}
