// The current user's test rows on a real SQLite file: clearing, drawing by kind with
// the cap of 120, pricing, the test marker, and a whole draw with its stops.
#include "core/QuestionScope.h"
#include "core/LocalDatabase.h"
#include "core/RandomKeys.h"
#include "mocktest/MockTestBank.h"
#include "mocktest/TestDraw.h"
#include "mocktest/TestRows.h"
#include "support/RecordingNotifier.h"
#include "support/TestClock.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Calls the row functions directly, with no window in between; what they report to the user is
// caught in notes.
struct TestRowsTest : ::testing::Test {
    test::MockTestBank bank;
    test::RecordingNotifier notes;

    void SetUp() override
    {
        ASSERT_TRUE(bank.ok());
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P2"), QStringLiteral("第二套")));
    }
    // Another user's row, which no operation of the current user may touch.
    void addOtherUsersRow()
    {
        // Its type 2 belongs to the first kind, so only the 考试人 column keeps it apart from the
        // current user's rows.
        ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考类, 考试人, 性质) Values ('X', '无', '他人', '2')")));
    }
    // Returned as a set, so two draws compare by content and not by order. With no rows the joined
    // text is empty, and skipping empty parts gives an empty set instead of one blank number.
    QSet<QString> drawnIds()
    {
        const QString ids =
            bank.db.scalar(QStringLiteral("Select group_concat(发表号) From 考题库 Where 考试人 = '单机用户'")).toString();
        const QStringList list = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return {list.begin(), list.end()};
    }
    // The paper number is bound as a value and not written into the text. A default SqlCondition,
    // used elsewhere in these tests, sets no limit and covers the whole bank.
    static SqlCondition paper(const QString& id) { return {QStringLiteral(" 试卷号 = ?"), {id}}; }
};

} // namespace

TEST_F(TestRowsTest, DrawingCopiesTheQuestionAndMarksTheTestOpen)
{
    // Holds the time still, so 考试时间 can be compared with a fixed text below.
    test::TestClock clock;
    test::BankQuestion q;
    q.id = QStringLiteral("Q1");
    // Types 8 to 13 make up kind 1, the kind drawn below.
    q.type = 9;
    q.answer = QStringLiteral("ABD");
    q.points = 2.5;
    q.seconds = 75;
    ASSERT_TRUE(bank.add(q));
    ASSERT_TRUE(bank.setUser(QStringLiteral("已用分钟 = 33, 考题号 = ''")));
    // Set in memory as well as in the row, because the draw must reset both to 0.
    app().MyUserInfo.已用分钟 = 33;

    ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(1, paper(QStringLiteral("P1"))), 20));
    EXPECT_EQ(bank.rows(), 1);
    // Reads without a Where clause, which is clear only because the check above found exactly one
    // row.
    const auto row = [&](const char* column) {
        return bank.db.scalar(QStringLiteral("Select ") + QString::fromUtf8(column) + QStringLiteral(" From 考题库"));
    };
    EXPECT_EQ(row("发表号").toString(), QStringLiteral("Q1"));
    EXPECT_EQ(row("考类").toString(), QStringLiteral("无"));
    EXPECT_EQ(row("考试人").toString(), QStringLiteral("单机用户"));
    EXPECT_EQ(row("性质").toString(), QStringLiteral("9"));
    EXPECT_EQ(row("正确答案").toString(), QStringLiteral("ABD"));
    EXPECT_EQ(row("考试回答").toString(), QString());
    EXPECT_EQ(row("答题秒数").toInt(), 75);
    EXPECT_EQ(row("得分数").toDouble(), 2.5);
    EXPECT_EQ(row("考试得分").toDouble(), 0.0);
    EXPECT_EQ(row("考试时间").toString(), QStringLiteral("2012-08-23 14:05:09"));
    EXPECT_EQ(row("标记人").toString(), QString());
    EXPECT_EQ(row("附加").toString(), QString());
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), kOpenTestMarker);
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 0);
    EXPECT_EQ(app().MyUserInfo.考题号, kOpenTestMarker);
    EXPECT_EQ(app().MyUserInfo.已用分钟, 0);
}

