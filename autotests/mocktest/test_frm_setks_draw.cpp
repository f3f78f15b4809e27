// A new simulated test drawn from the test settings window, and the stored one resumed:
// the settings saved first, the rows per kind from the scope, the pricing by the score
// source, the stops with their messages, and the test screen's opener afterwards.
#include "core/Openers.h"
#include "mocktest/MockTestOpener.h"
#include "mocktest/SetKSFixture.h"
#include "mocktest/TestRows.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QTimer>

using namespace vx;

namespace {

// Passed both to open() and through ChuanDi_MoShi, so the directly opened window and the one run
// by openTestSettings() work in the same mode.
const QString kTest = QStringLiteral("模拟测试");

// Seeds a bank whose question points differ from the default prices in every drawable kind
// (0.5/3/3/8 against 1/2/2/5), so a price found on a test row shows where it came from.
struct SetKSDrawTest : test::SetKSFixture {
    void SetUp() override
    {
        // The base comes first, because every line below writes to the bank it prepares.
        test::SetKSFixture::SetUp();
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P2"), QStringLiteral("第二套")));
        // P1: 4 true/false and single, 3 multiple, 2 fill-in, 2 essays, 2 knowledge cards.
        ASSERT_TRUE(bank.addMany(QStringLiteral("J"), 2, 1, QStringLiteral("P1"), 0.5));
        ASSERT_TRUE(bank.addMany(QStringLiteral("D"), 2, 5, QStringLiteral("P1"), 0.5));
        ASSERT_TRUE(bank.addMany(QStringLiteral("M"), 3, 11, QStringLiteral("P1"), 3));
        ASSERT_TRUE(bank.addMany(QStringLiteral("F"), 2, 14, QStringLiteral("P1"), 3));
        ASSERT_TRUE(bank.addMany(QStringLiteral("E"), 2, 15, QStringLiteral("P1"), 8));
        // Two cards inside the scope itself: a draw from P1 has to leave them out by their type,
        // not by their paper.
        ASSERT_TRUE(bank.addMany(QStringLiteral("K"), 2, 0, QStringLiteral("P1")));
        // P2: knowledge cards only.
        ASSERT_TRUE(bank.addMany(QStringLiteral("C"), 3, 0, QStringLiteral("P2")));
        // The four kinds add up to the total (3 + 2 + 4 + 1 = 10). The 17 used minutes are there
        // so that a reset to 0 can be seen, and the empty 考题号 means that no test is open.
        ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P1', 考题数 = 10, 单选题数 = 3, 多选题数 = 2, 填空题数 = 4, "
                                                "解答题数 = 1, 已用分钟 = 17, 考题号 = '', 得分来源 = 1")));
        // Read only after the row is written, so the user in memory starts from these settings.
        DuQuBenDiUser(QStringLiteral("单机用户"));
    }
    // An earlier test of the user's, which a new test replaces.
    void addOldTest() { ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考类, 考试人, 性质) Values ('OLD', '无', '单机用户', '2')"))); }
    // The list goes into the SQL text as it stands, so each type needs its own quotes, as in
    // "'1','5'".
    int kindRows(const char* types) { return bank.rows(QStringLiteral("性质 In (%1)").arg(QString::fromLatin1(types))); }
};

} // namespace

