// The question editor window driven offscreen: opening in both modes, the refusals of
// an add on opening, the coin list by level, closing with the recount, the jump to the
// paper editor, the keys, and the browse-and-edit cycle with its button states, moves,
// Go, cancel and delete.
#include "core/CurrentPaper.h"
#include "core/Openers.h"
#include "editor/EditorOpener.h"
#include "editor/EditorFixture.h"
#include "display/MekPicGif.h"
#include "display/WrapButton.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace vx;
using vx::test::EditorQuestion;
using vx::test::editorQuestion;

namespace {

using EditorWindowTest = test::EditorTest;

// Reads the total stored with the paper, not the number of question rows. That is how the closing
// tests see whether the recount was written. A Null total or an unknown paper gives 0.
int paperCount(const test::TempLocalDb& db, const QString& paper)
{
    return db.scalar(QStringLiteral("Select 总题数 From 试卷库 Where 编号 = ?"), {paper}).toInt();
}

// Compared character by character, so the \r\n pairs are part of the expected text; the doubled
// one makes the empty line between the two sentences.
const QString kNoPaperText = QStringLiteral("添加{试题}前，必须设置{当前试卷}，{试题}必须归属于{试卷}。\r\n\r\n"
                                            "------ 强烈建议您，设置{当前试卷}，之后再添加{试题}！");
// The same refusal is expected when adding to another user's paper and when editing or deleting
// another user's question.
const QString kNotYours = QStringLiteral("这是别人的试题，你无权修改此记录！");

} // namespace

TEST_F(EditorWindowTest, PaperModeShowsTheCurrentPaperInOrder)
{
    // A single blank must count like an empty hand-over. If it were taken for a question ID, the
    // editor would open in single-question mode.
    for (const char* handOver : {"", " "}) {
        addPaper(QStringLiteral("P1"));
        // Inserted out of order on purpose: by insertion Q2 would come first, by the order value
        // 10 it is Q1.
        addQuestions({editorQuestion("Q2", 20), editorQuestion("Q1", 10), editorQuestion("Q3", 30)});
        app().MyUserInfo.试卷号 = QStringLiteral("P1");
        app().ChuanDi_FaBiaoHao = QString::fromUtf8(handOver);
        ASSERT_TRUE(openEditor());
        EXPECT_FALSE(editor->singleQuestion()) << handOver;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("  《语文》"));
        EXPECT_EQ(count(), QStringLiteral("3"));
        EXPECT_EQ(position(), QStringLiteral("1"));
        EXPECT_EQ(field(5), QStringLiteral("Q1"));
        EXPECT_FALSE(editor->addFlag());
        EXPECT_EQ(editor->size(), QSize(1233, 674)); // 18495 x 10110 twips
        // The window goes first, then the rows it was showing. Clearing both tables lets the
        // second round add P1 and the same question IDs again.
        editor.reset();
        db.exec(QStringLiteral("Delete From 总题库"));
        db.exec(QStringLiteral("Delete From 试卷库"));
    }
}

// A question handed over by ID decides the paper. P1 is current, Q9 belongs to P2, and after
// opening both the current paper's ID and its loaded name must be those of P2.
TEST_F(EditorWindowTest, SingleQuestionModeTakesTheQuestionsPaper)
{
    addPaper(QStringLiteral("P1"), QStringLiteral("语文"));
    addPaper(QStringLiteral("P2"), QStringLiteral("数学"));
    EditorQuestion q = editorQuestion("Q9", 10);
    q.paper = QStringLiteral("P2");
    addQuestions({editorQuestion("Q1", 10), q});
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    app().ChuanDi_FaBiaoHao = QStringLiteral("Q9");
    ASSERT_TRUE(openEditor());
    EXPECT_TRUE(editor->singleQuestion());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("  管理【单条试题记录】"));
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_EQ(field(5), QStringLiteral("Q9"));
    // The ID is used up by this opening. Left in place, it would bring the same single question
    // back the next time the editor is opened for a paper.
    EXPECT_TRUE(app().ChuanDi_FaBiaoHao.isEmpty()); // the next opening is in paper mode
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("数学"));
    // Adding is both hidden and disabled here, so neither the mouse nor a shortcut reaches it.
    // Moves have no use with one row, while changing and deleting that row remain possible.
    EXPECT_FALSE(shown(QStringLiteral("cmdAdd")));
    EXPECT_FALSE(enabled(QStringLiteral("cmdAdd")));
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        EXPECT_FALSE(shown(QString::fromUtf8(b))) << b;
    EXPECT_TRUE(shown(QStringLiteral("cmdEdit")));
    EXPECT_TRUE(shown(QStringLiteral("cmdDelete")));
}