TEST_F(TestRowsTest, KindsTakeTheirTypesFromTheScopeAndNeverKnowledgeCards)
{
    // Two questions of every type in each paper, so a type that is missed, added or taken from the
    // wrong paper changes a count.
    for (int type = 0; type <= 15; ++type) {
        ASSERT_TRUE(bank.addMany(QStringLiteral("A%1-").arg(type), 2, type, QStringLiteral("P1")));
        ASSERT_TRUE(bank.addMany(QStringLiteral("B%1-").arg(type), 2, type, QStringLiteral("P2")));
    }
    const QStringList expected[4] = {{"1", "2", "3", "4", "5", "6", "7"}, {"8", "9", "10", "11", "12", "13"}, {"14"}, {"15"}};
    for (const SqlCondition& scope : {paper(QStringLiteral("P1")), SqlCondition{}}) {
        const int papers = scope.isAbsent() ? 2 : 1;
        for (int kind = 0; kind < kKindCount; ++kind) {
            // A draw adds to the rows already there, so each kind starts from a cleared test.
            ASSERT_TRUE(QingChu_KaoTi());
            ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(kind, scope), 120));
            // For the first kind this is 7 types * 2 questions = 14 rows in P1 and 28 in both
            // papers, well under the cap of 120.
            EXPECT_EQ(bank.rows(), expected[kind].size() * 2 * papers) << kind;
            // The total alone could hide one type standing in for another, so each type is counted
            // too.
            for (const QString& type : expected[kind])
                EXPECT_EQ(bank.rows(QStringLiteral("性质 = ?"), {type}), 2 * papers) << kind << type.toStdString();
            if (!scope.isAbsent()) {
                EXPECT_EQ(bank.rows(QStringLiteral("发表号 Like 'B%'")), 0);
            }
            EXPECT_EQ(bank.rows(QStringLiteral("性质 = '0'")), 0);
        }
    }
}

TEST_F(TestRowsTest, DrawingTakesTheLowestKeysUpToTheCapOf120)
{
    // More than the cap. The threshold below, 120.5 / 151, falls between the keys of S119 and
    // S120, so one row drawn beyond the lowest 120 would be counted.
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 150, 2));
    ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, paper(QStringLiteral("P1"))), 500));
    EXPECT_EQ(bank.rows(), 120);
    // The keys rise with the number: the 120 lowest are S0 .. S119.
    EXPECT_EQ(bank.rows(QStringLiteral("发表号 In (Select 发表号 From 总题库 Where 随机数 > 120.5 / 151)")), 0);

    ASSERT_TRUE(QingChu_KaoTi());
    ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, paper(QStringLiteral("P1"))), 0));
    EXPECT_EQ(bank.rows(), 0);
    // SQLite reads a negative Limit as no limit at all, so a count below 0 must end as no rows and
    // not as the whole scope.
    ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, paper(QStringLiteral("P1"))), -4));
    EXPECT_EQ(bank.rows(), 0);
}

TEST_F(TestRowsTest, TwoDrawsInARowAreIndependentSamples)
{
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 100, 2));
    const SqlCondition where = XueXi_Where();
    QSet<QString> samples[2];
    for (QSet<QString>& sample : samples) {
        // A draw takes the lowest keys, so without new keys the second sample would repeat the
        // first. The result is the number of questions re-keyed, here the whole bank of 100.
        ASSERT_EQ(ChongZhi_SuiJiShu(where.text, where.values), 100);
        ASSERT_TRUE(QingChu_KaoTi());
        ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, XueXi_TiaoJian()), 10));
        sample = drawnIds();
        // As the numbers are in a set, a size of 10 also means that no question was drawn twice.
        EXPECT_EQ(sample.size(), 10);
    }
    // Two equal samples of 10 out of 100 would come once in 1.7e13 draws.
    EXPECT_NE(samples[0], samples[1]);
}

TEST_F(TestRowsTest, ClearingTouchesOnlyTheCurrentUser)
{
    addOtherUsersRow();
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 5, 2));
    ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, {}), 5));
    // Set after the draw, which itself puts the used minutes back to 0; set earlier, the value
    // would be gone before the clearing is tested.
    ASSERT_TRUE(bank.setUser(QStringLiteral("已用分钟 = 12")));
    app().MyUserInfo.已用分钟 = 12;

    ASSERT_TRUE(QingChu_KaoTi());
    EXPECT_EQ(bank.rows(QStringLiteral("考试人 = '单机用户'")), 0);
    EXPECT_EQ(bank.rows(QStringLiteral("考试人 = '他人'")), 1);
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 0);
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QString());
    EXPECT_EQ(app().MyUserInfo.考题号, QString());
    EXPECT_EQ(app().MyUserInfo.已用分钟, 0);
}

TEST_F(TestRowsTest, PricingAndTheMarkerWriteTheirRowsOnly)
{
    addOtherUsersRow();
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 3, 2, QStringLiteral("P1"), 1));
    ASSERT_TRUE(bank.addMany(QStringLiteral("M"), 2, 8, QStringLiteral("P1"), 2));
    for (int kind : {0, 1})
        ASSERT_TRUE(ZuJuan_MoNiKaoShi(kindDrawCondition(kind, {}), 10));
    // Prices kind 1 only. 3.5 is exact both as a float and as a double, so the equality in the SQL
    // below can match.
    ASSERT_TRUE(GengXin_DeFenShu(kindPriceCondition(1), 3.5f));
    EXPECT_EQ(bank.rows(QStringLiteral("性质 = '8' And 得分数 = 3.5")), 2);
    EXPECT_EQ(bank.rows(QStringLiteral("性质 = '2' And 得分数 = 1")), 3);
    // The 0 is what the row got when it was inserted without points.
    EXPECT_EQ(bank.rows(QStringLiteral("考试人 = '他人' And 得分数 = 0")), 1);
    ASSERT_TRUE(SheZhi_KaoTiHao(QString()));
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QString());
    EXPECT_EQ(app().MyUserInfo.考题号, QString());

    // A failing statement still sets the marker in memory.
    app().CnnLocal = localConnectionString(bank.db.programDir() + QStringLiteral("无此文件.mdb"), {});
    // From here on every statement fails. The functions return false, yet the marker in memory
    // still follows each call: set, cleared by QingChu_KaoTi, then set again by the draw.
    EXPECT_FALSE(SheZhi_KaoTiHao(kOpenTestMarker));
    EXPECT_EQ(app().MyUserInfo.考题号, kOpenTestMarker);
    EXPECT_FALSE(QingChu_KaoTi());
    EXPECT_EQ(app().MyUserInfo.考题号, QString());
    EXPECT_FALSE(ZuJuan_MoNiKaoShi(kindDrawCondition(0, {}), 5));
    EXPECT_EQ(app().MyUserInfo.考题号, kOpenTestMarker);
    // -1 stands for a count that failed, so that callers can tell it from a user with 0 test rows.
    EXPECT_EQ(userTestRowCount(), -1);
}