TEST_F(SetKSDrawTest, ANewTestSavesTheSettingsAndDrawsEachKindFromTheScope)
{
    addOldTest();
    open(kTest);
    window->pickPoints(0, entry(QStringLiteral("DropFen0"), QStringLiteral("30 分钟")));
    // Raising this kind from 2 to 5 leaves 10 - 3 - 5 = 2 for the fill-ins, which had 4, and
    // nothing for the essays, which had 1.
    window->pickCount(2, entry(QStringLiteral("DropTiShu2"), QStringLiteral("5 道"))); // 3/5/2/0 under 10
    window->newTest();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->next(), FrmSetKS::Next::TestScreen);

    // The window's choices must reach the stored row, and further down the user in memory as well,
    // since the two are written separately.
    EXPECT_EQ(bank.user(QStringLiteral("考试分钟")).toInt(), 30);
    EXPECT_EQ(bank.user(QStringLiteral("多选题数")).toInt(), 5);
    EXPECT_EQ(window->savedCounts(), (std::array<int, 4>{3, 5, 2, 0}));
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QStringLiteral("模拟考试"));
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 0);
    EXPECT_EQ(app().MyUserInfo.考题号, QStringLiteral("模拟考试"));
    EXPECT_EQ(app().MyUserInfo.考试分钟, 30);

    // A new test replaces the old one: the earlier row must be gone and not mixed with the 3 + 3 +
    // 2 rows drawn now.
    EXPECT_EQ(bank.rows(QStringLiteral("发表号 = 'OLD'")), 0);
    EXPECT_EQ(kindRows("'1','2','3','4','5','6','7'"), 3);
    EXPECT_EQ(kindRows("'8','9','10','11','12','13'"), 3); // all there are of 5 asked
    EXPECT_EQ(kindRows("'14'"), 2);
    EXPECT_EQ(kindRows("'15'"), 0);
    // The cards of P1 are in scope but have type 0, which belongs to no kind; the C rows checked
    // next are out of scope altogether.
    EXPECT_EQ(kindRows("'0'"), 0);
    EXPECT_EQ(bank.rows(QStringLiteral("发表号 Like 'C%'")), 0);
    // Priced by the page's points: 1, 2, 2 (and 5).
    EXPECT_EQ(bank.rows(QStringLiteral("性质 In ('1','5') And 得分数 = 1")), 3);
    EXPECT_EQ(bank.rows(QStringLiteral("性质 = '11' And 得分数 = 2")), 3);
    EXPECT_EQ(bank.rows(QStringLiteral("性质 = '14' And 得分数 = 2")), 2);
}

TEST_F(SetKSDrawTest, PricingFollowsTheScoreSource)
{
    // One score source with the points expected for the four kinds in order; why names the case
    // when a check fails.
    struct Case { const char* assignments; double points[4]; const char* why; };
    const Case cases[] = {
        {"得分来源 = 1, 单选得分 = 0, 多选得分 = 4, 填空得分 = 2.5, 解答得分 = 6", {1, 4, 2.5, 6}, "page; 0 takes the default"},
        {"得分来源 = 2, 单选得分 = 9, 多选得分 = 9, 填空得分 = 9, 解答得分 = 9", {1, 2, 2, 5}, "defaults"},
        {"得分来源 = 3, 单选得分 = 9, 多选得分 = 9, 填空得分 = 9, 解答得分 = 9", {0.5, 3, 3, 8}, "the bank's own"},
    };
    const char* types[4] = {"'1','5'", "'11'", "'14'", "'15'"};
    for (const Case& c : cases) {
        // Asks for no more than P1 holds of each kind (4, 2, 2, 2), so every kind yields its full
        // number and the row count below is exactly 10.
        ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 10, 单选题数 = 4, 多选题数 = 2, 填空题数 = 2, 解答题数 = 2")));
        ASSERT_TRUE(bank.setUser(QString::fromUtf8(c.assignments)));
        // The window is opened anew in each round and has to pick up the row just stored, as
        // nothing here reloads the user in memory.
        open(kTest);
        window->newTest();
        ASSERT_EQ(window->next(), FrmSetKS::Next::TestScreen) << c.why;
        // Also shows that each round replaces the rows of the one before, and that no kind is
        // empty; otherwise the comparison below could hold as 0 = 0.
        EXPECT_EQ(bank.rows(), 10) << c.why;
        for (int k = 0; k < 4; ++k) {
            const QString kind = QStringLiteral("性质 In (%1)").arg(QString::fromLatin1(types[k]));
            EXPECT_EQ(bank.rows(kind + QStringLiteral(" And 得分数 = ?"), {c.points[k]}), bank.rows(kind))
                << c.why << " kind " << k;
        }
    }
}

TEST_F(SetKSDrawTest, AnEmptyScopeLeavesTheOldTestAlone)
{
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P3"), QStringLiteral("空试卷")));
    // An open test with 17 used minutes, so that any clearing would show in the marker, the
    // minutes or the OLD row.
    ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P3', 考题号 = '模拟考试', 已用分钟 = 17")));
    addOldTest();
    open(kTest);
    // Changes the total from 10 to 20, which lets the last check tell that the save ran before the
    // scope was found empty.
    window->pickCount(0, entry(QStringLiteral("DropTiShu0"), QStringLiteral("20 道")));
    window->newTest();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("设定的学习范围中，无试题。请重新设置！")});
    EXPECT_EQ(window->next(), FrmSetKS::Next::Nothing);
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_EQ(bank.rows(QStringLiteral("发表号 = 'OLD'")), 1);
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QStringLiteral("模拟考试"));
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 17);
    EXPECT_EQ(bank.user(QStringLiteral("考题数")).toInt(), 20); // the settings are saved
}

