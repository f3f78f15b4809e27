// The test screen offscreen: loading and the answer sheet, showing a row, moving and the
// keys, answering with partial credit and the counters, marking, the minute count, the
// hand-in with its report, review, sealing and the edit jump.
#include "core/Openers.h"
#include "display/MekPicGif.h"
#include "mocktest/KaoShiFixture.h"
#include "support/ScopedSeam.h"
#include "support/TickingNotifier.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QTimer>

#include "platform/ui/Geometry.h"

using namespace vx;

namespace {

const QString kGrey = QStringLiteral("#808080");
const QStringList kFive{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                        QStringLiteral("戊")};

struct KaoShiTest : test::KaoShiFixture {
    // Three rows: a fill-in stored first, a single choice and a multiple choice; they show
    // by type: S (2), M (8), F (14).
    void threeRows()
    {
        ASSERT_TRUE(question(QStringLiteral("F"), 14, QStringLiteral("123")));
        ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("B"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral(" \r\n　")}));
        ASSERT_TRUE(question(QStringLiteral("M"), 8, QStringLiteral("ABD"), kFive));
        ASSERT_TRUE(testRow(QStringLiteral("F"), 2));
        ASSERT_TRUE(testRow(QStringLiteral("S"), 1));
        ASSERT_TRUE(testRow(QStringLiteral("M"), 2));
    }
};

} // namespace

TEST_F(KaoShiTest, LoadingOrdersTheRowsByTypeAndGreysTheButtonsWithoutRows)
{
    threeRows();
    ASSERT_TRUE(bank.setUser(QStringLiteral("已用分钟 = 95")));
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(screen->rows().count(), 3);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Lumo题库 --- 根据用户自定义的选择条件进行模拟测试"));
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("提交试卷"));
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("封卷再考"));
    EXPECT_EQ(shownId(), QStringLiteral("S"));
    EXPECT_EQ(text(QStringLiteral("lblLabels11")), QStringLiteral("1"));
    EXPECT_EQ(caption(QStringLiteral("CmdBiaoJi")), QStringLiteral("标记 1"));
    EXPECT_EQ(text(QStringLiteral("lblLabels12")), QStringLiteral("1.0"));
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("-5")); // the total was lowered later
    EXPECT_EQ(text(QStringLiteral("labTime2")), QStringLiteral("90"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(sheet(i)->isEnabled());
        EXPECT_EQ(sheetColour(i), legend(0));
    }
    for (int i : {4, 60, 120}) {
        EXPECT_FALSE(sheet(i)->isEnabled()) << i;
        EXPECT_EQ(sheetColour(i).name(), kGrey) << i;
    }
    // The single choice hides its empty option C (blanks and line breaks only), and D, E.
    EXPECT_TRUE(shown(QStringLiteral("LabA")) && shown(QStringLiteral("LabB")));
    EXPECT_FALSE(shown(QStringLiteral("LabC")) || shown(QStringLiteral("RichTextBox4")));
    EXPECT_FALSE(shown(QStringLiteral("ButHuiDa")));
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("txtFields3"))->isReadOnly());
    // Three sheet buttons jump in either order.
    screen->clickSheet(3);
    EXPECT_EQ(shownId(), QStringLiteral("F"));
    EXPECT_TRUE(shown(QStringLiteral("TextHuiDa")));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("ButHuiDa"))->x(), ui::twipsToPixels(5160));
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("提交此回答"));
    screen->clickSheet(2);
    EXPECT_EQ(shownId(), QStringLiteral("M"));
    EXPECT_TRUE(shown(QStringLiteral("ButHuiDa")));
    EXPECT_FALSE(shown(QStringLiteral("TextHuiDa")));
}

TEST_F(KaoShiTest, ATestWithMoreThan120RowsShowsTheFirst120ByTypeThenKey)
{
    ASSERT_TRUE(bank.addMany(QStringLiteral("E"), 5, 15));
    ASSERT_TRUE(bank.addMany(QStringLiteral("J"), 120, 1));
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考类, 考试人, 性质, 得分数) "
                                            "Select 发表号, '无', '单机用户', 性质, 1 From 总题库 Order By 性质 Desc")));
    open();
    EXPECT_EQ(screen->rows().count(), 120);
    EXPECT_TRUE(sheet(120)->isEnabled());
    for (int i = 1; i <= 120; ++i)
        ASSERT_TRUE(screen->rows().at(i).text(QStringLiteral("发表号")).startsWith(QLatin1Char('J'))) << i;
}

