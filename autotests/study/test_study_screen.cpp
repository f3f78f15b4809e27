// The study screen driven offscreen: answering every kind of question, the counters
// in the database, the difficult mark, navigation with wrap-around and typed jumps,
// keys, the countdown, dragging the answer frame and the opening failures.
#include "core/AppState.h"
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "display/ScreenClass.h"
#include "platform/ui/RichTextBox.h"
#include "study/FrmKuanPing.h"
#include "display/ScreenTwips.h"
#include "study/StudyScreenFixture.h"
#include "study/StudyLaunch.h"
#include "study/StudyPlan.h"
#include "support/ScopedSeam.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace vx;
using vx::test::addQuestion;
using vx::test::Question;
using vx::test::question;
using vx::test::StudyScreenTest;

// Opens a fresh one-question screen for each row, clicks the listed letters in order and checks
// that the last click submits by itself, with no use of the submit button.
TEST_F(StudyScreenTest, TickedKindsRightAndWrongRaiseTheCounters)
{
    // clicks holds one option letter per click, in click order, which need not match the stored
    // order: "DCBA" is right for "ABCD". marks must be five characters long, trailing blanks
    // included, because the loop below reads positions 0 to 4. Example: answer "A" with a click on
    // B gives "vx   ", so the right option is ticked and the wrong choice crossed, while "ACE"
    // against all five ticked crosses only B and D.
    struct Case { QString type, answer, clicks; bool right; QString marks; };
    // marks: per option after the answer: ' ' hidden, 'v' √, 'x' Χ
    const Case cases[] = {
        {"0", "E", "E", true, "    v"},
        {"1", "A", "B", false, "vx   "},
        {"2", "B", "B", true, " v   "},
        {"5", "C", "A", false, "x v  "},
        {"8", "ACE", "ABCDE", false, "vxvxv"}, // all five ticked submit at once
        {"9", "ABCD", "DCBA", true, "vvvv "},  // four of A..D submit at once
    };
    for (const Case& c : cases) {
        Question q = question(QStringLiteral("K") + c.type, 1, c.type, c.answer);
        // The explanation keeps the screen on the question after a right answer. Without it the
        // type "0" card would move straight on, as KnowledgeCardWithoutExplanationMovesOn shows,
        // and the checks below would look at the wrong state.
        q.explanation = QStringLiteral("因为如此");
        ASSERT_TRUE(open({q}));
        for (QChar letter : c.clicks)
            click(QStringLiteral("Lab") + letter);
        EXPECT_TRUE(screen->answered()) << c.type.toStdString();
        // The pair is (times right, times answered). A new question starts at (0, 0), so a wrong
        // answer gives (0, 1) and a right one (1, 1).
        EXPECT_EQ(counters(q.id), std::make_pair(c.right ? 1 : 0, 1)) << c.type.toStdString();
        EXPECT_TRUE(shown(QStringLiteral("GifOkErr")));
        EXPECT_TRUE(shown(QStringLiteral("FrameDaAn")));
        EXPECT_EQ(child<QPushButton>(QStringLiteral("dcButNext"))->text(),
                  c.right ? QStringLiteral("你真棒！ =>  下一题") : QStringLiteral("回答错误！ ==>  下一题"));
        // Index 0 to 4 becomes LabAok to LabEok by adding it to the letter A.
        for (int i = 0; i < 5; ++i) {
            auto* mark = child<QLabel>(QStringLiteral("Lab%1ok").arg(QChar(u'A' + i)));
            const QChar want = c.marks.at(i);
            EXPECT_EQ(!mark->isHidden(), want != QLatin1Char(' ')) << c.type.toStdString() << " option " << i;
            if (want == QLatin1Char('x')) {
                EXPECT_EQ(mark->text(), QStringLiteral("Χ"));
            }
            if (want == QLatin1Char('v')) {
                EXPECT_EQ(mark->text(), QStringLiteral("√"));
            }
        }
    }
}