TEST_F(TestRowsTest, ADrawPricesByKindOrKeepsTheBanksPoints)
{
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 4, 3, QStringLiteral("P1"), 0.5));
    ASSERT_TRUE(bank.addMany(QStringLiteral("M"), 3, 10, QStringLiteral("P1"), 0));
    ASSERT_TRUE(bank.addMany(QStringLiteral("F"), 2, 14, QStringLiteral("P1"), 4));
    ASSERT_TRUE(bank.addMany(QStringLiteral("E"), 2, 15, QStringLiteral("P1"), 9));
    // page holds the points entered per kind and points those expected on the rows; only the Page
    // source may use the former, hence the 9s in the other two cases.
    struct Case { ScoreSource source; std::array<float, 4> page; std::array<double, 4> points; };
    const Case cases[] = {
        {ScoreSource::Page, {1.5f, 0, -2, 7}, {1.5, 2, 2, 7}}, // a page value not above 0 takes the default
        {ScoreSource::Defaults, {9, 9, 9, 9}, {1, 2, 2, 5}},
        {ScoreSource::QuestionBank, {9, 9, 9, 9}, {0.5, 0, 4, 9}}, // a question worth 0 stays 0
    };
    const char* types[4] = {"3", "10", "14", "15"};
    for (const Case& c : cases) {
        // Asks for more than there is of each kind and gets all 4 + 3 + 2 + 2 = 11. The same count
        // in every round shows that drawTest clears the previous test itself.
        ASSERT_EQ(drawTest({10, 10, 10, 10}, paper(QStringLiteral("P1")), kindPrices(c.source, c.page)),
                  DrawOutcome::Drawn);
        EXPECT_EQ(bank.rows(), 11);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(bank.rows(QStringLiteral("性质 = ? And 得分数 = ?"), {QString::fromLatin1(types[k]), c.points[k]}),
                      bank.rows(QStringLiteral("性质 = ?"), {QString::fromLatin1(types[k])}))
                << int(c.source) << " kind " << k;
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(TestRowsTest, ADrawSkipsEmptyKindsAndStopsWhenNothingWasDrawn)
{
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 5, 2));
    ASSERT_TRUE(bank.addMany(QStringLiteral("K"), 5, 0, QStringLiteral("P2")));
    // A kind with a count of 0 is passed over and is no failure: one kind with rows is enough for
    // Drawn.
    ASSERT_EQ(drawTest({3, 0, 0, 0}, {}, std::nullopt), DrawOutcome::Drawn);
    EXPECT_EQ(bank.rows(), 3);

    // A scope of knowledge cards only: the old test is gone and nothing came in its place.
    EXPECT_EQ(drawTest({80, 20, 0, 0}, paper(QStringLiteral("P2")), std::nullopt), DrawOutcome::NothingDrawn);
    EXPECT_EQ(bank.rows(), 0);
    // drawTest raises this message itself, so a caller needs only the outcome to decide what to do
    // next.
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("按你设定的题型条件，无对应考试数据。\r\n\r\n请重新设置各题型的试题数！")});
}

TEST_F(TestRowsTest, AFailedKindStopsTheDrawAndKeepsTheKindsBeforeIt)
{
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 5, 2));
    ASSERT_TRUE(bank.addMany(QStringLiteral("M"), 5, 8));
    // A trigger refuses every multiple-choice row, so the second kind's insert fails.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Create Trigger 无多选 Before Insert On 考题库 When new.性质 = '8' "
                                            "Begin Select Raise(Abort, 'refused'); End")));
    // The first kind puts in its 2 rows, the second is refused, and the draw ends there with a
    // message naming the kind that failed.
    EXPECT_EQ(drawTest({2, 2, 0, 0}, {}, std::nullopt), DrawOutcome::KindFailed);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("生成模拟考试试卷（多选题）时出现异常！")});
    // Nothing is rolled back: the rows of the first kind stay, and so does the open-test marker
    // which its draw had already stored.
    EXPECT_EQ(bank.rows(), 2);
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), kOpenTestMarker);
}