TEST_F(KaoShiTest, WithoutRowsTheScreenSaysSoAndOnlyLeaves)
{
    open();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("根据您设置的条件，【考题库】中无相关试题，请重新设置测试条件！")});
    EXPECT_FALSE(sheet(1)->isEnabled());
    EXPECT_EQ(sheetColour(1).name(), kGrey);
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("dcButTiJiao"))->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("cmdNext")) || shown(QStringLiteral("CmdBiaoJi")));
    EXPECT_FALSE(screen->timerActive());
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("剩余"));
    notes.clear();
    for (int k : {Qt::Key_Return, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Escape})
        key(k);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(notes.beeps, 0);
    EXPECT_TRUE(screen->isVisible());
    click(QStringLiteral("dcButMyExit")); // "退出": no question
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(KaoShiTest, TheKeysMoveWrapAndNeverCloseTheWindow)
{
    threeRows();
    open();
    key(Qt::Key_PageUp); // previous on the first row: a beep, no message
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_TRUE(notes.messages.isEmpty());
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(position(), 3);
    key(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier); // not exactly Ctrl: previous
    EXPECT_EQ(position(), 2);
    key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier); // next
    EXPECT_EQ(position(), 3);
    key(Qt::Key_PageDown); // past the last: beep, message, first row
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(notes.beeps, 2);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。")});
    key(Qt::Key_End);
    EXPECT_EQ(position(), 3);
    key(Qt::Key_Home);
    EXPECT_EQ(position(), 1);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(position(), 1);
    // Enter on a single choice (no answer button) moves on and records nothing.
    key(Qt::Key_Return);
    EXPECT_EQ(position(), 2);
    EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).isNull());
    key(Qt::Key_Escape);
    key(Qt::Key_F12);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(position(), 2);
}

TEST_F(KaoShiTest, AnsweringScoresAtOnceWithPartialCreditAndRaisesTheCounters)
{
    threeRows();
    open();
    // Single choice: the first tick records it; wrong scores 0.
    screen->clickOption(0);
    EXPECT_EQ(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    EXPECT_EQ(testColumn(QStringLiteral("S"), QStringLiteral("考试得分")).toDouble(), 0);
    EXPECT_EQ(testColumn(QStringLiteral("S"), QStringLiteral("考试时间")).toString(), QStringLiteral("2012-08-23 14:05:09"));
    EXPECT_EQ(counters(QStringLiteral("S")), std::make_pair(3, 8));
    EXPECT_EQ(sheetColour(1), legend(1));
    EXPECT_EQ(position(), 2);
    // Multiple choice ABD: A and B are not recorded by themselves; Enter records them.
    screen->clickOption(0);
    click(QStringLiteral("LabB"));
    EXPECT_TRUE(testColumn(QStringLiteral("M"), QStringLiteral("考试回答")).isNull());
    EXPECT_EQ(position(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(testColumn(QStringLiteral("M"), QStringLiteral("考试回答")).toString(), QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("M"), QStringLiteral("考试得分")).toDouble(), 1.0); // 2 x 0.5
    EXPECT_EQ(counters(QStringLiteral("M")), std::make_pair(3, 8)); // partly right is not right
    // Back on it: the recorded answer shows as ticks; all five ticked submit by themselves.
    screen->clickSheet(2);
    EXPECT_TRUE(shown(QStringLiteral("LabAok")) && shown(QStringLiteral("LabBok")) && !shown(QStringLiteral("LabCok")));
    EXPECT_EQ(text(QStringLiteral("lblLabels14")), QStringLiteral("AB"));
    screen->clickOption(1); // B off
    screen->clickOption(1); // B on again
    screen->clickOption(2);
    screen->clickOption(3);
    EXPECT_EQ(position(), 2);
    screen->clickOption(4);
    EXPECT_EQ(testColumn(QStringLiteral("M"), QStringLiteral("考试回答")).toString(), QStringLiteral("ABCDE"));
    EXPECT_EQ(testColumn(QStringLiteral("M"), QStringLiteral("考试得分")).toDouble(), 0);
    EXPECT_EQ(position(), 3);
    // Fill-in typed in full width: judged folded, full points, right counter.
    child<QLineEdit>(QStringLiteral("TextHuiDa"))->insert(QStringLiteral("１２３")); // as typed
    key(Qt::Key_Enter);
    EXPECT_EQ(testColumn(QStringLiteral("F"), QStringLiteral("考试回答")).toString(), QStringLiteral("123"));
    EXPECT_EQ(testColumn(QStringLiteral("F"), QStringLiteral("考试得分")).toDouble(), 2);
    EXPECT_EQ(counters(QStringLiteral("F")), std::make_pair(4, 8));
    EXPECT_EQ(position(), 1); // answering the last row wraps with the message
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。")});
    // Answered right twice: both counters twice.
    screen->clickSheet(3);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextHuiDa"))->text(), QStringLiteral("123"));
    screen->submitAnswer();
    EXPECT_EQ(counters(QStringLiteral("F")), std::make_pair(5, 9));
}

TEST_F(KaoShiTest, MarkingColoursTheSheetUntilTheQuestionIsAnswered)
{
    threeRows();
    open();
    click(QStringLiteral("CmdBiaoJi"));
    EXPECT_EQ(sheetColour(1), legend(2));
    EXPECT_EQ(testColumn(QStringLiteral("S"), QStringLiteral("标记人")).toString(), QStringLiteral("单机用户"));
    EXPECT_EQ(position(), 1);
    screen->markQuestion(); // not a toggle
    EXPECT_EQ(sheetColour(1), legend(2));
    // A reopened test shows marked rows, answered or not, as marked.
    screen.reset();
    open();
    EXPECT_EQ(sheetColour(1), legend(2));
    screen->clickOption(1);
    EXPECT_EQ(sheetColour(1), legend(1));
    EXPECT_EQ(testColumn(QStringLiteral("S"), QStringLiteral("标记人")).toString(), QString());
    EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("S"), QStringLiteral("考试得分")).toDouble(), 1.0);
}