// Type "8" submits by itself only when all five options are ticked, so an answer of three needs
// the button. The test also covers ticking through the option text and unticking.
TEST_F(StudyScreenTest, MultipleChoiceWaitsForTheSubmitButton)
{
    Question q = question("M1", 1, "8", "ACE");
    q.explanation = QStringLiteral("解");
    ASSERT_TRUE(open({q}));
    // The frame with the submit button stays down until something is ticked.
    EXPECT_FALSE(shown("FrameHuiDa"));
    click("LabC");
    EXPECT_TRUE(shown("FrameHuiDa"));
    // The option text ticks like its letter.
    QTest::mouseClick(child<ui::RichTextBox>(QStringLiteral("RichTextBox2"))->viewport(), Qt::LeftButton);
    // RichTextBox2 belongs to option A, since the option boxes are numbered from 2, so C, A and E
    // are now ticked. That equals the right answer, yet three ticks must not submit.
    click("LabE");
    EXPECT_FALSE(screen->answered());
    click("LabE");
    click("LabE"); // untick and tick again
    click("dcButHuiDa");
    EXPECT_TRUE(screen->answered());
    // Counted as right only if the click on the text ticked A and the two extra clicks left E
    // ticked. The click order C, A, E does not matter.
    EXPECT_EQ(counters("M1"), std::make_pair(1, 1));
    // After answering an option click only re-opens the explanation.
    click("dcButClose");
    EXPECT_FALSE(shown("FrameDaAn"));
    click("LabB");
    EXPECT_TRUE(shown("FrameDaAn"));
    // B was not part of the answer, so a mark here would mean that the late click had still been
    // taken as a tick.
    EXPECT_TRUE(child("LabBok")->isHidden());
}

// Folding turns full-width characters into half-width ones and drops blanks, so "ＡＢ ３" matches
// "AB3". Letter case is kept, so "ABC" fails against "abc". The last row expects a wrong result
// although the typed text equals the stored answer.
TEST_F(StudyScreenTest, TypedAnswersAreFoldedBeforeTheCheck)
{
    struct Case { QString type, answer, typed; bool right; };
    const Case cases[] = {
        {"14", "42", "４２", true},
        {"14", "AB3", "ＡＢ ３", true},
        {"15", "x+y", "ｘ＋ｙ", true},
        {"14", "abc", "ABC", false},
        {"15", "1,000", "1,000", false},
    };
    for (const Case& c : cases) {
        // The typed text goes into the id, which gives each row its own question and its own
        // counters.
        const Question q = question(QStringLiteral("W") + c.typed, 1, c.type, c.answer);
        ASSERT_TRUE(open({q}));
        EXPECT_TRUE(shown("FrameHuiDa"));
        EXPECT_TRUE(shown("TextHuiDa"));
        // The text is put into the box directly; the Return key that follows is the only simulated
        // keystroke and is what submits it.
        child<ui::RichTextBox>(QStringLiteral("TextHuiDa"))->setText(c.typed);
        key(Qt::Key_Return); // Enter submits while the answer frame is up
        EXPECT_TRUE(screen->answered());
        EXPECT_EQ(counters(q.id), std::make_pair(c.right ? 1 : 0, 1)) << c.typed.toStdString();
        EXPECT_TRUE(shown("FrameDaAn")); // typed kinds always show the right answer
        EXPECT_EQ(text("lblLabels18"), c.answer);
        EXPECT_FALSE(shown("FrameHuiDa"));
    }
}

// With nothing to explain, a right answer is counted first and the next question is shown at once.
// answered() is false at the end because it now speaks of C2.
TEST_F(StudyScreenTest, KnowledgeCardWithoutExplanationMovesOn)
{
    ASSERT_TRUE(open({question("C1", 1, "0", "E"), question("C2", 2, "0", "E")}));
    click("LabE");
    EXPECT_EQ(counters("C1"), std::make_pair(1, 1));
    EXPECT_EQ(shownId(), QStringLiteral("C2"));
    EXPECT_FALSE(screen->answered());
}