TEST_F(EditorWindowTest, AGoneQuestionBeginsANewOneInTheCurrentPaper)
{
    addPaper(QStringLiteral("P1"));
    ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("P1"))); // as the main window holds it
    // No row has this ID. The editor then falls back to the current paper and begins a new
    // question in it, as the set flag and the visible update button show.
    app().ChuanDi_FaBiaoHao = QStringLiteral("gone");
    ASSERT_TRUE(openEditor());
    EXPECT_TRUE(editor->addFlag());
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_EQ(field(12), QStringLiteral("P1"));
    EXPECT_TRUE(shown(QStringLiteral("cmdUpdate")));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_TRUE(app().ChuanDi_FaBiaoHao.isEmpty());

    // Refused (another user's paper): nothing begun, and the current paper stays current.
    editor.reset();
    addPaper(QStringLiteral("P2"), QStringLiteral("别人的"), QStringLiteral("别人"));
    ASSERT_TRUE(DuRu_DangQianShiJuan(QStringLiteral("P2")));
    app().ChuanDi_FaBiaoHao = QStringLiteral("gone");
    notes.clear();
    // Opening still succeeds: the refusal concerns only the add. The window comes up without a
    // row, so the paper box 12 is empty and the current paper is left as it was.
    ASSERT_TRUE(openEditor());
    EXPECT_EQ(notes.texts(), QStringList{kNotYours});
    EXPECT_FALSE(editor->addFlag());
    EXPECT_TRUE(field(12).isEmpty());
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("别人的"));
    EXPECT_TRUE(app().ChuanDi_FaBiaoHao.isEmpty());
}

// Four openings of an empty set: the user's own paper, no paper at all, another user's paper at
// the default level, and the same one at level 8. Only the first and the last may begin a row.
TEST_F(EditorWindowTest, AnEmptyPaperOpensAddingOrWithTheRefusals)
{
    addPaper(QStringLiteral("P1"));
    ASSERT_TRUE(openPaper(QStringLiteral("P1")));
    EXPECT_TRUE(editor->addFlag());
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_TRUE(notes.messages.isEmpty());

    // No current paper: the three-line message, no row begun.
    ASSERT_TRUE(openPaper(QString()));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kNoPaperText);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("没有设置{当前试卷}！"));
    EXPECT_FALSE(editor->addFlag());
    EXPECT_FALSE(shown(QStringLiteral("cmdUpdate")));
    EXPECT_TRUE(field(5).isEmpty());

    // Another user's paper: refused below level 8, allowed from level 8.
    addPaper(QStringLiteral("P2"), QStringLiteral("别人的"), QStringLiteral("别人"));
    notes.clear();
    ASSERT_TRUE(openPaper(QStringLiteral("P2")));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kNotYours);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("提示："));
    EXPECT_FALSE(editor->addFlag());
    // Only the level changes between the two openings of P2, so the different outcome can come
    // from nothing else.
    app().MyUserInfo.信誉度 = 8;
    notes.clear();
    ASSERT_TRUE(openPaper(QStringLiteral("P2")));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(editor->addFlag());
}

