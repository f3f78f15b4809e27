// The exam screen driven offscreen against the real server, with sets drawn by the
// engine: loading in its states, showing a question in both modes, moving and the keys.
#include "KsKaoShiFixture.h"

#include "core/Rights.h"
#include "display/MekPicGif.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>

using namespace vx;
using test::KsKaoShiTest;

namespace {

// Tests compare it with the whole list of texts shown, so a second message fails them as surely as
// a wrong one.
const QString kNoRows = QStringLiteral("此考生的远程【考题库】中无相关试题，请通知管理员，重新设置考生数据！");
// Five entries stand for options A to E in order; an empty one means that the question has no such
// option.
const QStringList kOptionAToD{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"), QString()};
const QStringList kOptionAToC{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QString(), QString()};

// Adds a small mixed set to the shared fixture. It covers one question of each kind the tests tell
// apart, so a test that needs nothing special starts from threeRows() and then changes rows on the
// server.
class FrmKsKaoShiTest : public KsKaoShiTest {
protected:
    // True/false "a" (A), single choice "b" (B, no option E), multiple choice "c" (ABD,
    // no options D and E): positions 1, 2 and 3.
    void threeRows()
    {
        // The ASSERT macros need a void function, and a failing one leaves only this helper; the
        // calling test then runs on with whatever was set up.
        ASSERT_TRUE(question(QStringLiteral("a"), 1, QStringLiteral("A")));
        ASSERT_TRUE(question(QStringLiteral("b"), 2, QStringLiteral("B"), kOptionAToD));
        ASSERT_TRUE(question(QStringLiteral("c"), 8, QStringLiteral("ABD"), kOptionAToC));
        // The counts are per kind: the second entry is true/false, the third single choice, the
        // fourth multiple choice. The result is the number of rows really drawn, so 3 proves that
        // the bank held a question for each request.
        ASSERT_EQ(drawSet({0, 1, 1, 1, 0, 0}), 3);
    }
    // Checks the buttons that act on a row, which are enabled or greyed together. Hand-in and exit
    // are left out because they follow the state of the exam: exit stays usable under another
    // caption when there are no rows.
    void expectRowCommands(bool enabled)
    {
        for (const char* name : {"cmdPrevious", "cmdFirst", "cmdNext", "cmdLast", "CmdBiaoJi", "ButHuiDa"})
            EXPECT_EQ(child<QPushButton>(QString::fromUtf8(name))->isEnabled(), enabled) << name;
    }
};

} // namespace

TEST_F(FrmKsKaoShiTest, AThreeRowSetOpensInExamModeWithItsColoursCaptionAndMinutes)
{
    threeRows();
    // The examinee and the rows are changed before the screen opens, because it takes its minutes,
    // marks and answers from the server while loading.
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 30")));
    // Row 2 answered and marked on the server, row 3 answered.
    ASSERT_TRUE(setRow(2, QStringLiteral("考试回答 = 'B', 标记人 = 'K001'")));
    ASSERT_TRUE(setRow(3, QStringLiteral("考试回答 = 'A'")));
    loginAndOpen();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(screen->windowTitle(), kAppTitle + QStringLiteral(" ---- 考号：K001     姓名：张三"));
    EXPECT_TRUE(screen->examMode());
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("提交试卷"));
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("封卷再考"));
    // The minutes left: 90 allowed less the 30 already used gives 60. The limit itself stands in
    // labTime2.
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("60"));
    EXPECT_EQ(text(QStringLiteral("labTime2")), QStringLiteral("90"));
    EXPECT_TRUE(screen->timerActive());
    EXPECT_EQ(screen->rowCount(), 3);
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(shownId(), id(QStringLiteral("a")));
    EXPECT_EQ(text(QStringLiteral("lblLabels22")), QStringLiteral("1.0"));
    EXPECT_EQ(caption(QStringLiteral("CmdBiaoJi")), QStringLiteral("标记 1"));
    // The legend entries used in these tests are 0 for unanswered, 1 answered, 2 marked, 3 right,
    // 4 wrong and 5 for a number beyond the set.
    EXPECT_EQ(numberColour(1), legend(0));
    EXPECT_EQ(numberColour(2), legend(2)); // the mark wins over the answer
    EXPECT_EQ(numberColour(3), legend(1));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(number(i)->isEnabled()) << i;
    // The sheet has 120 buttons whatever the size of the set, so with three rows the numbers 4 to
    // 120 must be greyed and carry the colour for unused ones.
    for (int i = 4; i <= 120; ++i) {
        EXPECT_FALSE(number(i)->isEnabled()) << i;
        EXPECT_EQ(numberColour(i), legend(5)) << i;
    }
    expectRowCommands(true);
    // A flag means that the row must be read again before it is shown. Nothing has been answered
    // yet, so none may be set after loading; the flags count from 1, hence i + 1.
    for (int i = 0; i < 120; ++i)
        EXPECT_FALSE(screen->refetchFlag(i + 1));
}