TEST_F(StudyScreenTest, EmptyOptionsHideForChoiceTypesOnly)
{
    Question single = question("E1", 1, "2", "A");
    // Options are indexed from 0, so 3 and 4 are D and E. The text box of an option has its index
    // plus 2 as its number: D is RichTextBox5 and E is RichTextBox6.
    single.options[3] = single.options[4] = QString();
    Question card = question("E2", 2, "0", "E");
    card.options[4] = QString();
    ASSERT_TRUE(open({single, card}));
    EXPECT_TRUE(shown("LabC"));
    EXPECT_FALSE(shown("LabD"));
    EXPECT_FALSE(shown("RichTextBox5"));
    EXPECT_FALSE(shown("LabE"));
    screen->cmdNext();
    EXPECT_TRUE(shown("LabE")); // a knowledge card keeps its E
    EXPECT_TRUE(shown("RichTextBox6"));
}

TEST_F(StudyScreenTest, DifficultMarkWritesFiveAndZeroAndMovesOn)
{
    Question q = question("D1", 1);
    // Starting from 4 right of 4 shows that the mark overwrites the history: right falls to 0
    // while answered becomes 5. The same pair (0, 5) is what DifficultFirst puts in front in
    // TheThreeOrders.
    q.right = 4, q.answered = 4;
    ASSERT_TRUE(open({q, question("D2", 2)}));
    click("dcButNum");
    EXPECT_EQ(counters("D1"), std::make_pair(0, 5));
    EXPECT_EQ(notes.texts(),
              QStringList{QStringLiteral("已将本题设置为[难点试题]。\r\n\r\n在【难点学习】模块中,可优先复习此题！")});
    EXPECT_EQ(shownId(), QStringLiteral("D2"));
}