// Tests both sides of the limit, level 7 and level 8. The list has to be hidden and disabled below
// it, and the handler behind it has to refuse as well.
TEST_F(EditorWindowTest, CoinListOnlyFromLevelEight)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10));
    app().MyUserInfo.信誉度 = 7;
    ASSERT_TRUE(openPaper());
    auto* coins = child<QComboBox>(QStringLiteral("Combo虚拟金"));
    EXPECT_TRUE(coins->isHidden());
    EXPECT_FALSE(coins->isEnabled());
    // Calls the handler directly, past the hidden list. The unchanged "0" shows that the level is
    // checked there too, not just by switching off the control.
    editor->comboCoinsClick(QStringLiteral("5"));
    EXPECT_EQ(field(33), QStringLiteral("0")); // level 7: nothing changes
    app().MyUserInfo.信誉度 = 8;
    ASSERT_TRUE(openPaper());
    // Looked up again because the first pointer belongs to the list of the window opened at level
    // 7.
    coins = child<QComboBox>(QStringLiteral("Combo虚拟金"));
    EXPECT_FALSE(coins->isHidden());
    EXPECT_TRUE(coins->isEnabled());
    // The blanks around the item are cut off before it reaches the box. Afterwards the column
    // counts as changed, so the save will include it.
    editor->comboCoinsClick(QStringLiteral(" 5 "));
    EXPECT_EQ(field(33), QStringLiteral("5"));
    EXPECT_TRUE(editor->changedBoundColumns().contains(QStringLiteral("虚拟金")));
}

TEST_F(EditorWindowTest, ClosingRecountsThePaperEvenAfterTheLastQuestionIsDeleted)
{
    addPaper(QStringLiteral("P1"));
    addQuestions({editorQuestion("Q1", 10), editorQuestion("Q2", 20)});
    ASSERT_TRUE(openPaper());
    // The stored total starts at 0 although two questions exist, so the 2 read after closing can
    // only come from the recount.
    EXPECT_EQ(paperCount(db, QStringLiteral("P1")), 0);
    editor->close();
    EXPECT_EQ(paperCount(db, QStringLiteral("P1")), 2);
    EXPECT_FALSE(editor->isVisible());

    // Single-question mode: delete the one question, close: the paper counts 1 again.
    app().ChuanDi_FaBiaoHao = QStringLiteral("Q2");
    ASSERT_TRUE(openEditor());
    editor->cmdDelete();
    // The delete has emptied the box with the paper ID. The recount must therefore know its paper
    // from somewhere else; reading box 12 at closing would miss P1 and leave the total at 2.
    EXPECT_TRUE(field(12).isEmpty());
    editor->close();
    EXPECT_EQ(paperCount(db, QStringLiteral("P1")), 1);

    // Paper mode: delete the last question while a row is... nothing left.
    ASSERT_TRUE(openPaper());
    editor->cmdDelete();
    EXPECT_EQ(count(), QStringLiteral("0"));
    // Planted after opening, so that finding it empty at the end proves that closing clears the
    // hand-over and not just that opening used it up.
    app().ChuanDi_FaBiaoHao = QStringLiteral("stale");
    // The window manager's close runs the same steps (no control box): nothing saved.
    QCloseEvent close;
    // Sending the event runs the window's own close handling without a window manager. It must do
    // the same steps as close(): recount to 0, empty the hand-over and hide the window.
    QApplication::sendEvent(editor.get(), &close);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(paperCount(db, QStringLiteral("P1")), 0);
    EXPECT_TRUE(app().ChuanDi_FaBiaoHao.isEmpty());
}

TEST_F(EditorWindowTest, ClosingWhileAddingWritesNothing)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10));
    ASSERT_TRUE(openPaper());
    editor->cmdAdd();
    ASSERT_TRUE(editor->addFlag());
    // While a row is being added the close button is hidden, so the test has to call close()
    // itself. The begun row is dropped without a question, and the table still holds one row.
    EXPECT_FALSE(shown(QStringLiteral("cmdClose")));
    editor->close();
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 1);
}

