// The test settings window offscreen: the two modes, loading with defaults and limits,
// the score source, the counts and the partial-credit cap, saving, the scope summary,
// the paper list and the reset of the answer statistics.
#include "mocktest/SetKSFixture.h"
#include "platform/ui/Geometry.h"

#include <QTest>

using namespace vx;
using SetKSWindowTest = test::SetKSFixture;

namespace {
// Only this word opens the settings mode. Any other word, an empty one included, opens the test
// mode.
const QString kSettings = QStringLiteral("设置参数");
const QString kTest = QStringLiteral("模拟测试");
// What LabTop3 shows while no paper is chosen. The full-width spaces at the end belong to the
// expected text.
const QString kPrompt = QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　");
} // namespace

TEST_F(SetKSWindowTest, SettingsModeShowsSaveAndTheResetStrip)
{
    open(kSettings);
    EXPECT_FALSE(window->testMode());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("设置基础参数"));
    for (const char* name : {"dcBut保存", "dcBut初始化", "txtSoftName"})
        EXPECT_TRUE(shown(QString::fromUtf8(name))) << name;
    for (const char* name : {"dcBut新模拟", "dcBut旧测试"})
        EXPECT_FALSE(shown(QString::fromUtf8(name))) << name;
    // In this mode the window is 490 twips taller than in the test mode (8520 against 8030), and
    // its paper list 750 twips taller (6930 against 6180).
    EXPECT_EQ(window->height(), ui::twipsToPixels(8520));
    EXPECT_EQ(child(QStringLiteral("ListTop"))->height(), ui::twipsToPixels(6930));
    // The window fits a 1366 x 768 screen.
    EXPECT_LE(window->width(), 1366);
    // Keeps 40 pixels of the screen's height free, so the window may be at most 728 high.
    EXPECT_LE(window->height(), 768 - 40);
}

TEST_F(SetKSWindowTest, TestModeOffersResumeOnlyWithStoredRows)
{
    open(kTest);
    EXPECT_TRUE(window->testMode());
    EXPECT_TRUE(shown(QStringLiteral("dcBut新模拟")));
    for (const char* name : {"dcBut旧测试", "dcBut保存", "dcBut初始化", "txtSoftName"})
        EXPECT_FALSE(shown(QString::fromUtf8(name))) << name;
    EXPECT_EQ(window->height(), ui::twipsToPixels(8030));
    EXPECT_EQ(child(QStringLiteral("ListTop"))->height(), ui::twipsToPixels(6180));

    // Another user's stored row must not offer the resume button; only the row of 单机用户 added
    // further down does.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考试人) Values ('Q', '他人')")));
    open(QString()); // any word but the settings' gives the test mode
    EXPECT_TRUE(window->testMode());
    EXPECT_FALSE(shown(QStringLiteral("dcBut旧测试")));
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考试人) Values ('Q', '单机用户')")));
    open(kTest);
    EXPECT_TRUE(shown(QStringLiteral("dcBut旧测试")));
    // A count that fails counts as none.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 考题库 Rename To 旧考题库")));
    // With the table renamed the counting query fails. The button stays hidden and no message is
    // raised.
    open(kTest);
    EXPECT_FALSE(shown(QStringLiteral("dcBut旧测试")));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(SetKSWindowTest, EscLeavesWithoutSavingAndSpendsTheModeWord)
{
    open(kSettings);
    // Changes the total in the window only. After Esc the database must still hold 100, while the
    // mode word is emptied although nothing was saved.
    window->pickCount(0, entry(QStringLiteral("DropTiShu0"), QStringLiteral("20 道")));
    window->show();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(window->next(), FrmSetKS::Next::Nothing);
    EXPECT_EQ(app().ChuanDi_MoShi, QString());
    EXPECT_EQ(bank.user(QStringLiteral("考题数")).toInt(), 100);
}