TEST_F(KaoShiTest, ARowOfAnotherUserAndAFailedWriteChangeNothing)
{
    threeRows();
    open();
    // The row is another user's by now (a stale snapshot): refused, nothing written.
    app().MyUserInfo.用户号 = QStringLiteral("别人");
    screen->clickOption(1);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("你不能回答{其它用户}保存的测试题！")});
    EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).isNull());
    app().MyUserInfo.用户号 = QStringLiteral("单机用户");
    notes.clear();
    // A write that fails: a clear message, the sheet, the row and the position as they were.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Create Trigger no_answers Before Update Of 答题数 On 总题库 "
                                            "Begin Select Raise(Abort, 'locked'); End")));
    screen->submitAnswer(); // B, still ticked
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库错误："));
    EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).isNull()); // rolled back
    EXPECT_EQ(counters(QStringLiteral("S")), std::make_pair(3, 7));
    EXPECT_EQ(sheetColour(1), legend(0));
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(screen->rows().current().text(QStringLiteral("考试回答")), QString());
    EXPECT_EQ(text(QStringLiteral("lblLabels14")), QString());
}

TEST_F(KaoShiTest, AMinuteIsCountedEverySixtyTicksAndTheTimeUpHandsIn)
{
    threeRows();
    open();
    EXPECT_TRUE(screen->timerActive());
    ticks(59);
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("90"));
    screen->timerTick();
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 1);
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("89"));
    EXPECT_EQ(screen->secondTicks(), 0);
    EXPECT_TRUE(notes.messages.isEmpty());
    // Sealed at the total and resumed: handed in at the first counted minute.
    screen.reset();
    ASSERT_TRUE(bank.setUser(QStringLiteral("已用分钟 = 90")));
    open();
    ticks(59);
    EXPECT_TRUE(screen->answering());
    screen->timerTick();
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 91);
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("-1"));
    // No confirmation: the report, then the time-up message; the timer stops.
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("考试成绩"));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("考试时间已用完，已完成强制交卷！"));
    EXPECT_FALSE(screen->answering());
    EXPECT_FALSE(screen->timerActive());
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QString());
    ticks(120); // review counts nothing
    EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 91);
}

