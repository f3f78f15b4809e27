// The study buttons' statement and caption, and the study screen's snapshot of rows.
#include "core/AppState.h"
#include "core/StatementRunners.h"
#include "study/StudyFixture.h"
#include "study/StudyPlan.h"
#include "study/StudyRecordSet.h"
#include "study/StudyStatement.h"
#include "core/QuestionScope.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::addQuestion;
using vx::test::question;

namespace {

// Each test starts with three questions on paper P1 and one on P2. The plan itself lives in app():
// prepareStudy() writes the statement, its values and the caption there, and the tests read them
// back from it.
struct StudyPlanTest : ::testing::Test {
    test::TempLocalDb db{false};

    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Orders differ by order: sequential by paper/排序, difficult by counters.
        auto a = question("Q1", 1);
        // The counters are chosen so that the difficult order, Q2, Q3, Q1, differs from the
        // sequential one.
        a.right = 3, a.answered = 3;
        auto b = question("Q2", 2);
        b.right = 0, b.answered = 5;
        auto c = question("Q3", 3);
        c.right = 1, c.answered = 2;
        // Q4 has the same 排序 as Q1 but another paper, so it shows up in the keys if the scope is
        // not kept to P1.
        auto d = question("Q4", 1);
        d.paper = "P2";
        for (const auto& q : {a, b, c, d})
            ASSERT_TRUE(addQuestion(db, q));
        // The caption takes the paper's name from this row.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('P1', '电工基础')")));
    }

    // Runs the statement that stands in app() at the moment, so prepareStudy() has to come first.
    // A fresh record set is opened on every call and returns the keys in the order of the rows.
    QStringList keys()
    {
        StudyRecordSet rs;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // After a failed open the test goes on and reports the list as well.
        EXPECT_TRUE(rs.open(app().CnnLocal, app().XueXi_Sql, app().XueXi_SqlValues));
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.currentKey();
        return out;
    }
};

} // namespace

TEST_F(StudyPlanTest, SequentialAndDifficultOrdersOnThePaper)
{
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    prepareStudy(StudyOrder::Sequential);
    // Compared blank by blank. The paper's number is not part of the text; it travels in
    // XueXi_SqlValues, and whoever runs the statement has to pass both.
    EXPECT_EQ(app().XueXi_Sql,
              QStringLiteral("Select ") + studyColumnList() + QStringLiteral(" From 总题库  Where (  试卷号 = ? )   Order by 试卷号, 排序, 发表号 "));
    EXPECT_EQ(app().XueXi_SqlValues, QVariantList{QStringLiteral("P1")});
    EXPECT_EQ(app().XueXi_BiaoTi, QStringLiteral("顺序学习  ---  电工基础"));
    EXPECT_EQ(keys(), QStringList({"Q1", "Q2", "Q3"}));
    // The count is taken with the same statement and values, so it must agree with the number of
    // keys.
    EXPECT_EQ(JiLuShu(app().XueXi_Sql, app().XueXi_SqlValues), 3);

    prepareStudy(StudyOrder::DifficultFirst);
    EXPECT_EQ(keys(), QStringList({"Q2", "Q3", "Q1"})); // fewest right first, then most answered
}

TEST_F(StudyPlanTest, RandomOrderRefreshesTheKeysOfTheScopeOnly)
{
    // 2 lies outside the range of the fresh keys, 0 up to but not including 1. A row that still
    // holds 2 afterwards was not touched, and that must be true of Q4, which is on the other
    // paper.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 随机数 = 2")));
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    prepareStudy(StudyOrder::Random);
    EXPECT_TRUE(app().XueXi_Sql.endsWith(QStringLiteral(" Order by 随机数 Asc ")));
    EXPECT_EQ(db.scalar(QStringLiteral("Select count(*) From 总题库 Where 随机数 >= 0 And 随机数 < 1")).toInt(), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("Select 随机数 From 总题库 Where 发表号 = 'Q4'")).toDouble(), 2.0);
    QStringList k = keys();
    // The order itself is random, so just the set of keys can be compared.
    k.sort();
    EXPECT_EQ(k, QStringList({"Q1", "Q2", "Q3"}));
}