// Starts the editor the way the program does, through the modal opener, and clicks ComManSetup
// from inside its event loop. The replaced opener records what the paper editor would find at the
// moment it is called.
TEST_F(EditorWindowTest, ManageTheSetClosesTheEditorAndOpensThePaperEditor)
{
    addPaper(QStringLiteral("P1"));
    addPaper(QStringLiteral("P2"), QStringLiteral("数学"));
    EditorQuestion q = editorQuestion("Q9", 10);
    q.paper = QStringLiteral("P2");
    addQuestion(q);
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    app().ChuanDi_FaBiaoHao = QStringLiteral("Q9");
    // Set to a value that must be gone later: the paper editor has to start with an empty mode,
    // not with one left over from an earlier step.
    app().ChuanDi_MoShi = QStringLiteral("添加");

    QString paperHandedOver, modeHandedOver;
    // The starting values are the wrong answers. If the replaced opener is never called, true and
    // -1 remain and the checks at the end fail.
    bool editorStillOpen = true;
    int paperCountSeen = -1;
    // Captures the local variables by reference. This works because the call happens before
    // openQuestionEditor returns, while they still exist.
    openers().openPaperEditor = [&] {
        paperHandedOver = app().ChuanDi_ShiJuanHao;
        modeHandedOver = app().ChuanDi_MoShi;
        editorStillOpen = QApplication::activeModalWidget() != nullptr;
        paperCountSeen = paperCount(db, QStringLiteral("P2"));
    };
    // Has to be queued before the next call, which blocks until the editor closes. With a delay of
    // 0 it fires as soon as the modal window's event loop runs, when the editor is the active
    // modal window.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<FrmTianJia*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        auto* setup = w->findChild<QPushButton*>(QStringLiteral("ComManSetup"));
        ASSERT_NE(setup, nullptr);
        QTest::mouseClick(setup, Qt::LeftButton);
    });
    openQuestionEditor();
    // P2 is the paper of Q9, not P1, which was current before. The hand-over follows the question
    // on show.
    EXPECT_EQ(paperHandedOver, QStringLiteral("P2"));
    EXPECT_TRUE(modeHandedOver.isEmpty());
    EXPECT_FALSE(editorStillOpen);
    EXPECT_EQ(paperCountSeen, 1); // the editor's closing steps ran first
}