TEST_F(KaoShiTest, TheTimeRunningOutBehindTheHandInQuestionHandsInOnce)
{
    threeRows();
    ASSERT_TRUE(bank.setUser(QStringLiteral("考试分钟 = 5, 已用分钟 = 4")));
    test::TickingNotifier ticking;
    open();
    ticking.screen = screen.get();
    ticking.ticksWhileUp = 60;
    click(QStringLiteral("dcButTiJiao"));
    QStringList texts;
    for (const auto& m : ticking.messages)
        texts << m.title;
    // The question, then (once it has closed) the forced hand-in's report and message.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("要交卷吗？"), QStringLiteral("考试成绩"), QStringLiteral("Lumo题库")}));
    EXPECT_FALSE(screen->answering());
}

TEST_F(KaoShiTest, HandInReportReviewAndLeaving)
{
    threeRows();
    open();
    screen->clickOption(1); // S right: 1
    screen->clickOption(0); // M: A and B, partial 1
    screen->clickOption(1);
    screen->submitAnswer();
    notes.clear();
    notes.answers = {false};
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_TRUE(screen->answering()); // No: nothing happens
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("请确认是否【提交所有回案】，完成本次模拟测试？"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("要交卷吗？"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("考试成绩"));
    EXPECT_EQ(notes.messages[1].text,
              QStringLiteral("考试得分：【 2.00 分 】，总分：【 5.00 分 】。\r\n\r\n----> 百分制成绩为：【 40.00 分 】。"));
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("查看成绩"));
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("退出"));
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QString());
    EXPECT_EQ(app().MyUserInfo.考题号, QString());
    EXPECT_EQ(sheetColour(1), legend(3));
    EXPECT_EQ(sheetColour(2), legend(4)); // partly right
    EXPECT_EQ(sheetColour(3), legend(4)); // unanswered
    EXPECT_EQ(position(), 3);
    // Review: marks, verdicts, no answering controls; the answer button only moves on.
    EXPECT_FALSE(shown(QStringLiteral("cmdNext")) || shown(QStringLiteral("CmdBiaoJi")) || shown(QStringLiteral("TextHuiDa")));
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("[123]  下一题"));
    notes.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("OK! ==> 下一题"));
    EXPECT_EQ(colour(child<QPushButton>(QStringLiteral("ButHuiDa"))), legend(3));
    click(QStringLiteral("ButHuiDa"));
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("[ABD]  下一题"));
    EXPECT_EQ(colour(child<QPushButton>(QStringLiteral("ButHuiDa"))), legend(4));
    EXPECT_EQ(text(QStringLiteral("LabAok")), QStringLiteral("√"));
    EXPECT_TRUE(shown(QStringLiteral("LabDok")));
    EXPECT_FALSE(shown(QStringLiteral("LabCok")));
    screen->clickOption(2); // no effect in review
    screen->markQuestion();
    EXPECT_EQ(testColumn(QStringLiteral("M"), QStringLiteral("标记人")).toString(), QString());
    EXPECT_FALSE(shown(QStringLiteral("LabCok")));
    // The report again: the same text, the last question.
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("考试成绩"));
    EXPECT_EQ(position(), 3);
    // Reopened: review from the start, unanswered wrong.
    screen.reset();
    notes.clear();
    open();
    EXPECT_FALSE(screen->answering());
    EXPECT_EQ(sheetColour(1), legend(3));
    EXPECT_EQ(sheetColour(3), legend(4));
    click(QStringLiteral("dcButMyExit"));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(KaoShiTest, AHandInThatCannotBeStoredStillShowsTheReportAndSaysSo)
{
    threeRows();
    open();
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Create Trigger keep_marker Before Update Of 考题号 On 用户表 "
                                            "Begin Select Raise(Abort, 'locked'); End")));
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 3);
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("考试成绩"));
    EXPECT_EQ(notes.messages[2].text, QStringLiteral("交卷结果未能保存到数据库！下次打开时，本次测试仍可继续答题。"));
    EXPECT_FALSE(screen->answering());
    // What is stored decides: the test opens for answering again.
    EXPECT_EQ(app().MyUserInfo.考题号, QStringLiteral("模拟考试"));
    screen.reset();
    open();
    EXPECT_TRUE(screen->answering());
}