TEST_F(FrmKsKaoShiTest, NotReadyReadsNothingAndOffersOnlyLeaving)
{
    threeRows();
    login();
    // Both values are replaced between login() and open(), so the login still has the real server
    // and only the loading of the screen meets the changed state.
    app().KaoShiJiuXu = false;
    app().CnnSql = test::unreachableString(); // a query would fail with a message
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(screen->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("dcButTiJiao"))->isEnabled());
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("退出"));
    expectRowCommands(false);
    EXPECT_FALSE(screen->timerActive());
    // Sixty ticks make a minute, so a running clock would have tried twice to reach the server and
    // failed with a message. The empty list shows that it did not.
    ticks(120);
    EXPECT_TRUE(notes.messages.isEmpty());
    click(QStringLiteral("dcButMyExit"));
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(FrmKsKaoShiTest, NoRowsSaysSoAndGreysEveryButton)
{
    // The draw asks for one true/false question from an empty bank and gets 0 rows. The examinee
    // can still log in, which leads to a screen without a set.
    ASSERT_EQ(drawSet({0, 1, 0, 0, 0, 0}), 0); // nothing in the bank to draw
    loginAndOpen();
    EXPECT_EQ(notes.texts(), QStringList{kNoRows});
    for (int i = 1; i <= 120; ++i) {
        EXPECT_FALSE(number(i)->isEnabled()) << i;
        EXPECT_EQ(numberColour(i), legend(5)) << i;
    }
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("dcButTiJiao"))->isEnabled());
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("退出"));
    expectRowCommands(false);
    EXPECT_FALSE(screen->timerActive());
    // Neither moving nor answering has a row to work on here. The count staying at 1 shows that
    // the keys add no message to the one from loading.
    key(Qt::Key_PageDown);
    key(Qt::Key_Return);
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(FrmKsKaoShiTest, ASetThatCannotBeReadShowsTheFailureAndStopsTheTimer)
{
    // The set does exist on the server, so what follows is a failed read and must not be taken for
    // an empty set, which has its own message.
    threeRows();
    login();
    app().CuoWuXinXi = QStringLiteral("网络连接失败");
    app().CnnSql = test::unreachableString();
    open();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(screen->rowCount(), 0);
    EXPECT_FALSE(screen->timerActive()); // no minute written, no hand-in forced
    // One full minute of ticks: a minute written to the unreachable server would raise a second
    // message.
    ticks(60);
    EXPECT_EQ(notes.messages.size(), 1);
    // The caption is still that of an exam, not the one for viewing results: a failed read must
    // not pass for a finished exam.
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("提交试卷"));
}