TEST_F(EditorWindowTest, AnUnreadableDatabaseSaysSoAndOpensNothing)
{
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    app().ChuanDi_FaBiaoHao = QStringLiteral("Q1");
    // Points the connection at a file that does not exist, which makes the first read fail. The
    // paper and the question ID are set beforehand, so the failure cannot be mistaken for having
    // nothing to open.
    app().CnnLocal.replace(QStringLiteral("Vexa100.mdb"), QStringLiteral("missing.mdb"));
    EXPECT_FALSE(openEditor());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法读取本地数据库的内容！请检查数据库！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库错误："));
    // Even a failed opening uses up the handed-over ID; otherwise the next attempt would still ask
    // for Q1.
    EXPECT_TRUE(app().ChuanDi_FaBiaoHao.isEmpty());

    // Through the opener: no window stays up.
    notes.clear();
    // If the window stayed up in spite of the failure, this call would block in its modal loop.
    // That it returns, with one message and no modal widget, is the point.
    openQuestionEditor();
    EXPECT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// While browsing, the keys move between rows, enlarge pictures and close the frame, whichever
// control has the focus. While a row is edited or added they must do nothing, because a move would
// leave the unsaved row.
TEST_F(EditorWindowTest, KeysMoveZoomAndCloseTheFrameOnlyWhileBrowsing)
{
    addPaperWithQuestions(5);
    ASSERT_TRUE(openPaper());
    auto* bar = child(QStringLiteral("cmdNext")); // a button ignores these keys: they go up to the window
    // Sends the key to the cmdNext button unless another target is given. Qt passes a key that a
    // widget ignores on to its parent, so the window gets it too.
    const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : bar, Qt::Key(k), m);
    };
    key(Qt::Key_PageDown);
    EXPECT_EQ(position(), QStringLiteral("2")); // one row, though the key passed the button and the window
    key(Qt::Key_End);
    EXPECT_EQ(position(), QStringLiteral("5"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(position(), QStringLiteral("4"));
    key(Qt::Key_Home);
    EXPECT_EQ(position(), QStringLiteral("1"));
    // Ctrl turns the one-row step into a jump to the end or the start. Ctrl together with Shift
    // does not, so the modifiers must match exactly.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(position(), QStringLiteral("5"));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(position(), QStringLiteral("1"));
    key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier); // an ordinary move
    EXPECT_EQ(position(), QStringLiteral("2"));
    key(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(position(), QStringLiteral("1"));

    // The focused control still gets the key: Home in the position box moves the caret too.
    auto* where = child<QLineEdit>(QStringLiteral("TextJiLu"));
    where->setText(QStringLiteral("12345"));
    where->setCursorPosition(5);
    key(Qt::Key_End);
    EXPECT_EQ(position(), QStringLiteral("5"));
    where->setCursorPosition(1);
    // Sent to the box itself this time, with the caret at 1. Both effects have to show: the window
    // goes to row 1, and the caret goes to 0.
    key(Qt::Key_Home, Qt::NoModifier, where);
    EXPECT_EQ(position(), QStringLiteral("1"));
    EXPECT_EQ(where->cursorPosition(), 0);

    // A drop-down list does not take a move key: it would pick another name for the
    // question just moved to.
    auto* places = child<QComboBox>(QStringLiteral("ComboDrop1"));
    // Remembers selection and code before the move. Comparing them afterwards works because the
    // second question has the same place as the first; a different value would mean the list had
    // acted on the key.
    const int placeIndex = places->currentIndex();
    const QString placeCode = field(7);
    key(Qt::Key_PageDown, Qt::NoModifier, places);
    EXPECT_EQ(position(), QStringLiteral("2"));
    EXPECT_EQ(places->currentIndex(), placeIndex);
    EXPECT_EQ(field(7), placeCode);
    key(Qt::Key_Home);

    // F12 closes the frame and enlarges the question picture; Esc brings it back.
    editor->butXianShiJieDa();
    auto* pic1 = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    auto* pic2 = child<MekPicGif>(QStringLiteral("MekPicGif2"));
    // Shown by hand, so that F12 has a visible picture to enlarge whatever the row holds.
    pic1->show();
    key(Qt::Key_F12);
    EXPECT_FALSE(shown(QStringLiteral("FrameDaAn")));
    EXPECT_EQ(pic1->Gfd(), 2);
    EXPECT_EQ(pic1->pos(), QPoint(0, 0));
    // Opened again so that Esc has two things to undo at once, the frame and the enlarged picture;
    // Gfd goes from 2 back to 1.
    editor->butXianShiJieDa();
    key(Qt::Key_Escape);
    EXPECT_FALSE(shown(QStringLiteral("FrameDaAn")));
    EXPECT_EQ(pic1->Gfd(), 1);
    EXPECT_TRUE(editor->isVisible()); // Esc never closes the window
    pic2->show();
    key(Qt::Key_F11);
    EXPECT_EQ(pic2->Gfd(), 2);
    EXPECT_EQ(pic2->pos(), QPoint(0, 600 / 15)); // enlarged: the left edge of the frame

    // While a row is changed or added the keys do nothing, and Esc still does not close.
    editor->cmdEdit();
    ASSERT_TRUE(editor->editFlag());
    editor->butXianShiJieDa();
    // These keys go to the window, not to cmdNext: that button is disabled during an edit and
    // would not take them. The open frame is the witness, since Esc and F12 would both have closed
    // it.
    for (int k : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Escape, Qt::Key_F12})
        key(k, Qt::NoModifier, editor.get());
    EXPECT_EQ(position(), QStringLiteral("1"));
    EXPECT_TRUE(shown(QStringLiteral("FrameDaAn")));
    EXPECT_TRUE(editor->isVisible());
    editor->cmdCancel();
    editor->cmdAdd();
    ASSERT_TRUE(editor->addFlag());
    key(Qt::Key_Home, Qt::NoModifier, editor.get());
    // Position 6 is the new row after five stored ones. Home would have gone to 1.
    EXPECT_EQ(position(), QStringLiteral("6"));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorWindowTest, ButtonStatesOfEachState)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10));
    ASSERT_TRUE(openPaper());
    // Packs the state of thirteen buttons into one string: seven letters for enabled, a blank,
    // then six for shown. A failure then prints the whole pattern and the place of the wrong
    // button.
    const auto state = [&] {
        QString s;
        for (const char* b : {"cmdAdd", "cmdNext", "cmdFirst", "cmdLast", "cmdPrevious", "ComUpLoad1", "ComUpLoad2"})
            s += enabled(QString::fromUtf8(b)) ? QLatin1Char('E') : QLatin1Char('-');
        s += QLatin1Char(' ');
        for (const char* b : {"cmdEdit", "cmdUpdate", "cmdCancel", "cmdDelete", "cmdClose", "cmdRefresh"})
            s += shown(QString::fromUtf8(b)) ? QLatin1Char('V') : QLatin1Char('-');
        return s;
    };
    // Read the second part in the order of the loop: while browsing, edit, delete, close and Go
    // are shown, while update and cancel are hidden. Editing turns all six round.
    const QString browsing = QStringLiteral("EEEEEEE V--VVV");
    const QString editing = QStringLiteral("------- -VV---");
    EXPECT_EQ(state(), browsing);
    editor->cmdEdit();
    EXPECT_EQ(state(), editing);
    editor->cmdCancel();
    EXPECT_EQ(state(), browsing);
    editor->cmdAdd();
    EXPECT_EQ(state(), editing);
    notes.clear();
    // The button is disabled now, but the slot can still be called. It has to refuse by itself,
    // and the one cancel that follows must be enough to return to browsing.
    editor->cmdAdd(); // a second add while adding
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("请脱离编辑状态后，再添加试题！")});
    editor->cmdCancel();
    EXPECT_EQ(state(), browsing);
    EXPECT_EQ(caption(QStringLiteral("cmdAdd")), QStringLiteral("添加(&A)"));
    EXPECT_EQ(caption(QStringLiteral("cmdUpdate")), QStringLiteral("更新(&U)"));
    EXPECT_EQ(caption(QStringLiteral("cmdRefresh")), QStringLiteral("Go(&G)"));
    EXPECT_EQ(caption(QStringLiteral("cmdClose")), QStringLiteral("关 闭"));

    // A save returns to browsing.
    editor->cmdEdit();
    notes.clear();
    // Saving without any change is allowed: it returns true, raises no message and ends the edit
    // like any other save.
    EXPECT_TRUE(editor->cmdUpdate());
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_FALSE(editor->editFlag());
    EXPECT_EQ(state(), browsing);
}