TEST_F(StudyScreenTest, TheThreeOrders)
{
    Question a = question("O1", 1), b = question("O2", 2), c = question("O3", 3);
    // The three histories are always right, five times wrong and once wrong. Sequential order
    // ignores them and opens O1, whereas difficult first must pick O2.
    a.right = 2, a.answered = 2;
    b.right = 0, b.answered = 5;
    c.right = 0, c.answered = 1;
    ASSERT_TRUE(open({a, b, c}, StudyOrder::Sequential));
    EXPECT_EQ(shownId(), QStringLiteral("O1"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("顺序学习  ---  测试"));
    // The order is prepared before a new screen is built and loaded, because load() reads what was
    // prepared. The rows in the database stay the same for all three orders.
    prepareStudy(StudyOrder::DifficultFirst);
    screen = std::make_unique<FrmKuanPing>();
    ASSERT_TRUE(screen->load());
    EXPECT_EQ(shownId(), QStringLiteral("O2"));
    prepareStudy(StudyOrder::Random);
    screen = std::make_unique<FrmKuanPing>();
    ASSERT_TRUE(screen->load());
    // A random order cannot be predicted, so only the size of the set is checked, and that each of
    // the three rows got a random number strictly between 0 and 1.
    EXPECT_EQ(screen->records().count(), 3);
    EXPECT_EQ(db.scalar("Select count(*) From 总题库 Where 随机数 > 0 And 随机数 < 1").toInt(), 3);
}

TEST_F(StudyScreenTest, NavigationWrapsWithBeepAndJumpsToTypedPositions)
{
    ASSERT_TRUE(open({question("N1", 1), question("N2", 2), question("N3", 3), question("N4", 4)}));
    EXPECT_EQ(text("LabJiLu"), QStringLiteral("/4"));
    // Going back from the first question only beeps and stays there, without a message. Going on
    // from the last one beeps, shows a message and wraps to the first.
    screen->cmdPrevious();
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(shownId(), QStringLiteral("N1"));
    screen->cmdLast();
    screen->cmdNext();
    EXPECT_EQ(notes.beeps, 2);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。")});
    EXPECT_EQ(shownId(), QStringLiteral("N1"));

    struct Jump { QString typed; QString id; };
    // The rows build on each other, starting at N1. "50" is beyond the set and stops at the last
    // question, "0" and "-2" at the first. "abc" is no number, so the button acts as a plain next
    // from N1. "1" is already the current position after "-2", so it also means next and gives N2.
    // Changing the order of the rows changes the expected ids.
    const Jump jumps[] = {{"3", "N3"}, {"50", "N4"}, {"0", "N1"}, {"abc", "N2"}, {"-2", "N1"}, {"1", "N2"}};
    for (const Jump& j : jumps) {
        child<QLineEdit>(QStringLiteral("TextJiLu"))->setText(j.typed);
        click("cmdNext");
        EXPECT_EQ(shownId(), j.id) << j.typed.toStdString();
        const QString position = child<QLineEdit>(QStringLiteral("TextJiLu"))->text();
        // The position appears in three places, which must agree after each jump, also when the
        // typed text was out of range or no number.
        EXPECT_EQ(text("lblLabels11"), position);
        EXPECT_EQ(child<QPushButton>(QStringLiteral("dcButNum"))->text(), position);
    }
}

TEST_F(StudyScreenTest, KeysHaveTheScreensMeanings)
{
    // Only K4 is of a typed kind and brings up the answer frame on display. That is why Return can
    // be tried as "next" on K2, where it has nothing to submit.
    ASSERT_TRUE(open({question("K1", 1), question("K2", 2), question("K3", 3), question("K4", 4, "14", "x")}));
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownId(), QStringLiteral("K2"));
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shownId(), QStringLiteral("K4"));
    key(Qt::Key_Home);
    EXPECT_EQ(shownId(), QStringLiteral("K1"));
    key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: next
    EXPECT_EQ(shownId(), QStringLiteral("K2"));
    key(Qt::Key_Return); // answer frame hidden: next
    EXPECT_EQ(shownId(), QStringLiteral("K3"));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(shownId(), QStringLiteral("K1"));
    key(Qt::Key_End);
    EXPECT_EQ(shownId(), QStringLiteral("K4"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(shownId(), QStringLiteral("K3"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible()); // Esc is the screen's, never the dialog's close
}

TEST_F(StudyScreenTest, CountdownSubmitsAtZeroAndPauses)
{
    // The class and the seconds are set before open(), as the label and the timer are expected to
    // be ready once the screen is up. Only class 1 is shown counting down in these tests.
    setScreenClass(1);
    app().JingSaiMiaoShu = 10;
    ASSERT_TRUE(open({question("T1", 1, "2", "B"), question("T2", 2, "2", "B")}));
    EXPECT_TRUE(shown("LabJiShi"));
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("10.0 秒"));
    EXPECT_TRUE(screen->countdownTimerActive());
    // Ticks are called directly instead of waiting for the timer. One tick takes off half a
    // second, so 10 seconds last 20 ticks.
    screen->countdownTick();
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("9.5 秒"));
    click("LabJiShi");
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("---秒"));
    EXPECT_FALSE(screen->countdownTimerActive());
    // 40 ticks would be 20 seconds, twice the time allowed, so a pause that let any of them
    // through would show in the checks below.
    for (int i = 0; i < 40; ++i)
        screen->countdownTick();
    EXPECT_FALSE(screen->answered());
    click("LabJiShi");
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("9.5 秒"));
    // With the tick before the pause this makes 19 ticks, leaving 0.5 seconds and nothing
    // submitted yet.
    for (int i = 0; i < 18; ++i)
        screen->countdownTick();
    EXPECT_FALSE(screen->answered());
    screen->countdownTick(); // the 20th tick of the question's time
    EXPECT_TRUE(screen->answered());
    // Running out of time with no option chosen counts as a wrong answer.
    EXPECT_EQ(counters("T1"), std::make_pair(0, 1));
    click("LabJiShi"); // answered: nothing changes
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("0.0 秒"));
    click("dcButNext");
    EXPECT_EQ(shownId(), QStringLiteral("T2"));
    // The next question starts again with the full time, not with what was left.
    EXPECT_EQ(text("LabJiShi"), QStringLiteral("10.0 秒"));
}

namespace {
// A message box during which the countdown's timer would go on firing.
struct TickingNotifier : test::RecordingNotifier {
    // Must be set before a message arrives, as inform() uses it without a check.
    FrmKuanPing* screen = nullptr;
    // Starts as true so that the test fails if no box was ever shown.
    bool timerActiveDuringBox = true;
    void inform(const QString& text, const QString& title) override
    {
        RecordingNotifier::inform(text, title);
        // Read before the ticks, so it tells the timer's state as the box came up and not an
        // effect of the ticks.
        timerActiveDuringBox = screen->countdownTimerActive();
        // 200 ticks are 100 seconds, ten times the question's time, so a countdown that did not
        // rest would submit the question behind the box.
        for (int i = 0; i < 200; ++i)
            screen->countdownTick();
    }
};
} // namespace