TEST_F(SetKSWindowTest, ARowOfNullsLoadsAsANewUsersSettings)
{
    // Each null takes its own default. A null score source becomes source 1, custom points, so the
    // point lists are visible; a stored 0 selects source 3 instead, as the limits test below
    // shows.
    ASSERT_TRUE(bank.setUser(QStringLiteral(
        "考题数 = Null, 考试分钟 = Null, 单选题数 = Null, 多选题数 = Null, 填空题数 = Null, 解答题数 = Null, 单选得分 = Null, "
        "多选得分 = Null, 填空得分 = Null, 解答得分 = Null, 得分来源 = Null, 得分选项 = Null")));
    open(kSettings);
    EXPECT_EQ(boxes(QStringLiteral("TextTiShu"), 5),
              (QStringList{"100 道", "80 道", "20 道", "0 道", "0 道"}));
    EXPECT_EQ(boxes(QStringLiteral("TextFen"), 6), (QStringList{"90 分钟", "1 分", "2 分", "2 分", "5 分", "0.5 分"}));
    EXPECT_TRUE(checked(QStringLiteral("OptionF1")));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(shown(QStringLiteral("DropFen%1").arg(i)));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(SetKSWindowTest, StoredValuesAreLimitedOnLoad)
{
    struct Case { const char* assignments; const char* box; const char* text; };
    // A total of 3 is too small and becomes the default 100, while 130 is cut to 120. With a total
    // of 120, 80 + 20 leaves 20 missing, and the single-choice count takes them: 100. A count of
    // -9 beside 10 becomes 100 - 10 = 90. Zero minutes fall back to 90, yet zero points are a
    // valid value and stay. Partial credit of 3 is capped at the 2 multiple-choice points, and
    // 0.25 is rounded up to 0.3.
    const Case cases[] = {
        {"考题数 = 3", "TextTiShu0", "100 道"},
        {"考题数 = 130", "TextTiShu0", "120 道"},
        {"考题数 = 130, 单选题数 = 80", "TextTiShu1", "100 道"},
        {"考试分钟 = 0", "TextFen0", "90 分钟"},
        {"考试分钟 = 300", "TextFen0", "240 分钟"},
        {"单选题数 = 50, 多选题数 = 50, 填空题数 = 50, 解答题数 = 50", "TextTiShu3", "0 道"},
        {"单选题数 = -9, 多选题数 = 10", "TextTiShu1", "90 道"},
        {"多选得分 = 2, 得分选项 = 3", "TextFen5", "2.0 分"},
        {"多选得分 = 1.5", "TextFen2", "1.5 分"},
        {"单选得分 = 0", "TextFen1", "0 分"},
        {"得分选项 = 0.25", "TextFen5", "0.3 分"},
    };
    for (const Case& c : cases) {
        // Every case starts from the same full row and then overwrites a few columns, so no value
        // leaks from one case into the next.
        ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 100, 考试分钟 = 90, 单选题数 = 80, 多选题数 = 20, 填空题数 = 0, "
                                                "解答题数 = 0, 单选得分 = 1, 多选得分 = 2, 得分选项 = 0.5, 得分来源 = 1")));
        ASSERT_TRUE(bank.setUser(QString::fromUtf8(c.assignments)));
        open(kSettings);
        EXPECT_EQ(box(QString::fromUtf8(c.box)), QString::fromUtf8(c.text)) << c.assignments;
    }
    // A score source other than 1 and 2 selects the question bank's points.
    for (int source : {0, 3, 7}) {
        // The stored 4 points must not show through: under the question bank's source the box
        // returns to the default 1 and its list is hidden.
        ASSERT_TRUE(bank.setUser(QStringLiteral("得分来源 = ?, 单选得分 = 4"), {source}));
        open(kSettings);
        EXPECT_TRUE(checked(QStringLiteral("OptionF3"))) << source;
        EXPECT_EQ(box(QStringLiteral("TextFen1")), QStringLiteral("1 分")) << source;
        EXPECT_FALSE(shown(QStringLiteral("DropFen1"))) << source;
    }
}