TEST_F(EditorWindowTest, MovesBeepAtEitherEndAndGoClamps)
{
    addPaperWithQuestions(4);
    ASSERT_TRUE(openPaper());
    editor->cmdPrevious();
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_EQ(position(), QStringLiteral("1"));
    editor->cmdLast();
    // The beeps add up, so 2 means one at each end. A refused move leaves the row and the position
    // box as they are.
    editor->cmdNext();
    EXPECT_EQ(notes.beeps, 2);
    EXPECT_EQ(position(), QStringLiteral("4"));
    EXPECT_EQ(field(5), QStringLiteral("Q4"));

    auto* where = child<QLineEdit>(QStringLiteral("TextJiLu"));
    // Each entry holds the typed text, the position shown afterwards and the question reached.
    // "2.5" gives 2 and not 3, values below 1 go to the first row, and 99 goes to the last of the
    // four.
    const std::tuple<const char*, const char*, const char*> go[] = {
        {"2.5", "2", "Q2"}, {"0", "1", "Q1"}, {"-3", "1", "Q1"}, {"99", "4", "Q4"}, {"3", "3", "Q3"}};
    for (const auto& [typed, shownPos, id] : go) {
        where->setText(QString::fromUtf8(typed));
        editor->cmdRefresh();
        EXPECT_EQ(position(), QString::fromUtf8(shownPos)) << typed;
        EXPECT_EQ(field(5), QString::fromUtf8(id)) << typed;
    }
    // A blank box sets the position text to "1" without moving, so text and row differ here. The
    // expected Q3 is where the last entry of the table above led; reordering that table would
    // break this check.
    for (const char* blank : {"", " "}) {
        where->setText(QString::fromUtf8(blank));
        editor->cmdRefresh();
        EXPECT_EQ(position(), QStringLiteral("1"));
        EXPECT_EQ(field(5), QStringLiteral("Q3")) << "no move"; // still the row of the last Go
    }
    EXPECT_TRUE(notes.messages.isEmpty()); // browsing never shows a box
}