TEST_F(StudyScreenTest, CountdownRestsWhileAMessageBoxIsUp)
{
    setScreenClass(1);
    app().JingSaiMiaoShu = 10;
    ASSERT_TRUE(open({question("B1", 1), question("B2", 2)}));
    // Declaring it is all the test does to receive the messages. It comes after open() because it
    // needs the finished screen.
    TickingNotifier boxes;
    boxes.screen = screen.get();
    screen->cmdLast();
    screen->cmdNext(); // the end-of-set message
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(boxes.timerActiveDuringBox);
    // B2 is the question on display when the end-of-set message appears, so it is the one a
    // running countdown would have answered.
    EXPECT_EQ(counters("B2"), std::make_pair(0, 0)); // nothing submitted behind the box
    EXPECT_EQ(shownId(), QStringLiteral("B1"));
    EXPECT_TRUE(screen->countdownTimerActive());
}

TEST_F(StudyScreenTest, NoCountdownOnOtherScreenClasses)
{
    // No class is set here, so the fixture's own class applies, and it has no countdown.
    ASSERT_TRUE(open({question("S1", 1)}));
    EXPECT_FALSE(shown("LabJiShi"));
    EXPECT_FALSE(screen->countdownTimerActive());
    EXPECT_DOUBLE_EQ(screen->countdown().remaining(), 999999);
    // 300 ticks would be 150 seconds, and even these must not submit anything.
    for (int i = 0; i < 300; ++i)
        screen->countdownTick();
    EXPECT_FALSE(screen->answered());
}

TEST_F(StudyScreenTest, AnswerFrameDragStaysInsideTheWindow)
{
    // Type "14" is a typed kind, so the answer frame is up as soon as the question opens.
    ASSERT_TRUE(open({question("F1", 1, "14", "x")}));
    auto* frame = child<QGroupBox>(QStringLiteral("FrameHuiDa"));
    const QPoint start = frame->pos();
    // Grab 20, 14 px into the frame and drop 10 px right and down, on the frame itself.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 14));
    // Both points are in the frame's own coordinates, so the move is release minus press: (30, 24)
    // - (20, 14) = (10, 10).
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(30, 24));
    EXPECT_EQ(frame->pos(), start + QPoint(10, 10));
    // Beyond the top left: at the edge.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 14));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(-2000, -2000));
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    // Beyond the bottom right: 60 twips from the right, 600 from the bottom.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 14));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(5000, 5000));
    // The window's size is in twips and the frame's in pixels, at 15 twips to the pixel. The sum
    // is done in twips and divided last, so any remainder is cut off once.
    EXPECT_EQ(frame->pos(), QPoint((XueXiKuan - frame->width() * 15 - 60) / 15, (XueXiGao - frame->height() * 15 - 600) / 15));
    // A drop on the difficult-mark button is no drop.
    const QPoint before = frame->pos();
    auto* num = child(QStringLiteral("dcButNum"));
    // The release point must be given relative to the frame, so the button's centre is converted
    // from window coordinates.
    const QPoint onButton = frame->mapFrom(screen.get(), num->geometry().center());
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 14));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, onButton);
    EXPECT_EQ(frame->pos(), before);
}

TEST_F(StudyScreenTest, UnwritablePictureShowsNoPictureNotThePreviousOne)
{
    const QByteArray jpeg = jpegBytes();
    ASSERT_TRUE(open({question("P1", 1, "2", "A"), question("P2", 2, "2", "A")}));
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg', 位图 = ? Where 发表号 = 'P1'"), {jpeg}));
    // P2 claims a picture but has no data for it, which is the case under test.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg' Where 发表号 = 'P2'"))); // no blob
    // The rows were changed after the screen opened, so P1 has to be read again for its picture to
    // appear.
    screen->cmdFirst();
    auto* viewer = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    ASSERT_FALSE(viewer->isHidden());
    EXPECT_FALSE(viewer->image1()->isHidden());
    screen->cmdNext();
    EXPECT_FALSE(viewer->isHidden());
    // The viewer stays up with its label in place of the image. P1's picture still showing here
    // would pass for a picture of P2.
    EXPECT_TRUE(viewer->image1()->isHidden());
    EXPECT_FALSE(viewer->label1()->isHidden());
}