TEST_F(FrmKsKaoShiTest, AFinishedExamOpensInViewModeRightOrWrong)
{
    threeRows();
    // Row 1 gets the right answer, row 2 a wrong one, and row 3 stays unanswered, which gives one
    // row for each way of being judged.
    ASSERT_TRUE(setRow(1, QStringLiteral("考试回答 = 'A'"))); // right
    ASSERT_TRUE(setRow(2, QStringLiteral("考试回答 = 'C', 标记人 = 'K001'"))); // wrong, marks do not count
    ASSERT_TRUE(setExaminee(QStringLiteral("考毕否 = true")));
    loginAndOpen();
    EXPECT_FALSE(screen->examMode());
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("查看成绩"));
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("退出"));
    EXPECT_EQ(numberColour(1), legend(3));
    EXPECT_EQ(numberColour(2), legend(4));
    EXPECT_EQ(numberColour(3), legend(4)); // unanswered counts as wrong
    EXPECT_FALSE(shown(QStringLiteral("cmdNext")));
    EXPECT_FALSE(shown(QStringLiteral("CmdBiaoJi")));
    EXPECT_TRUE(shown(QStringLiteral("ButHuiDa")));
    // In view mode the answer button reports on the row: OK for a right answer, otherwise the
    // correct letters in brackets, as [B] for row 2 below. Its colour follows the same judgement.
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("OK! ==> 下一题"));
    EXPECT_EQ(colour(child<QPushButton>(QStringLiteral("ButHuiDa"))), legend(3));
    // Clicks on options change nothing; the answer button moves on.
    click(QStringLiteral("LabB"));
    // The five places stand for options A to E. Only A is ticked, as recorded and correct; a click
    // on B that still counted would have changed the second place.
    EXPECT_EQ(marks(), QStringLiteral("√----"));
    click(QStringLiteral("ButHuiDa"));
    EXPECT_EQ(shownNumber(), 2);
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("[B]  下一题"));
    EXPECT_EQ(colour(child<QPushButton>(QStringLiteral("ButHuiDa"))), legend(4));
    key(Qt::Key_Return);
    EXPECT_EQ(shownNumber(), 3);
    // Two minutes of ticks must leave the stored minutes at 0, since time no longer runs in a
    // finished exam.
    ticks(120);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 0);
}

TEST_F(FrmKsKaoShiTest, ChoiceTypesHideBlankOptionsCToEButNeverAOrB)
{
    ASSERT_TRUE(question(QStringLiteral("b1"), 2, QStringLiteral("B"), kOptionAToD));
    // A is empty and B holds only spaces, yet both must show; D holds one space and must be
    // hidden. With C and E filled this leaves ABCE.
    ASSERT_TRUE(question(QStringLiteral("b2"), 2, QStringLiteral("B"),
                         {QString(), QStringLiteral("  "), QStringLiteral("丙"), QStringLiteral(" "), QStringLiteral("戊")}));
    ASSERT_TRUE(question(QStringLiteral("c"), 8, QStringLiteral("ABD"), kOptionAToC));
    ASSERT_EQ(drawSet({0, 0, 2, 1, 0, 0}), 3);
    loginAndOpen();
    struct Case {
        int position;
        const char* shownLetters;
    };
    // Single choice comes before multiple choice in the set, so positions 1 and 2 are b1 and b2
    // and position 3 is c.
    const Case cases[] = {{1, "ABCD"}, {2, "ABCE"}, {3, "ABC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        screen->clickSheet(c.position);
        QString letters;
        for (const char* l : {"A", "B", "C", "D", "E"}) {
            const bool letter = shown(QStringLiteral("Lab%1").arg(QLatin1String(l)));
            // The option texts are numbered from 2: A gives 2 + 0 = RichTextBox2 and E gives
            // RichTextBox6. A letter and its text must show or hide together.
            const bool box = shown(QStringLiteral("RichTextBox%1").arg(2 + (l[0] - 'A')));
            EXPECT_EQ(letter, box) << l;
            if (letter)
                letters += QLatin1String(l);
        }
        EXPECT_EQ(letters, QLatin1String(c.shownLetters));
    }
}

TEST_F(FrmKsKaoShiTest, StoredAnswersShowAsTicksAndInViewModeAsRightAndWrongMarks)
{
    ASSERT_TRUE(question(QStringLiteral("c"), 8, QStringLiteral("ABD")));
    ASSERT_EQ(drawSet({0, 0, 0, 1, 0, 0}), 1);
    struct Case {
        bool finished;
        const char* correct;
        const char* recorded;
        const char* marks;
    };
    // During the exam only the recorded letters are ticked, and nothing hints at the correct ABD.
    // In view mode a correct letter gets √ even when it was not chosen, and a chosen wrong one
    // gets Χ: correct B with recorded AC gives Χ√Χ--.
    const Case cases[] = {
        {false, "ABD", "AC", "√-√--"},
        {true, "ABC", "ABC", "√√√--"},
        {true, "B", "AC", "Χ√Χ--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        // The correct answer is changed in the bank after the set was drawn. The last case depends
        // on the review showing the bank's present answer.
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 答案 = ? WHERE 发表号 = ?"),
                                     {QString::fromUtf8(c.correct), id(QStringLiteral("c"))}));
        ASSERT_TRUE(setRow(1, QStringLiteral("考试回答 = '%1'").arg(QString::fromUtf8(c.recorded))));
        ASSERT_TRUE(setExaminee(QStringLiteral("考毕否 = %1").arg(c.finished ? QStringLiteral("true") : QStringLiteral("false"))));
        loginAndOpen();
        EXPECT_EQ(marks(), QString::fromUtf8(c.marks));
        // The recorded letters appear here as stored, in both modes, whatever the marks beside the
        // options say.
        EXPECT_EQ(text(QStringLiteral("lblLabels14")), QString::fromUtf8(c.recorded));
    }
}