// The row shown after a cancel does not depend on the row that was being changed. It is the row
// remembered from the last add, or the first row as long as there has been none.
TEST_F(EditorWindowTest, CancelReturnsToTheRightRow)
{
    addPaperWithQuestions(3);
    ASSERT_TRUE(openPaper());
    // A change before any add: to the first row.
    editor->cmdLast();
    editor->cmdEdit();
    box(1)->setText(QStringLiteral("改了"));
    editor->cmdCancel();
    EXPECT_EQ(field(5), QStringLiteral("Q1"));
    // The typed text is gone: the cancel shows the stored question again.
    EXPECT_EQ(boxText(1), QStringLiteral("问题"));
    // An add: back to the row that was current when it began.
    editor->cmdNext();
    editor->cmdAdd();
    EXPECT_EQ(position(), QStringLiteral("4"));
    editor->cmdCancel();
    EXPECT_EQ(field(5), QStringLiteral("Q2"));
    EXPECT_FALSE(editor->addFlag());
    // A change after that add: to the row where the add began.
    editor->cmdLast();
    editor->cmdEdit();
    editor->cmdCancel();
    EXPECT_EQ(field(5), QStringLiteral("Q2"));
    EXPECT_EQ(position(), QStringLiteral("2"));

    // An add in an empty set: still empty afterwards, no question shown.
    addPaper(QStringLiteral("P9"));
    ASSERT_TRUE(openPaper(QStringLiteral("P9")));
    ASSERT_TRUE(editor->addFlag());
    editor->cmdCancel();
    EXPECT_FALSE(editor->addFlag());
    EXPECT_EQ(editor->records().count(), 0);
    EXPECT_TRUE(field(5).isEmpty());
    EXPECT_TRUE(boxText(1).isEmpty());
}

TEST_F(EditorWindowTest, DeleteAsksTwiceAndKeepsTheCountTrue)
{
    addPaperWithQuestions(3);
    ASSERT_TRUE(openPaper());
    // Counts in the database, apart from the editor's own counter, so the two can be compared
    // after each delete.
    const auto rows = [&] { return db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(); };
    // The answers are used in turn, one for each question asked. A No to the first must end the
    // delete, so just one message appears.
    notes.answers = {false};
    editor->cmdDelete();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("真的要删除这道试题吗？---删除后将无法恢复！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("请谨慎操作"));
    EXPECT_EQ(rows(), 3);
    notes.clear();
    // Yes and then No: the second question has wording and a title of its own, and refusing it
    // must still leave all three rows and the current one in place.
    notes.answers = {true, false};
    editor->cmdDelete();
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("再次确认删除这道试题吗？---删除后将无法恢复！"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("确认操作"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(field(5), QStringLiteral("Q1"));

    editor->cmdLast();
    notes.clear();
    editor->cmdDelete(); // Yes, Yes
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(count(), QStringLiteral("2"));
    EXPECT_EQ(field(5), QStringLiteral("Q2")); // the last was deleted: the new last
    // Position 3 existed until the delete. Go has to clamp to the new count of 2; with the old one
    // it would point behind the last row.
    child<QLineEdit>(QStringLiteral("TextJiLu"))->setText(QStringLiteral("3"));
    editor->cmdRefresh();
    EXPECT_EQ(position(), QStringLiteral("2")); // Go never passes the end
    editor->cmdFirst();
    editor->cmdDelete();
    EXPECT_EQ(field(5), QStringLiteral("Q2")); // the next row

    // The last question: the boxes are cleared; Edit and Delete do nothing until an add.
    editor->cmdDelete();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_TRUE(field(5).isEmpty());
    EXPECT_TRUE(field(6).isEmpty());
    EXPECT_TRUE(boxText(1).isEmpty());
    EXPECT_TRUE(boxText(2).isEmpty());
    EXPECT_TRUE(answer().isEmpty());
    notes.clear();
    // There is no row to act on, so an edit must not begin and a delete must not even ask. The
    // moves and Go below must stay quiet for the same reason.
    editor->cmdEdit();
    editor->cmdDelete();
    EXPECT_FALSE(editor->editFlag());
    EXPECT_TRUE(notes.messages.isEmpty());
    child<QLineEdit>(QStringLiteral("TextJiLu"))->setText(QStringLiteral("1"));
    editor->cmdRefresh();
    editor->cmdNext();
    editor->cmdPrevious();
    EXPECT_TRUE(notes.messages.isEmpty());
    editor->cmdAdd();
    EXPECT_TRUE(editor->addFlag());
    EXPECT_EQ(field(6), QStringLiteral("10")); // the first question of an empty paper
}

// The paper keeps the fixture's usual owner and only the question belongs to someone else, so the
// right to change a row hangs on the question's own owner.
TEST_F(EditorWindowTest, OwnerRightsForEditAndDelete)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion q = editorQuestion("Q1", 10);
    q.owner = QStringLiteral("别人");
    addQuestion(q);
    ASSERT_TRUE(openPaper());
    editor->cmdEdit();
    EXPECT_FALSE(editor->editFlag());
    editor->cmdDelete();
    // Two messages, one from the edit and one from the delete. The refusal comes before the
    // confirmation, so neither of the two delete questions is asked.
    ASSERT_EQ(notes.messages.size(), 2);
    for (const auto& m : notes.messages) {
        EXPECT_EQ(m.text, kNotYours);
        EXPECT_EQ(m.title, QStringLiteral("提示："));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 1);
    // Raised while the window is open and without opening it again: the next click already counts
    // with the new level.
    app().MyUserInfo.信誉度 = 8;
    editor->cmdEdit();
    EXPECT_TRUE(editor->editFlag());
}

TEST_F(EditorWindowTest, ActivationPutsTheWindowAtTheTopOfAShortScreenOnly)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10));
    ASSERT_TRUE(openPaper());
    const QRect avail = editor->screen()->availableGeometry();
    EXPECT_EQ(editor->y(), avail.y()); // opening puts it at the top
    // Moves the window 40 pixels down, so that the check after activation can tell whether it was
    // put back to the top.
    editor->move(editor->x(), avail.y() + 40);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // 11520 twips (768 pixels) or less is a short screen.
    EXPECT_EQ(editor->y(), avail.height() * 15 <= 11520 ? avail.y() : avail.y() + 40);
}