TEST_F(StudyScreenTest, OpeningFailuresReturnToTheMainWindow)
{
    // The column does not exist, so the query itself fails, unlike the second case below, where it
    // works but finds nothing.
    app().XueXi_Sql = QStringLiteral("Select 没有此列 From 总题库");
    app().XueXi_SqlValues.clear();
    FrmKuanPing broken;
    EXPECT_FALSE(broken.load());
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无法读取本地数据库的内容！请检查数据库！")});
    // Emptied so that the next check sees only the message of the second failure.
    notes.clear();

    // The paper NONE gets an entry of its own but no questions.
    app().MyUserInfo.试卷号 = QStringLiteral("NONE");
    db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('NONE', '空')"));
    startStudy(StudyOrder::Sequential); // counts no row: the message, no window
    EXPECT_EQ(notes.texts(), QStringList{kNoStudyRowsMessage});
}

TEST_F(StudyScreenTest, ExplanationFrameHidesMovesAndComesBack)
{
    Question q = question("X1", 1, "2", "A");
    q.explanation = QStringLiteral("解答");
    ASSERT_TRUE(open({q}));
    click("LabA");
    auto* frame = child(QStringLiteral("FrameDaAn"));
    ASSERT_FALSE(frame->isHidden());
    // The designed place is kept because the frame must come back to it and not to where the
    // buttons moved it.
    const int layoutLeft = frame->x();
    click("dcButLeft");
    EXPECT_EQ(frame->x(), 0); // class 2 is narrower than 21000 twips
    click("dcButRight");
    EXPECT_EQ(frame->x() * 15, XueXiKuan - frame->width() * 15);
    key(Qt::Key_Escape);
    EXPECT_TRUE(frame->isHidden());
    // A click on the question's text brings the explanation back once the question is answered.
    QTest::mouseClick(child<ui::RichTextBox>(QStringLiteral("RichTextBox1"))->viewport(), Qt::LeftButton);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->x(), layoutLeft);
    // Without a second picture the frame starts 3270 twips lower than its layout.
    auto* edit = child(QStringLiteral("dcButEdit"));
    EXPECT_EQ(edit->y() * 15, 5730);
}

TEST_F(StudyScreenTest, EditJumpChecksScreenRightsAndAsks)
{
    // In twips: 15360 by 11520 is 1024 by 768 pixels, too narrow for editing.
    QSize screenSize(15360, 11520);
    // The lambda captures screenSize by reference, so assigning to it further down changes the
    // screen that the program sees.
    const test::ScopedSeam screenSource(setScreenTwipsSource, [&] { return screenSize; });
    ASSERT_TRUE(open({question("J1", 1), question("J2", 2)}));
    screen->editJump();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("编辑试题时，屏幕分辨率需大于1240*720。请调整屏幕分辨率！")});
    EXPECT_FALSE(child(QStringLiteral("dcButEdit"))->isEnabled());
    screen->cmdNext();
    EXPECT_FALSE(child(QStringLiteral("dcButEdit"))->isEnabled()); // stays disabled

    // 1280 by 720 pixels. A height of exactly 720 is enough, although the message speaks of more
    // than that.
    screenSize = QSize(19200, 10800);
    notes.clear();
    // The scripted reply to the question: false declines and leaves the screen open, true leaves
    // the study.
    notes.answers = {false};
    screen->editJump();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("是否退出学习界面，跳转编辑此试题？")});
    EXPECT_TRUE(screen->isVisible());
    notes.answers = {true};
    screen->editJump();
    EXPECT_TRUE(screen->editJumpRequested());
    EXPECT_FALSE(screen->isVisible());
    // The question to edit is handed over through the shared state, and it is the one on display,
    // J2, not the first one tried.
    EXPECT_EQ(app().ChuanDi_FaBiaoHao, QStringLiteral("J2"));
    // The state outlives the screen, so the id is removed before the next one is opened.
    app().ChuanDi_FaBiaoHao.clear();

    Question foreign = question("J3", 1);
    // A question of another owner hides the button and makes F10 do nothing, but a direct call to
    // editJump() still refuses with a message.
    foreign.owner = QStringLiteral("别人");
    ASSERT_TRUE(open({foreign}));
    EXPECT_TRUE(child(QStringLiteral("dcButEdit"))->isHidden());
    notes.clear();
    key(Qt::Key_F10); // without the right F10 says nothing
    EXPECT_TRUE(notes.messages.isEmpty());
    screen->editJump();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("权限不足，无法跳转！")});
}