TEST_F(SetKSWindowTest, OtherScoreSourcesRewriteThePointsAndHideTheirLists)
{
    ASSERT_TRUE(bank.setUser(QStringLiteral("单选得分 = 3, 多选得分 = 4, 填空得分 = 4.5, 解答得分 = 6, 得分来源 = 1")));
    open(kSettings);
    const QStringList custom{"3 分", "4 分", "4.5 分", "6 分"};
    const QStringList defaults{"1 分", "2 分", "2 分", "5 分"};
    // The first of these boxes holds the minutes, so mid(1) leaves the four points.
    EXPECT_EQ(boxes(QStringLiteral("TextFen"), 5).mid(1), custom);

    window->show();
    QTest::mouseClick(child(QStringLiteral("LabelF2")), Qt::LeftButton); // a label selects its option
    EXPECT_TRUE(checked(QStringLiteral("OptionF2")));
    EXPECT_EQ(boxes(QStringLiteral("TextFen"), 5).mid(1), defaults);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(shown(QStringLiteral("DropFen%1").arg(i)));

    // Going back to custom points makes the lists visible again but doesn't bring back 3, 4, 4.5
    // and 6; the switch to source 2 had already overwritten the boxes.
    QTest::mouseClick(child(QStringLiteral("OptionF1")), Qt::LeftButton);
    EXPECT_TRUE(checked(QStringLiteral("OptionF1")));
    EXPECT_EQ(boxes(QStringLiteral("TextFen"), 5).mid(1), defaults); // the custom points are gone
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(shown(QStringLiteral("DropFen%1").arg(i)));

    window->chooseSource(3);
    EXPECT_TRUE(checked(QStringLiteral("OptionF3")));
    EXPECT_FALSE(shown(QStringLiteral("DropFen2")));
}

TEST_F(SetKSWindowTest, SavingWithDefaultPointsStoresThemAndSourceTwo)
{
    ASSERT_TRUE(bank.setUser(QStringLiteral("单选得分 = 3, 多选得分 = 4, 填空得分 = 4.5, 解答得分 = 6, 得分来源 = 1")));
    open(kSettings);
    window->chooseSource(2);
    // The kinds stand at 80 and 20, which is 50 too many for the new total. The multiple-choice
    // count gives up its 20 first and the single-choice count the other 30, so 50 and 0 are saved.
    window->pickCount(0, entry(QStringLiteral("DropTiShu0"), QStringLiteral("50 道")));
    window->pickPoints(0, entry(QStringLiteral("DropFen0"), QStringLiteral("45 分钟")));
    window->saveAndClose();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->next(), FrmSetKS::Next::Nothing);
    EXPECT_EQ(bank.user(QStringLiteral("单选得分")).toDouble(), 1.0);
    EXPECT_EQ(bank.user(QStringLiteral("多选得分")).toDouble(), 2.0);
    EXPECT_EQ(bank.user(QStringLiteral("填空得分")).toDouble(), 2.0);
    EXPECT_EQ(bank.user(QStringLiteral("解答得分")).toDouble(), 5.0);
    EXPECT_EQ(bank.user(QStringLiteral("得分来源")).toInt(), 2);
    EXPECT_EQ(bank.user(QStringLiteral("考题数")).toInt(), 50);
    EXPECT_EQ(bank.user(QStringLiteral("单选题数")).toInt(), 50);
    EXPECT_EQ(bank.user(QStringLiteral("多选题数")).toInt(), 0);
    EXPECT_EQ(bank.user(QStringLiteral("考试分钟")).toInt(), 45);
    // The four kinds only, without the total.
    EXPECT_EQ(window->savedCounts(), (std::array<int, 4>{50, 0, 0, 0}));
    // The current user carries the saved settings.
    EXPECT_EQ(app().MyUserInfo.考题数, 50);
    EXPECT_EQ(app().MyUserInfo.考试分钟, 45);
    // A save empties the mode word just as Esc does.
    EXPECT_EQ(app().ChuanDi_MoShi, QString());
}

TEST_F(SetKSWindowTest, PickedCountsKeepTheKindsAtTheTotal)
{
    struct Pick { int list; const char* text; QStringList after; };
    // The picks build on each other, so their order matters. Starting from 80 and 20, 30 fill-ins
    // are 30 too many: multiple choice loses its 20 and single choice 10, leaving 70. The 120 is
    // cut to the total of 100 and pushes the other kinds to 0. Picking 80 single-choice questions
    // brings multiple choice down to 20. A total of 20 leaves 20 single-choice questions, and 5
    // essays then take 5 of them, leaving 15.
    const Pick picks[] = {
        {3, "30 道", {"100 道", "70 道", "0 道", "30 道", "0 道"}},
        {2, "120 道", {"100 道", "0 道", "100 道", "0 道", "0 道"}},
        {1, "80 道", {"100 道", "80 道", "20 道", "0 道", "0 道"}},
        {0, "20 道", {"20 道", "20 道", "0 道", "0 道", "0 道"}},
        {4, "5 道", {"20 道", "15 道", "0 道", "0 道", "5 道"}},
    };
    open(kSettings);
    for (const Pick& p : picks) {
        window->pickCount(p.list, entry(QStringLiteral("DropTiShu%1").arg(p.list), QString::fromUtf8(p.text)));
        EXPECT_EQ(boxes(QStringLiteral("TextTiShu"), 5), p.after) << p.list << " " << p.text;
    }
    // The list's own pick runs the same handler.
    QComboBox* list = child<QComboBox>(QStringLiteral("DropTiShu0"));
    // Emits the signal that a user's pick would send, so the connection to the handler is tested
    // too. The total rises from 20 to 100 and the single-choice count takes all 80 new places: 15
    // + 80 = 95.
    emit list->activated(list->findText(QStringLiteral("100 道")));
    EXPECT_EQ(boxes(QStringLiteral("TextTiShu"), 5), (QStringList{"100 道", "95 道", "0 道", "0 道", "5 道"}));
}