TEST_F(FrmKsKaoShiTest, QuestionIdsAndTheHiddenPanelOnlyForMakersAndLevelEight)
{
    threeRows();
    struct Case {
        const char* user;
        int level;
        bool sees;
    };
    // Either the name or the level is enough: the first two pass at level 1, while an ordinary
    // name needs level 8. The last case shows that the name is compared with its capital letter.
    const Case cases[] = {{"Zol", 1, true}, {"Mek", 1, true}, {"abc", 8, true}, {"abc", 7, false}, {"zol", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        app().MyUserInfo.用户号 = QString::fromUtf8(c.user);
        app().MyUserInfo.信誉度 = quint8(c.level);
        loginAndOpen();
        EXPECT_EQ(shown(QStringLiteral("lblLabels9")), c.sees);
        EXPECT_EQ(shown(QStringLiteral("lblLabels10")), c.sees);
        // The click is sent to the screen directly, even when the label is hidden, so the handler
        // itself has to hold back the panel. For those entitled, the second click closes it again.
        screen->clickLabel(9);
        EXPECT_EQ(shown(QStringLiteral("FrameYC")), c.sees);
        screen->clickLabel(9);
        EXPECT_FALSE(shown(QStringLiteral("FrameYC")));
    }
}

TEST_F(FrmKsKaoShiTest, PicturesOnlyOfViewerTypesAreWrittenAndTheSecondIsNeverShown)
{
    const QByteArray jpeg = test::jpegPicture();
    struct Case {
        const char* n;
        const char* picture;
        const char* picture2;
        bool viewerShown;
        const char* file; // written into the exam-picture folder
    };
    // The viewer shows whenever 图片 is not empty, even for blanks or a type it cannot show; a file
    // is expected only for jpg. 图片2 alone brings up no viewer.
    const Case cases[] = {
        {"p1", "jpg", "", true, "MyTempTu.jpg"},
        {"p2", "../x", "", true, ""},
        {"p3", "exe", "", true, ""},
        {"p4", "   ", "", true, ""},
        {"p5", "", "jpg", false, ""},
        {"p6", "", "", false, ""},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(question(QString::fromUtf8(c.n), 2, QStringLiteral("B"), kOptionAToD, QString::fromUtf8(c.picture),
                             QString::fromUtf8(c.picture2), jpeg));
    ASSERT_EQ(drawSet({0, 0, 6, 0, 0, 0}), 6);
    loginAndOpen();
    const QString folder = app().KaoShiTuMuLu;
    // Taken at p1, the one case with a file, and compared at p5, p6 and again after the hand-in,
    // so p1 must stay first in the table.
    int widthWithPicture = 0;
    for (int i = 1; i <= 6; ++i) {
        const Case& c = cases[i - 1];
        SCOPED_TRACE(c.n);
        // Clearing the folder before each question keeps the file of an earlier one from being
        // counted. The screen has to make the folder again when it writes, and a click on the
        // question already shown must write its picture anew.
        QDir(folder).removeRecursively();
        screen->clickSheet(i);
        ASSERT_EQ(shownId(), id(QString::fromUtf8(c.n)));
        auto* viewer = child<MekPicGif>(QStringLiteral("MekPicGif1"));
        EXPECT_EQ(!viewer->isHidden(), c.viewerShown);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        EXPECT_EQ(files, *c.file ? QStringList{QString::fromUtf8(c.file)} : QStringList());
        if (*c.file) {
            // The plain joining relies on the folder's path ending with a separator.
            QFile f(folder + QString::fromUtf8(c.file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), jpeg);
            widthWithPicture = child(QStringLiteral("RichTextBox1"))->width();
        }
        // Before the hand-in the server tells nothing of the explanation's picture: 图片
        // empty with 图片2 set is laid out as a question without a picture.
        if (i >= 5) {
            EXPECT_GT(child(QStringLiteral("RichTextBox1"))->width(), widthWithPicture);
        }
    }
    // Handed in, the review knows 图片2: such a question takes the picture layout.
    ASSERT_TRUE(setExaminee(QStringLiteral("考毕否 = true")));
    screen.reset();
    loginAndOpen();
    ASSERT_FALSE(screen->examMode());
    screen->clickSheet(5);
    ASSERT_EQ(shownId(), id(QStringLiteral("p5")));
    EXPECT_EQ(child(QStringLiteral("RichTextBox1"))->width(), widthWithPicture);
    screen->clickSheet(6);
    EXPECT_GT(child(QStringLiteral("RichTextBox1"))->width(), widthWithPicture);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(FrmKsKaoShiTest, RowsOfUnknownTypesOrWithoutTheirQuestionShowAndAnswerWithoutACrash)
{
    threeRows();
    // The types are changed only after the draw, because the draw picks questions by type. Two
    // rows then have types outside the known ones, and the third keeps its place in the set
    // without a question.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 性质 = '20' WHERE 发表号 = ?"), {id(QStringLiteral("a"))}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 性质 = '-3' WHERE 发表号 = ?"), {id(QStringLiteral("b"))}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 发表号 = ?"), {id(QStringLiteral("c"))}));
    loginAndOpen();
    // The loop ends on row 3, whose question is deleted, so the click on A below answers that row.
    // Being the last, it also brings the end message and the return to row 1.
    for (int i = 1; i <= 3; ++i) {
        screen->clickSheet(i);
        EXPECT_EQ(shownNumber(), i);
    }
    // The question gone: type 0, one tick answers, and it never scores.
    click(QStringLiteral("LabA"));
    EXPECT_EQ(rowValue(3, QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    EXPECT_EQ(rowValue(3, QStringLiteral("考试得分")).toDouble(), 0.0);
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(notes.texts(), QStringList{kTestEndOfRowsMessage});
}

TEST_F(FrmKsKaoShiTest, MovingByButtonsNumbersAndKeys)
{
    threeRows();
    loginAndOpen();
    // Previous on the first question beeps and stays, without a message.
    screen->cmdPrevious();
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_TRUE(notes.messages.isEmpty());
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int position;
    };
    // The steps form a chain in which each starts where the one before ended: 3, 1, 2, 3, 2, 1, 2,
    // 3. Enter is pressed on row 1, the true/false question. The last step must end on row 3, from
    // which Next is tried below.
    const Step steps[] = {
        {Qt::Key_End, Qt::NoModifier, 3},          {Qt::Key_Home, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 2},     {Qt::Key_PageDown, Qt::ControlModifier, 3},
        {Qt::Key_PageUp, Qt::NoModifier, 2},       {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Return, Qt::NoModifier, 2}, // true/false has no answer button: Enter moves on
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, 3},
    };
    for (const Step& s : steps) {
        key(s.key, s.mods);
        EXPECT_EQ(shownNumber(), s.position) << s.key;
    }
    // Next on the last question: beep, message, the first question.
    notes.clear();
    // The notes were cleared first because the beep from Previous is still counted; the 1 expected
    // below belongs to Next alone.
    click(QStringLiteral("cmdNext"));
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_EQ(notes.texts(), QStringList{kTestEndOfRowsMessage});
    number(3)->click();
    EXPECT_EQ(shownNumber(), 3);
    number(4)->click(); // disabled, beyond the set
    // This call does not go through the greyed button, so it shows that the screen itself refuses
    // a number beyond the set.
    screen->clickSheet(4);
    EXPECT_EQ(shownNumber(), 3);
    // The hidden panel's buttons answer to their keys while hidden; Esc closes nothing.
    key(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    key(Qt::Key_F12);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(FrmKsKaoShiTest, EscAndF12SizeOnlyAShownPicture)
{
    ASSERT_TRUE(question(QStringLiteral("p"), 2, QStringLiteral("B"), kOptionAToD, QStringLiteral("jpg"), QString(),
                         test::jpegPicture()));
    ASSERT_TRUE(question(QStringLiteral("q"), 2, QStringLiteral("B"), kOptionAToD));
    ASSERT_EQ(drawSet({0, 0, 2, 0, 0, 0}), 2);
    loginAndOpen();
    // The same viewer serves every question, so the pointer stays good after the move to question
    // 2, where it is only hidden.
    auto* viewer = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    ASSERT_FALSE(viewer->isHidden());
    key(Qt::Key_F12);
    EXPECT_EQ(viewer->Gfd(), 2);
    EXPECT_EQ(viewer->pos(), QPoint(0, 0));
    key(Qt::Key_Escape);
    EXPECT_EQ(viewer->Gfd(), 1);
    EXPECT_TRUE(screen->isVisible());
    screen->clickSheet(2);
    ASSERT_TRUE(viewer->isHidden());
    key(Qt::Key_F12);
    // With the picture hidden, F12 must not put the viewer into the enlarged state 2 that it had
    // reached above, nor move to another question.
    EXPECT_NE(viewer->Gfd(), 2);
    EXPECT_EQ(shownNumber(), 2);
}

// A set of more than 120 rows, made on the server before draws were held to the screen.
TEST_F(FrmKsKaoShiTest, ASetOfMoreThan120RowsIsReachedBeyondTheButtons)
{
    // Makes 121 true/false questions whose ids end in -001 to -121; the padding to three digits
    // keeps text order equal to number order. Both placeholders before the series take the paper's
    // number.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 选A, 选B)"
                                                " SELECT ? || '-' || lpad(g::text, 3, '0'), ?, '1', 'A', '对', '错'"
                                                " FROM generate_series(1, 121) g"),
                                 {paper(), paper()}));
    ASSERT_EQ(drawSet({0, 120, 0, 0, 0, 0}), 120);
    // The draw gives 120 rows and the set is then extended on the server. The bank was filled with
    // 121 questions to match.
    ASSERT_TRUE(growSet(121));
    loginAndOpen();
    EXPECT_EQ(screen->rowCount(), 121);
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(number(i)->isEnabled()) << i;
    // Button 120 is the last on the sheet, so row 121 is reached from there with the key for the
    // next question.
    screen->clickSheet(120);
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownNumber(), 121);
    click(QStringLiteral("LabA")); // answered beyond the buttons, then round to the first
    EXPECT_EQ(rowValue(121, QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    // Answering sets the row's flag, and showing the row again reads it from the server and clears
    // the flag, as the end of this test checks.
    EXPECT_TRUE(screen->refetchFlag(121));
    EXPECT_EQ(shownNumber(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(shownNumber(), 121);
    EXPECT_EQ(text(QStringLiteral("lblLabels14")), QStringLiteral("A"));
    EXPECT_FALSE(screen->refetchFlag(121)); // read again on the way there
}

// In a set larger than the sheet the examinee sees where he is in the whole set (the
// buttons end at 120), the unanswered count as the position's tip, and the hand-in
// question says how many are left unanswered; a set the sheet holds shows none of it.
TEST_F(FrmKsKaoShiTest, ASetBeyondTheSheetShowsThePositionAndTheUnansweredCount)
{
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 选A, 选B)"
                                                " SELECT ? || '-' || lpad(g::text, 3, '0'), ?, '1', 'A', '对', '错'"
                                                " FROM generate_series(1, 150) g"),
                                 {paper(), paper()}));
    ASSERT_EQ(drawSet({0, 120, 0, 0, 0, 0}), 120);
    loginAndOpen();
    EXPECT_FALSE(shown(QStringLiteral("LabTiWeiZhi"))); // the sheet holds the whole set
    // The open screen has already loaded its 120 rows, so it is dropped before the set grows and a
    // new one loads all 150.
    screen.reset();

    ASSERT_TRUE(growSet(150));
    loginAndOpen();
    ASSERT_EQ(screen->rowCount(), 150);
    auto* position = child<QLabel>(QStringLiteral("LabTiWeiZhi"));
    EXPECT_TRUE(shown(QStringLiteral("LabTiWeiZhi")));
    EXPECT_EQ(position->text(), QStringLiteral("第1/150题"));
    EXPECT_EQ(position->toolTip(), QStringLiteral("本卷共 150 道题，还有 150 道题未回答。"));
    // The widest position fits the room it has in the top line.
    EXPECT_LE(position->fontMetrics().horizontalAdvance(QStringLiteral("第888/888题")), position->width());

    screen->clickSheet(120);
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownNumber(), 121);
    EXPECT_EQ(position->text(), QStringLiteral("第121/150题"));
    click(QStringLiteral("LabA")); // answered beyond the buttons: on to the next
    EXPECT_EQ(rowValue(121, QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    EXPECT_EQ(position->text(), QStringLiteral("第122/150题"));
    // The tip follows each answer at once: 150 less the one just given leaves 149.
    EXPECT_EQ(position->toolTip(), QStringLiteral("本卷共 150 道题，还有 149 道题未回答。"));
    key(Qt::Key_End);
    EXPECT_EQ(position->text(), QStringLiteral("第150/150题"));
    click(QStringLiteral("LabA")); // the last: round to the first
    EXPECT_EQ(rowValue(150, QStringLiteral("考试回答")).toString(), QStringLiteral("A"));
    EXPECT_EQ(position->text(), QStringLiteral("第1/150题"));

    notes.clear();
    // The answer for the coming question box is no, so the hand-in is declined and the screen must
    // still be in exam mode afterwards.
    notes.answers = {false};
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 1);
    // Rows 121 and 150 were answered above, which leaves 150 - 2 = 148.
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("本卷共 150 道题，还有 148 道题未回答。\r\n\r\n"
                                                     "请确认是否【提交所有答案】，完成本次远程考试？"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("是要交卷吗？"));
    EXPECT_TRUE(screen->examMode());

    // Every question answered on the server: the question says so.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 'B' WHERE 考类 = ? AND 考试人 = 'K001'"), {category()}));
    screen.reset();
    loginAndOpen();
    notes.clear();
    notes.answers = {false};
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("本卷共 150 道题，已全部回答。\r\n\r\n")))
        << notes.messages[0].text.toStdString();
}