TEST_F(EditorWindowTest, TheRecordStripShowsDatesAndIdsWholeInTheInstalledFonts)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion(QStringLiteral("单机用户K26C00010001"), 10));
    // Full date and time values, together with the long question ID above, make the widest texts
    // the strip has to show in this test.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 发表日期 = '2026-12-01 08:00:00', 修改日期 = '2026-12-01 08:00:00'")));
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(field(3), QStringLiteral("2026-12-01 08:00:00"));
    // Each caption and box of the strip shows its text whole, one beside the next, and
    // the strip ends before the button beside it.
    int right = 0;
    // The indexes stand in their order from left to right on the screen. The check relies on it,
    // because right carries the edge of one box to the caption of the next.
    for (int index : {0, 1, 2, 3, 4, 5, 12}) {
        SCOPED_TRACE(index);
        auto* label = child<QLabel>(QStringLiteral("lblLabels%1").arg(index));
        auto* box = child<QLineEdit>(QStringLiteral("txtFields%1").arg(index));
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        EXPECT_LE(label->sizeHint().width(), label->width());
        // The room needed is the text's width plus the frame on both sides and 4 more pixels. The
        // widths come from the font in use, so another installed font can change the outcome.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 2 * frame + 4, box->width()) << box->text().toStdString();
        EXPECT_GT(label->x(), right);
        EXPECT_GE(box->x(), label->geometry().right());
        right = box->geometry().right();
    }
    EXPECT_LT(right, child<QPushButton>(QStringLiteral("ComManSetup"))->x());
}

TEST_F(EditorWindowTest, ShowExplanationButtonShowsItsCaptionOnTwoWholeLines)
{
    ASSERT_TRUE(openPaper());
    auto* b = child<WrapButton>(QStringLiteral("dcBut显示解答"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QStringLiteral("显 示 解 答 信 息"));
    // The break takes the place of the blank after the third character, giving three characters on
    // each line. text() must keep the caption on one line, since other code compares it.
    EXPECT_EQ(b->shownText(), QStringLiteral("显 示 解\n答 信 息"));
    EXPECT_TRUE(b->captionFits());
}