TEST_F(SetKSWindowTest, PartialCreditIsCappedAfterEveryPick)
{
    struct Pick { int list; const char* text; const char* partial; };
    // The state carries over from pick to pick. Once the cap has cut 1.5 to 1.0, raising the
    // multiple-choice points to 3 doesn't restore it; the higher cap only matters at the next
    // pick, where 6.0 becomes 3.0. A pick of minutes leaves the credit alone.
    const Pick picks[] = {
        {5, "2.5 分", "2.0 分"}, // above the multiple-choice 2 points
        {5, "1.5 分", "1.5 分"},
        {2, "1 分", "1.0 分"},   // the multiple-choice points fall below it
        {5, "1.0 分", "1.0 分"}, // equal stays
        {2, "3 分", "1.0 分"},
        {0, "60 分钟", "1.0 分"},
        {5, "6.0 分", "3.0 分"},
        {2, "0.5 分", "0.5 分"},
    };
    open(kSettings);
    for (const Pick& p : picks) {
        window->pickPoints(p.list, entry(QStringLiteral("DropFen%1").arg(p.list), QString::fromUtf8(p.text)));
        EXPECT_EQ(box(QStringLiteral("TextFen5")), QString::fromUtf8(p.partial)) << p.list << " " << p.text;
    }
}

TEST_F(SetKSWindowTest, TheListsHoldTheirFixedEntries)
{
    open(kSettings);
    const auto items = [&](const QString& name) {
        QStringList out;
        QComboBox* c = child<QComboBox>(name);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    const QStringList totals = items(QStringLiteral("DropTiShu0"));
    // Steps of 5 from 5 to 120 make 24 entries. The last one is also the limit put on a stored
    // total.
    EXPECT_EQ(totals.size(), 24);
    EXPECT_EQ(totals.first(), QStringLiteral("5 道"));
    EXPECT_EQ(totals.last(), QStringLiteral("120 道"));
    const QStringList kinds = items(QStringLiteral("DropTiShu3"));
    EXPECT_EQ(kinds.size(), 34);
    // The slice begins at index 10, where the steps widen: 10 is followed by 12, 15 and 20.
    EXPECT_EQ(kinds.mid(10, 4), (QStringList{"10 道", "12 道", "15 道", "20 道"}));
    const QStringList minutes = items(QStringLiteral("DropFen0"));
    EXPECT_EQ(minutes.size(), 33);
    // The last entry, 240, equals the limit put on stored minutes.
    EXPECT_EQ(minutes.mid(29), (QStringList{"150 分钟", "180 分钟", "210 分钟", "240 分钟"}));
    const QStringList points = items(QStringLiteral("DropFen4"));
    EXPECT_EQ(points.size(), 29);
    EXPECT_EQ(points.mid(0, 7), (QStringList{"0.5 分", "1 分", "1.5 分", "2 分", "2.5 分", "3 分", "4 分"}));
    EXPECT_EQ(points.last(), QStringLiteral("30 分"));
    const QStringList partial = items(QStringLiteral("DropFen5"));
    EXPECT_EQ(partial.size(), 18);
    EXPECT_EQ(partial.mid(0, 4), (QStringList{"0.0 分", "0.1 分", "0.2 分", "0.3 分"}));
    // Tenths run up to 1.0 at index 10, then come the larger steps. These texts always carry one
    // decimal, unlike those of the points lists, so entry() must be given "2.0 分" and not "2 分".
    EXPECT_EQ(partial.mid(10), (QStringList{"1.0 分", "1.5 分", "2.0 分", "2.5 分", "3.0 分", "4.0 分", "5.0 分", "6.0 分"}));
    const QStringList stages = items(QStringLiteral("ComboDrop2"));
    // The empty entry at index 0 is what clears a code when it is picked.
    EXPECT_EQ(stages.first(), QString());
    EXPECT_EQ(stages.value(1), QStringLiteral("学前"));
}

TEST_F(SetKSWindowTest, APaperScopeIsRecountedAndShown)
{
    // The paper is stored with a false count of 999. Opening the window counts its questions, 3 +
    // 1 = 4, and writes that number back to 试卷库.
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套"), QStringLiteral("0201"), 999));
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 3, 2));
    test::BankQuestion q;
    q.id = QStringLiteral("T");
    q.picture = QStringLiteral("jpg");
    ASSERT_TRUE(bank.add(q));
    ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P1'")));
    open(kSettings);
    EXPECT_EQ(label(QStringLiteral("LabTop3")), QStringLiteral("第一套"));
    EXPECT_EQ(label(QStringLiteral("LabelLx01")), QStringLiteral("试卷类别："));
    EXPECT_EQ(label(QStringLiteral("LabelLx02")), QStringLiteral("数学"));
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("4 道"));
    EXPECT_EQ(label(QStringLiteral("LabelLx06")), QStringLiteral("1 道"));
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select 总题数 From 试卷库 Where 编号 = 'P1'")).toInt(), 4);

    // With a current paper, the codes do not change the counts.
    window->pickCode(3, entry(QStringLiteral("ComboDrop3"), QStringLiteral("英语")));
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("4 道"));
    EXPECT_EQ(box(QStringLiteral("txtFields3")), QStringLiteral("0102"));
}