TEST_F(StudyScreenTest, HeaderPageAndIds)
{
    // Each lookup is a pair of parallel lists, codes first and names second.
    app().LieJieDuan = {{"01"}, {"初级"}};
    app().LieLeiBie = {{"0101"}, {"电工"}};
    app().LieXingZhi = {{"2"}, {"单选题"}};
    Question q = question("H1", 1);
    q.page = 12;
    Question r = question("H2", 2);
    r.codes[1] = QStringLiteral("0");
    ASSERT_TRUE(open({q, r}));
    EXPECT_EQ(text("LabPage"), QStringLiteral("Ｐ12"));
    EXPECT_EQ(child(QStringLiteral("LabPage"))->pos(), QPoint(16800 / 15, 9600 / 15)); // class 2
    EXPECT_EQ(text("lblLabels5"), QStringLiteral("电工～初级"));
    EXPECT_EQ(text("lblLabels6"), QStringLiteral("单选题"));
    EXPECT_TRUE(child(QStringLiteral("lblLabels9"))->isHidden()); // IDs only for the privileged
    screen->cmdNext();
    EXPECT_EQ(text("LabPage"), QString());
    EXPECT_EQ(text("lblLabels5"), QStringLiteral("电工")); // stage "0": the category alone
    app().MyUserInfo.信誉度 = 8;
    // From the last question this wraps to H1. The new standing takes effect when a question is
    // displayed, with no need to reopen the screen.
    screen->cmdNext();
    EXPECT_FALSE(child(QStringLiteral("lblLabels9"))->isHidden());
    EXPECT_FALSE(child(QStringLiteral("lblLabels0"))->isHidden());
}

TEST_F(StudyScreenTest, EnlargedPictureMovesAndHidesTheExplanation)
{
    const QByteArray jpeg = jpegBytes();
    Question q = question("Z1", 1, "2", "A");
    q.explanation = QStringLiteral("解");
    ASSERT_TRUE(open({q}));
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg', 位图 = ? Where 发表号 = 'Z1'"), {jpeg}));
    // The picture was stored after opening, so the question is read again to show it.
    screen->cmdFirst();
    auto* viewer = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    ASSERT_FALSE(viewer->isHidden());
    const QPoint normal = viewer->pos();
    click("LabB"); // wrong: the explanation frame shows
    ASSERT_TRUE(shown("FrameDaAn"));
    key(Qt::Key_F12);
    // Gfd() is 1 at normal size and at least 2 when enlarged.
    EXPECT_GE(viewer->Gfd(), 2);
    EXPECT_FALSE(shown("FrameDaAn"));
    EXPECT_NE(viewer->pos(), normal);
    // With the picture enlarged, Esc first brings it back to its normal size and place.
    key(Qt::Key_Escape);
    EXPECT_EQ(viewer->Gfd(), 1);
    EXPECT_EQ(viewer->pos(), normal);
}

TEST_F(StudyScreenTest, ARowGoneSinceOpeningIsReportedNotShownStale)
{
    ASSERT_TRUE(open({question("G1", 1), question("G2", 2)}));
    // The set was fixed at opening, so G2 keeps its position although its row is gone, and moving
    // on lands on it.
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 总题库 Where 发表号 = 'G2'")));
    screen->cmdNext();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无法读取本地数据库的内容！请检查数据库！")});
    // The display is blanked, so that G1's text cannot be taken for the missing question.
    EXPECT_EQ(shownId(), QString());
    EXPECT_EQ(child<ui::RichTextBox>(QStringLiteral("RichTextBox1"))->text(), QString());
    screen->cmdNext(); // and the set goes on
    EXPECT_EQ(shownId(), QStringLiteral("G1"));
}