TEST_F(StudyPlanTest, CaptionsByCodes)
{
    // codes and names are parallel lists: the name of a code stands at the same index.
    app().LieJieDuan.codes = QStringList{"01", "02"};
    app().LieJieDuan.names = QStringList{"初级", "中级"};
    app().LieLeiBie.codes = QStringList{"0101"};
    app().LieLeiBie.names = QStringList{"电工"};
    struct Case { StudyOrder order; QString stage, category, want; };
    // With both a stage and a category the caption speaks of the stage in general words and names
    // just the category. Blanks around a code are ignored, so " 02 " finds 中级, and a category of
    // one blank counts as none.
    const Case cases[] = {
        {StudyOrder::Sequential, "01", "0101", "顺序学习  ---  按设定的｛学习阶段｝学习 + 专业类别为：[电工]"},
        {StudyOrder::DifficultFirst, " 02 ", "", "难点学习  ---  学习阶段为：[中级]"},
        {StudyOrder::Random, "", " ", "随机学习  ---  综合学习本地数据库中的相关试题"},
        {StudyOrder::Random, "", "0101", "随机学习  ---  专业类别为：[电工]"},
        {StudyOrder::DifficultFirst, "09", "", "难点学习  ---  学习阶段为：[]"}, // a code not in the list
    };
    for (const Case& c : cases) {
        app().MyUserInfo.阶段 = c.stage;
        app().MyUserInfo.类别 = c.category;
        EXPECT_EQ(studyCaption(c.order), c.want);
    }
}

TEST_F(StudyPlanTest, ScopeByCodesFindsPrefixes)
{
    auto q = question("Q9", 1);
    q.paper = "P9";
    // The other rows have the default 类别 0101, so the code 02 finds this row alone, by its first
    // two characters, and 03 finds none.
    q.codes[2] = QStringLiteral("0299");
    ASSERT_TRUE(addQuestion(db, q));
    app().MyUserInfo.类别 = QStringLiteral("02");
    prepareStudy(StudyOrder::Sequential);
    EXPECT_EQ(keys(), QStringList({"Q9"}));
    app().MyUserInfo.类别 = QStringLiteral("03");
    prepareStudy(StudyOrder::Sequential);
    EXPECT_EQ(JiLuShu(app().XueXi_Sql, app().XueXi_SqlValues), 0);
}

TEST_F(StudyPlanTest, RecordSetReadsRowsWhenShownAndFailsClearly)
{
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    prepareStudy(StudyOrder::Sequential);
    StudyRecordSet rs;
    ASSERT_TRUE(rs.open(app().CnnLocal, app().XueXi_Sql, app().XueXi_SqlValues));
    // After open() the set stands on its first row, and positions count from 1.
    EXPECT_EQ(rs.count(), 3);
    EXPECT_EQ(rs.position(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.currentKey(), QStringLiteral("Q3"));
    // The row is read when shown, so counters written meanwhile show.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 答题数 = 9 Where 发表号 = 'Q3'")));
    EXPECT_EQ(rs.readCurrent().text(QStringLiteral("答题数")), QStringLiteral("9"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Past the end there is no current row. Reading gives an empty row and not the last one again.
    EXPECT_TRUE(rs.readCurrent().isEmpty());
    // A position before the first row is not moved up to 1; the set then reports bof().
    rs.moveTo(-5);
    EXPECT_TRUE(rs.bof());

    StudyRecordSet bad;
    EXPECT_FALSE(bad.open(app().CnnLocal, QStringLiteral("Select nonsense From 总题库"), {}));
    EXPECT_FALSE(bad.error().isEmpty());
}

TEST_F(StudyPlanTest, RecordSetFailsOnAReadErrorMidWayInsteadOfShorteningTheSet)
{
    // abs() overflows on Q3's counter: the scan has read Q1 and Q2 when it fails.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 答题数 = -9223372036854775807 - 1 Where 发表号 = 'Q3'")));
    const QString sql = studyStatement(QStringLiteral(" Where ( abs(答题数) >= 0 ) "), QString());
    StudyRecordSet rs;
    EXPECT_FALSE(rs.open(app().CnnLocal, sql, {}));
    EXPECT_FALSE(rs.error().isEmpty());
    // 0 and not 2: the keys read before the failure are dropped, so a broken read cannot pass for
    // a shorter set.
    EXPECT_EQ(rs.count(), 0);
    EXPECT_TRUE(rs.readCurrent().isEmpty());

    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 答题数 = 0 Where 发表号 = 'Q3'")));
    // The same object is opened again, so a failed open() must not hinder the next one. This
    // statement has no condition on the paper, and Q4 is counted too.
    ASSERT_TRUE(rs.open(app().CnnLocal, sql, {}));
    EXPECT_EQ(rs.count(), 4);
}