TEST_F(SetKSWindowTest, ACodeScopeCountsPapersQuestionsAndPictures)
{
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套"), QStringLiteral("0201")));
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P2"), QStringLiteral("第二套"), QStringLiteral("0102")));
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 3, 2)); // 类别 0201
    test::BankQuestion q;
    q.id = QStringLiteral("E1");
    q.paper = QStringLiteral("P2");
    q.codes[2] = QStringLiteral("0102");
    q.picture = QStringLiteral("png");
    ASSERT_TRUE(bank.add(q));
    // The same object is added again under a new number, so E2 keeps the paper P2 and the code
    // 0102 of E1 and differs only in having no picture.
    q.id = QStringLiteral("E2");
    q.picture = QString();
    ASSERT_TRUE(bank.add(q));
    // With all three codes empty and no current paper the scope is the whole bank: 3 + 2 = 5
    // questions in 2 papers, one of them with a picture.
    ASSERT_TRUE(bank.setUser(QStringLiteral("类别 = '', 阶段 = '', 难度 = ''")));
    open(kSettings);
    EXPECT_EQ(label(QStringLiteral("LabTop3")), kPrompt);
    EXPECT_EQ(label(QStringLiteral("LabelLx01")), QStringLiteral("试卷范围："));
    EXPECT_EQ(label(QStringLiteral("LabelLx02")), QStringLiteral("2 套试卷"));
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("5 道"));
    EXPECT_EQ(label(QStringLiteral("LabelLx06")), QStringLiteral("1 道"));

    // A code matches by its beginning: 01 takes in 0102 but not 0201, which leaves P2 with its two
    // questions.
    window->pickCode(3, entry(QStringLiteral("ComboDrop3"), QStringLiteral("语言文字"))); // 01: begins 0102
    EXPECT_EQ(box(QStringLiteral("TextDrop3")), QStringLiteral("语言文字"));
    EXPECT_EQ(box(QStringLiteral("txtFields3")), QStringLiteral("01"));
    EXPECT_EQ(label(QStringLiteral("LabelLx02")), QStringLiteral("1 套试卷"));
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("2 道"));
    EXPECT_EQ(label(QStringLiteral("LabelLx06")), QStringLiteral("1 道"));
    // The codes narrow the scope together: no question has both a category beginning with 01 and
    // the stage 03.
    window->pickCode(2, entry(QStringLiteral("ComboDrop2"), QStringLiteral("初中"))); // 03: nothing in it
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("0 道"));
    window->pickCode(2, 0); // the empty entry clears the code and widens at once
    EXPECT_EQ(box(QStringLiteral("txtFields2")), QString());
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("2 道"));
    // The stored codes are not touched until a save.
    EXPECT_EQ(bank.user(QStringLiteral("类别")).toString(), QString());
}