TEST_F(KaoShiTest, AllRowsWorthNothingGiveATotalOf100)
{
    ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("A"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(testRow(QStringLiteral("S"), 0));
    open();
    screen->clickOption(0);
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[1].text,
              QStringLiteral("考试得分：【 0.00 分 】，总分：【 100.00 分 】。\r\n\r\n----> 百分制成绩为：【 0.00 分 】。"));
}

TEST_F(KaoShiTest, ARowWhoseQuestionIsGoneShowsEmptyAndCountsWrong)
{
    threeRows();
    ASSERT_TRUE(testRow(QStringLiteral("GONE"), 3));
    open();
    ASSERT_EQ(screen->rows().count(), 4);
    screen->clickSheet(1); // Null type sorts first
    EXPECT_EQ(shownId(), QString());
    EXPECT_EQ(text(QStringLiteral("lblLabels6")), QString());
    screen->clickOption(0); // a type-0 tick: recorded, wrong
    EXPECT_EQ(testColumn(QStringLiteral("GONE"), QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    EXPECT_EQ(testColumn(QStringLiteral("GONE"), QStringLiteral("考试得分")).toDouble(), 0);
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_EQ(sheetColour(1), legend(4));
    EXPECT_TRUE(notes.messages[1].text.contains(QStringLiteral("总分：【 8.00 分 】")));
}

TEST_F(KaoShiTest, SealingAsksAndAResumeKeepsAnswersMarksAndMinutes)
{
    threeRows();
    open();
    screen->clickOption(1);
    click(QStringLiteral("CmdBiaoJi"));
    ticks(60);
    notes.answers = {false};
    click(QStringLiteral("dcButMyExit"));
    EXPECT_TRUE(screen->isVisible());
    screen->close(); // the window manager's close asks too
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("确认是否要封卷，等有时间再测试？"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("封卷："));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QStringLiteral("模拟考试"));
    screen.reset();
    open();
    EXPECT_TRUE(screen->answering());
    EXPECT_EQ(sheetColour(1), legend(1));
    EXPECT_EQ(sheetColour(2), legend(2));
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("89"));
}

TEST_F(KaoShiTest, TheHiddenPanelAndTheIdsAreForMakersOnly)
{
    threeRows();
    open();
    app().MyUserInfo.信誉度 = 7; // a remote learner's level; local users stay at 6
    screen->cmdFirst();
    EXPECT_FALSE(shown(QStringLiteral("lblLabels9")));
    screen->clickLabel(9);
    EXPECT_FALSE(shown(QStringLiteral("FrameYC")));
    app().MyUserInfo.信誉度 = 8;
    screen->cmdFirst();
    EXPECT_TRUE(shown(QStringLiteral("lblLabels9")) && shown(QStringLiteral("lblLabels10")));
    screen->clickLabel(12);
    EXPECT_FALSE(shown(QStringLiteral("FrameYC")));
    click(QStringLiteral("lblLabels9"));
    EXPECT_TRUE(shown(QStringLiteral("FrameYC")));
    screen->clickLabel(9);
    EXPECT_FALSE(shown(QStringLiteral("FrameYC")));
}

TEST_F(KaoShiTest, PicturesShowAndZoomOnlyWhenThereIsOne)
{
    threeRows();
    ASSERT_TRUE(question(QStringLiteral("X"), 15, QStringLiteral("论述")));
    ASSERT_TRUE(testRow(QStringLiteral("X"), 5));
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg', 位图 = ? Where 发表号 = 'S'"), {test::jpegPicture()}));
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg' Where 发表号 = 'M'"))); // no blob stored
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Update 总题库 Set 图片 = '  ' Where 发表号 = 'F'")));
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Update 总题库 Set 图片 = 'xyz' Where 发表号 = 'X'")));
    open();
    auto* viewer = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    const QString file = app().LinShiTu1 + QStringLiteral(".jpg");
    EXPECT_TRUE(shown(QStringLiteral("MekPicGif1")));
    EXPECT_EQ(viewer->ZolPicFile(), file);
    EXPECT_TRUE(QFileInfo::exists(file));
    key(Qt::Key_F12);
    EXPECT_EQ(viewer->Gfd(), 2);
    EXPECT_EQ(viewer->pos(), QPoint(0, 0));
    key(Qt::Key_Escape);
    EXPECT_LT(viewer->Gfd(), 2);
    EXPECT_TRUE(screen->isVisible());
    screen->cmdNext(); // no blob: the earlier picture is gone, "无图片" shows
    EXPECT_TRUE(shown(QStringLiteral("MekPicGif1")));
    EXPECT_FALSE(QFileInfo::exists(file));
    screen->cmdNext(); // two blanks: a picture for the layout, none shown
    EXPECT_FALSE(shown(QStringLiteral("MekPicGif1")));
    key(Qt::Key_F12);
    EXPECT_LT(viewer->Gfd(), 2);
    screen->cmdNext(); // a type outside the list: no file
    EXPECT_EQ(viewer->ZolPicFile(), QString());
}