TEST_F(SetKSDrawTest, AScopeOfKnowledgeCardsDrawsNothing)
{
    // Unlike an empty paper, P2 does hold rows, so the scope check passes and the old test is
    // cleared before the draw finds nothing to take.
    ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P2'")));
    addOldTest();
    open(kTest);
    window->newTest();
    EXPECT_EQ(notes.texts(),
              QStringList{QStringLiteral("按你设定的题型条件，无对应考试数据。\r\n\r\n请重新设置各题型的试题数！")});
    EXPECT_EQ(notes.messages.value(0).title, kAppTitle);
    EXPECT_EQ(window->next(), FrmSetKS::Next::Nothing);
    EXPECT_EQ(bank.rows(), 0); // the old test is gone
}

TEST_F(SetKSDrawTest, AFailedSaveStopsBeforeTheOldTestIsTouched)
{
    addOldTest();
    ASSERT_TRUE(bank.setUser(QStringLiteral("考题号 = '模拟考试'")));
    open(kTest);
    // Created after the window is open, so the refusal meets only the writes that newTest() makes.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Create Trigger 只读用户 Before Update On 用户表 "
                                            "Begin Select Raise(Abort, 'refused'); End")));
    // Untouched keys give exactly the same sum again, while a re-key would almost surely change
    // it.
    const double keys = bank.db.scalar(QStringLiteral("Select sum(随机数) From 总题库")).toDouble();
    window->newTest();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("存储用户的基本信息时，出现异常！")});
    EXPECT_EQ(window->next(), FrmSetKS::Next::Nothing);
    EXPECT_EQ(bank.rows(), 1);
    EXPECT_EQ(bank.rows(QStringLiteral("发表号 = 'OLD'")), 1);
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QStringLiteral("模拟考试"));
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select sum(随机数) From 总题库")).toDouble(), keys); // not even re-keyed
}

TEST_F(SetKSDrawTest, ResumingWritesNothingAndOpensTheTestScreen)
{
    addOldTest();
    ASSERT_TRUE(bank.setUser(QStringLiteral("考题号 = '模拟考试'")));
    int screens = 0;
    // Stands in for the real test screen: it counts the calls and checks the order, as the
    // settings window must have closed before the screen opens.
    test::ScopedValue screen(openers().openTestScreen, [&] {
        ++screens;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // the settings window is gone
    });
    // In SQLite, joining with NULL gives NULL and group_concat leaves NULLs out, so without ifnull
    // a row with an empty column would drop out of the snapshot unnoticed.
    const auto snapshot = [&] {
        return bank.db.scalar(QStringLiteral("Select group_concat(u, '|') From (Select 考题数 || 考试分钟 || 单选题数 || "
                                             "ifnull(考题号, '') || 已用分钟 || ifnull(试卷号, '') As u From 用户表 Union All "
                                             "Select 发表号 || 得分数 || ifnull(考试时间, '') From 考题库)"))
            .toString();
    };
    const QString before = snapshot();
    app().ChuanDi_MoShi = kTest;
    // openTestSettings() blocks in the window's modal loop, so the click is queued beforehand and
    // runs inside that loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmSetKS*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("dcBut旧测试"))->isHidden());
        w->findChild<QPushButton*>(QStringLiteral("dcBut旧测试"))->click();
    });
    openTestSettings();
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(snapshot(), before);
    // The mode is handed over for one opening only and must be empty afterwards.
    EXPECT_EQ(app().ChuanDi_MoShi, QString());
}

TEST_F(SetKSDrawTest, LeavingWithoutATestOpensNoScreen)
{
    int screens = 0;
    test::ScopedValue screen(openers().openTestScreen, [&] { ++screens; });
    app().ChuanDi_MoShi = kTest;
    // Closes the window from inside its own modal loop; without this the call below would not
    // return.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    openTestSettings();
    EXPECT_EQ(screens, 0);
    EXPECT_EQ(bank.rows(), 0);
}