TEST_F(SetKSWindowTest, CodesMissingFromTheirListsOnOpening)
{
    // Neither 99 nor 77 is in its list, but the two fields treat that differently: the difficulty
    // is cleared, the stage is kept without a name.
    ASSERT_TRUE(bank.setUser(QStringLiteral("难度 = '99', 阶段 = '77', 类别 = '0201'")));
    open(kSettings);
    EXPECT_EQ(box(QStringLiteral("txtFields5")), QString()); // a difficulty missing from its list is cleared
    EXPECT_EQ(box(QStringLiteral("TextDrop5")), QString());
    EXPECT_EQ(box(QStringLiteral("txtFields2")), QStringLiteral("77")); // a stage stays, without a name
    EXPECT_EQ(box(QStringLiteral("TextDrop2")), QString());
    EXPECT_EQ(box(QStringLiteral("TextDrop3")), QStringLiteral("数学"));
    // The save stores what the boxes hold, so the cleared difficulty is written as empty and the
    // unknown stage 77 survives.
    window->saveAndClose();
    EXPECT_EQ(bank.user(QStringLiteral("难度")).toString(), QString());
    EXPECT_EQ(bank.user(QStringLiteral("阶段")).toString(), QStringLiteral("77"));
    EXPECT_EQ(bank.user(QStringLiteral("类别")).toString(), QStringLiteral("0201"));
}

TEST_F(SetKSWindowTest, AStoredPaperThatIsGoneFallsBackToTheCodes)
{
    ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = '已删除'")));
    // Puts the missing paper's number into the current user as well, so the check below shows that
    // opening the window clears it there. The database row is checked after the save.
    DuQuBenDiUser(QStringLiteral("单机用户"));
    open(kSettings);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(label(QStringLiteral("LabTop3")), kPrompt);
    EXPECT_EQ(label(QStringLiteral("LabelLx01")), QStringLiteral("试卷范围："));
    EXPECT_EQ(app().MyUserInfo.试卷号, QString());
    window->saveAndClose();
    EXPECT_EQ(bank.user(QStringLiteral("试卷号")).toString(), QString());
}

TEST_F(SetKSWindowTest, ThePaperListChoosesTheCurrentPaper)
{
    open(kSettings);
    window->show();
    window->togglePaperList();
    QListWidget* list = child<QListWidget>(QStringLiteral("ListTop"));
    ASSERT_TRUE(shown(QStringLiteral("ListTop")));
    // Index 0 is the entry for no paper, so the papers themselves start at 1.
    ASSERT_EQ(list->count(), 1); // no papers: the dashed entry alone
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(" -").repeated(20));
    window->togglePaperList();
    EXPECT_FALSE(shown(QStringLiteral("ListTop")));

    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套"), QStringLiteral("0201"), 42));
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P2"), QStringLiteral("第二套"), QStringLiteral("0201"), 7));
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 2, 2, QStringLiteral("P2")));
    // The list is filled anew each time it opens; the two papers added while it was closed now
    // appear, their counts padded to three digits.
    window->togglePaperList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("042道 - 第一套"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("007道 - 第二套"));
    // An item view takes its mouse events on the viewport, so the click goes there, at the middle
    // of the third row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(shown(QStringLiteral("ListTop")));
    // Unlike the other settings, the chosen paper is written at once, without a save. The count
    // shown below is the real 2, not the stored 7.
    EXPECT_EQ(bank.user(QStringLiteral("试卷号")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
    EXPECT_EQ(label(QStringLiteral("LabTop3")), QStringLiteral("第二套"));
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("2 道")); // recounted

    window->togglePaperList();
    // The dashed entry clears the current paper, in the database too, and the codes set the scope
    // again.
    window->choosePaper(0);
    EXPECT_EQ(bank.user(QStringLiteral("试卷号")).toString(), QString());
    EXPECT_EQ(label(QStringLiteral("LabTop3")), kPrompt);
    EXPECT_EQ(label(QStringLiteral("LabelLx01")), QStringLiteral("试卷范围："));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(SetKSWindowTest, AFailedPaperChoiceCarriesOnWithoutAPaper)
{
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
    open(kSettings);
    window->togglePaperList();
    // The list is already filled, so P1 can still be picked, but there is no user row left to
    // write its number to.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Delete From 用户表")));
    window->choosePaper(1);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[向数据库中写入试卷号]时出错了！")});
    EXPECT_EQ(notes.messages.value(0).title, kAppTitle);
    // The failed write must not leave P1 as the current paper in memory either.
    EXPECT_EQ(app().MyUserInfo.试卷号, QString());
    EXPECT_EQ(label(QStringLiteral("LabTop3")), kPrompt);
}

TEST_F(SetKSWindowTest, TheResetZeroesEveryCounterAndRecountsEveryPaper)
{
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套"), QStringLiteral("0201"), 50));
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P2"), QStringLiteral("第二套"), QStringLiteral("0201"), 50));
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 3, 2, QStringLiteral("P1")));
    ASSERT_TRUE(bank.addMany(QStringLiteral("T"), 2, 8, QStringLiteral("P2")));
    open(kSettings);
    const QString question = QStringLiteral("要整理试卷并{初始化答题信息}吗？---即清空[难点学习]记录。\r\n\r\n"
                                            "点击【是】将本机所有试题的答题数、答对数重置为零！需等待一小段时间！");
    // Answers the next question with no. Once this reply is used up, the second reset below gets a
    // yes.
    notes.answers = {false};
    window->resetStatistics();
    EXPECT_EQ(notes.texts(), QStringList{question});
    // Five questions with 7 answers each give 35, so the refused reset has changed nothing.
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select sum(答题数) From 总题库")).toInt(), 35);

    notes.clear();
    window->resetStatistics();
    EXPECT_EQ(notes.texts(), (QStringList{question, QStringLiteral("已完成【初始化试卷信息】，已将答题数、答对数重置为零！")}));
    EXPECT_TRUE(notes.messages.value(0).question);
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select sum(答题数) + sum(答对数) From 总题库")).toInt(), 0);
    // Both papers were stored with 50; the reset also replaces that by the real counts, 3 and 2.
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select group_concat(总题数) From 试卷库")).toString(), QStringLiteral("3,2"));
}