TEST_F(KaoShiTest, TheEditJumpIsForOwnersAndOpensTheEditorOnceTheScreenHasClosed)
{
    ASSERT_TRUE(question(QStringLiteral("MINE"), 2, QStringLiteral("A"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(question(QStringLiteral("THEIRS"), 2, QStringLiteral("A"), {QStringLiteral("一"), QStringLiteral("二")},
                         QStringLiteral("别人")));
    ASSERT_TRUE(testRow(QStringLiteral("MINE"), 1));
    ASSERT_TRUE(testRow(QStringLiteral("THEIRS"), 1));
    ASSERT_TRUE(bank.setUser(QStringLiteral("信誉度 = 1")));
    QStringList edited;
    test::ScopedValue editor(openers().openQuestionEditor, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        edited << app().ChuanDi_FaBiaoHao;
    });
    DuQuBenDiUser(QStringLiteral("单机用户"));
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<FrmKaoShi*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("dcButEdit"))->isVisibleTo(w));
        w->cmdNext();
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("dcButEdit"))->isVisibleTo(w));
        w->cmdNext();
        w->findChild<QPushButton*>(QStringLiteral("dcButEdit"))->click();
    });
    runTestScreen();
    EXPECT_EQ(edited, QStringList{QStringLiteral("MINE")});
    EXPECT_TRUE(notes.messages.size() == 1); // the wrap message only
    EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QStringLiteral("模拟考试")); // still sealed
}

TEST_F(KaoShiTest, ATestThatCannotBeReadIsNeverShown)
{
    threeRows();
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 考题库 Rename To 考题库_旧")));
    DuQuBenDiUser(QStringLiteral("单机用户"));
    bool shownScreen = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            shownScreen = true;
            QApplication::activeModalWidget()->hide();
        }
    });
    runTestScreen();
    QApplication::processEvents();
    EXPECT_FALSE(shownScreen);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库错误："));
}


// On a screen 720 pixels high (the test run's own screen, see CMakeLists) the window is
// short enough for it with its title bar, and on every row (options A to E, a stem with E,
// a typed answer) each control shown lies inside it, the question rows above the sheet.
// The sheet's bottom row overhangs the window by a pixel, as it does on a large screen;
// LineB is the design's line left of the window.
TEST_F(KaoShiTest, OnAShortScreenEveryControlShowsInsideTheShorterWindow)
{
    if (QGuiApplication::primaryScreen()->geometry().height() > 720)
        GTEST_SKIP() << "needs a screen at most 720 pixels high";
    threeRows();
    ASSERT_TRUE(question(QStringLiteral("K"), 0, QStringLiteral("A"), kFive));
    ASSERT_TRUE(testRow(QStringLiteral("K"), 1));
    open();
    EXPECT_LE(screen->height() + 21, 720);
    const QWidget* sheet = child(QStringLiteral("FrameDaTi"));
    const QRect inside = screen->rect().adjusted(0, 0, 0, 1);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << position());
        for (const QWidget* w : screen->findChildren<QWidget*>()) {
            const bool onScreen = w->parentWidget() == screen.get();
            if (w == sheet || w->objectName() == QStringLiteral("LineB") || !(onScreen || w->parentWidget() == sheet)
                || !w->isVisibleTo(screen.get()))
                continue;
            const QRect place(w->mapTo(screen.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(place)) << w->objectName().toStdString();
            const QString name = w->objectName();
            if (onScreen && (name.startsWith(QStringLiteral("RichTextBox")) || name.startsWith(QStringLiteral("Lab")))) {
                EXPECT_LE(place.bottom(), sheet->y()) << name.toStdString();
            }
        }
        key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    }
}