TEST_F(SetKSWindowTest, TheResetReportsItsFailuresButNotAnEmptyBank)
{
    const QString done = QStringLiteral("已完成【初始化试卷信息】，已将答题数、答对数重置为零！");
    open(kSettings);
    window->resetStatistics();
    // Zeroing no rows at all must not be taken for a failed write. Index 0 of the texts is the
    // question, index 1 the outcome.
    EXPECT_EQ(notes.texts().value(1), done); // an empty bank has nothing to zero

    // The recount fails: the papers cannot be read.
    ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 2, 2));
    // Without this table only the recount can fail. The zeroing comes before it and stays done,
    // which the sum of 0 below confirms.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 试卷库 Rename To 旧试卷库")));
    notes.clear();
    window->resetStatistics();
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("答题数、答对数已重置为零，但重新统计各试卷的题数时出现异常！"));
    EXPECT_EQ(notes.messages.value(1).title, QStringLiteral("出错了："));
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select sum(答题数) From 总题库")).toInt(), 0);

    // The zeroing fails: the questions cannot be written.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 总题库 Rename To 旧总题库")));
    notes.clear();
    window->resetStatistics();
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("将答题数、答对数重置为零时出现异常，学习记录未能清零！"));
    EXPECT_EQ(notes.messages.size(), 2);
}

TEST_F(SetKSWindowTest, WithoutAUserRowNothingLoadsAndTheSaveSaysSo)
{
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Delete From 用户表")));
    open(kSettings);
    // A missing row is no error on opening: the boxes show the defaults and nothing is said until
    // the save finds no row to write to.
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(box(QStringLiteral("TextTiShu0")), QStringLiteral("100 道"));
    EXPECT_EQ(box(QStringLiteral("TextFen5")), QStringLiteral("0.5 分"));
    window->saveAndClose();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("存储用户的基本信息时，出现异常！")});
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("出错了："));
    EXPECT_EQ(window->result(), QDialog::Accepted); // the window closes all the same
}

TEST_F(SetKSWindowTest, AFailedReadSaysSo)
{
    // Here the query itself fails, unlike the missing row above, so the window speaks up while it
    // opens. Only the first message is checked.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 用户表 Rename To 旧用户表")));
    open(kSettings);
    EXPECT_EQ(notes.texts().value(0), QStringLiteral("读取用户的基本信息时，出现异常！"));
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("出错了："));
}
