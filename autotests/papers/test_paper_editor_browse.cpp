// The paper editor opened and browsed: where it opens, the hand-over values, the
// fields and names shown, the button states by position, rights and state, moves with
// the beep at an end, Go, 刷新, and the ways out.
#include "core/Rights.h"
#include "papers/PaperFields.h"
#include "papers/PapersOpener.h"
#include "PaperEditorFixture.h"
#include "platform/ui/TextFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vx::papers;
using vx::test::PaperEditorFixture;

namespace {

using PaperEditorBrowse = PaperEditorFixture;

// Opens the paper editor through a shared fixture on a local 试卷库 and checks the position, fields
// and buttons it shows. A paper number and a mode are handed over through the application state,
// and the tests check that opening or closing the window clears them. Edits live in the window
// until cmdUpdate stores them, so the tests compare field(), the window's value, with column(),
// the table's. Rights are set before open(), and a move is made either by a click or by calling
// the method directly.
const QStringList kMoves = {QStringLiteral("cmdFirst"), QStringLiteral("cmdPrevious"), QStringLiteral("cmdNext"),
                            QStringLiteral("cmdLast")};
// Hidden, together with the moves, while a paper is being added; saving and closing stay visible.
const QStringList kBrowsingOnly = {
    QStringLiteral("CommYouHua"), QStringLiteral("Com默认ID"), QStringLiteral("cmdRefresh"), QStringLiteral("cmdAdd"),
    QStringLiteral("cmdDelete"),  QStringLiteral("cmdCancel"), QStringLiteral("dcBut单机试题"), QStringLiteral("ComGuiYiHua1"),
    QStringLiteral("ComGuiYiHua5")};

} // namespace

TEST_F(PaperEditorBrowse, AnEmptyTableOpensAddingWhateverTheMode)
{
    for (const QString& mode : {QString(), QStringLiteral("添加")}) {
        ASSERT_TRUE(open(QStringLiteral("P9"), mode));
        EXPECT_TRUE(window->adding());
        // No paper has been shown yet, so the label lacks the "套" count it has once one was.
        EXPECT_EQ(label(QStringLiteral("LabJiLu")), QStringLiteral("0000"));
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextJiLu"))->text(), QStringLiteral("-1"));
        EXPECT_EQ(field(col::编号), QStringLiteral("单机用户K128NE01"));
        // The first paper of an empty table gets 1; with two papers stored the proposal is 3, as a
        // later test shows.
        EXPECT_EQ(field(col::排序), QStringLiteral("1"));
        for (const QString& name : kBrowsingOnly + kMoves)
            EXPECT_FALSE(shown(name)) << name.toStdString();
        EXPECT_TRUE(shown(QStringLiteral("cmdUpdate")));
        EXPECT_TRUE(shown(QStringLiteral("cmdClose")));
        EXPECT_TRUE(app().ChuanDi_ShiJuanHao.isEmpty());
        EXPECT_TRUE(app().ChuanDi_MoShi.isEmpty());
    }
}

TEST_F(PaperEditorBrowse, OpensOnTheHandedOverPaper)
{
    // P3 is inserted before P2 with the same 排序, so insertion order alone would give the wrong
    // sequence; the window's is P1, P2, P3.
    addPaper(QStringLiteral("P1"), 1);
    addPaper(QStringLiteral("P3"), 2);
    addPaper(QStringLiteral("P2"), 2); // same order: by 编号
    struct Case { const char* handed; int position; const char* id; };
    // Nothing or blanks handed over opens the first paper, and a number not found the last one.
    // The match respects case, so "p2" counts as not found and ends on P3.
    const Case cases[] = {{"", 1, "P1"}, {"   ", 1, "P1"}, {"P3", 3, "P3"}, {"P2", 2, "P2"},
                          {"p2", 3, "P3"}, {"nowhere", 3, "P3"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(open(QString::fromUtf8(c.handed)));
        EXPECT_EQ(window->position(), c.position) << c.handed;
        EXPECT_EQ(field(col::编号), QString::fromUtf8(c.id)) << c.handed;
        EXPECT_FALSE(window->adding());
        EXPECT_EQ(label(QStringLiteral("LabJiLu")), QStringLiteral("3 套"));
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextJiLu"))->text(), QString::number(c.position));
        // Opening uses up the number, so it cannot steer the next window.
        EXPECT_TRUE(app().ChuanDi_ShiJuanHao.isEmpty());
    }
}

TEST_F(PaperEditorBrowse, AddModeFirstPositionsThenAdds)
{
    addPaper(QStringLiteral("P1"), 1);
    addPaper(QStringLiteral("P2"), 2);
    ASSERT_TRUE(open(QStringLiteral("P2"), QStringLiteral("添加")));
    EXPECT_TRUE(window->adding());
    // The new paper takes the place after the two stored ones.
    EXPECT_EQ(window->position(), 3);
    EXPECT_EQ(label(QStringLiteral("LabJiLu")), QStringLiteral("2 套")); // a paper was shown first
    EXPECT_EQ(field(col::排序), QStringLiteral("3"));
    EXPECT_TRUE(app().ChuanDi_MoShi.isEmpty());
}

TEST_F(PaperEditorBrowse, AnUnreadableTableSaysSoAndClosesTheWindow)
{
    addPaper(QStringLiteral("P1"), 1);
    ASSERT_TRUE(db.exec(QStringLiteral("Drop Table 试卷库")));
    // Add mode does not get round the failed read: opening fails, and both hand-over values are
    // cleared all the same.
    EXPECT_FALSE(open(QStringLiteral("P1"), QStringLiteral("添加")));
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("读取当前试卷数据时，出现未知错误！")});
    EXPECT_TRUE(app().ChuanDi_ShiJuanHao.isEmpty());
    EXPECT_TRUE(app().ChuanDi_MoShi.isEmpty());
}

TEST_F(PaperEditorBrowse, ShowsTheRowWithItsNamesAndTheDefaultsOfNulls)
{
    // One row gathers the special values: padded texts, Nulls, a 阶段 code missing from its list, a
    // 类别 code whose name occurs twice, and a date with a time and single digits.
    ASSERT_TRUE(db.exec(QStringLiteral(
        "Insert Into 试卷库 (编号, 排序, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度, 位关联, 备注, 总题数, 信誉度, 修改否, "
        "审核日期, 新建日期, 父关联) Values ('ABCDEFGH', 7, ' 试卷的名称 ', '单机用户', '12', '99', '0103', '8', '1', '单位', ' 说明 ', "
        "Null, Null, 1, Null, '2012-1-2 08:00:00', '关联')")));
    ASSERT_TRUE(open());
    // Texts are trimmed, a Null 总题数 shows 0, a Null 信誉度 1 and a Null 审核日期 2010-01-01. The date
    // "2012-1-2 08:00:00" loses its time and gains its zeros.
    const std::pair<int, const char*> shownFields[] = {
        {col::排序, "7"},   {col::名称, "试卷的名称"},        {col::位关联, "单位"},       {col::备注, "说明"},
        {col::总题数, "0"}, {col::信誉度, "1"},         {col::修改否, "1"},          {col::审核日期, "2010-01-01"},
        {col::新建日期, "2012-01-02"}, {col::父关联, "关联"}, {col::位置, "12"}, {col::阶段, ""},
        {col::类别, "0102"}}; // 0103's name is also the first entry's, whose code the name gives
    for (const auto& [i, text] : shownFields)
        EXPECT_EQ(field(i), QString::fromUtf8(text)) << i;
    // Names of the codes; a code missing from its list shows no name and is cleared.
    const char* const names[] = {"上海", "", "重名", "多选", "容易"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop%1").arg(k))->text(), QString::fromUtf8(names[k - 1])) << k;
    // Saving writes the codes as the window holds them.
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经成功保存数据！")});
    // Saving without an edit therefore still changes the row: 99 becomes empty, 0103 becomes 0102
    // and the date is stored without its time.
    EXPECT_EQ(column(QStringLiteral("阶段"), QStringLiteral("ABCDEFGH")), QString());
    EXPECT_EQ(column(QStringLiteral("类别"), QStringLiteral("ABCDEFGH")), QStringLiteral("0102"));
    EXPECT_EQ(column(QStringLiteral("新建日期"), QStringLiteral("ABCDEFGH")), QStringLiteral("2012-01-02"));
}

TEST_F(PaperEditorBrowse, PickingANameSetsTheFirstCodeOfThatName)
{
    addPaper(QStringLiteral("P1"), 1);
    ASSERT_TRUE(open());
    auto* combo = child<QComboBox>(QStringLiteral("ComboDrop3"));
    ASSERT_EQ(combo->count(), 3);
    // The index picks the second of two equal names, but the code is looked up by the name, so the
    // first one's 0102 results.
    emit combo->activated(2); // the second "重名"
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop3"))->text(), QStringLiteral("重名"));
    EXPECT_EQ(field(col::类别), QStringLiteral("0102"));
    window->setByName(2, QStringLiteral("  中学 "));
    // Blanks around a name are ignored, while a name missing from the list, as in the next step,
    // clears the code.
    EXPECT_EQ(field(col::阶段), QStringLiteral("02"));
    window->setByName(2, QStringLiteral("大学"));
    EXPECT_EQ(field(col::阶段), QString());
    EXPECT_EQ(column(QStringLiteral("类别"), QStringLiteral("P1")), QStringLiteral("0101")); // nothing stored yet
}

TEST_F(PaperEditorBrowse, MovesEnableByPositionAndBeepPastAnEnd)
{
    for (int i = 1; i <= 3; ++i)
        addPaper(QStringLiteral("P%1").arg(i), i);
    ASSERT_TRUE(open());
    // The buttons work in pairs: first and previous need a paper before this one, next and last a
    // paper after it.
    const auto expectMoves = [this](bool back, bool forward) {
        EXPECT_EQ(enabled(QStringLiteral("cmdFirst")), back);
        EXPECT_EQ(enabled(QStringLiteral("cmdPrevious")), back);
        EXPECT_EQ(enabled(QStringLiteral("cmdNext")), forward);
        EXPECT_EQ(enabled(QStringLiteral("cmdLast")), forward);
    };
    expectMoves(false, true);
    // A click on a disabled button does nothing, so these clicks also prove the button enabled.
    QTest::mouseClick(button(QStringLiteral("cmdNext")), Qt::LeftButton);
    EXPECT_EQ(field(col::编号), QStringLiteral("P2"));
    expectMoves(true, true);
    QTest::mouseClick(button(QStringLiteral("cmdLast")), Qt::LeftButton);
    EXPECT_EQ(window->position(), 3);
    expectMoves(true, false);
    // The button is disabled here, so the method is called directly to reach its own check at the
    // end.
    window->cmdNext(); // past the end all the same
    EXPECT_EQ(notes.beeps, 1);
    EXPECT_EQ(window->position(), 3);
    EXPECT_EQ(field(col::编号), QStringLiteral("P3"));
    QTest::mouseClick(button(QStringLiteral("cmdPrevious")), Qt::LeftButton);
    EXPECT_EQ(field(col::编号), QStringLiteral("P2"));
    QTest::mouseClick(button(QStringLiteral("cmdFirst")), Qt::LeftButton);
    EXPECT_EQ(window->position(), 1);
    window->cmdPrevious();
    // The count runs on from the beep at the other end.
    EXPECT_EQ(notes.beeps, 2);
    EXPECT_EQ(field(col::编号), QStringLiteral("P1"));
    EXPECT_TRUE(notes.messages.isEmpty());

    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 试卷库 Where 编号 <> 'P1'")));
    ASSERT_TRUE(open());
    // A single paper is first and last at once, so all four moves are off.
    expectMoves(false, false);
}

TEST_F(PaperEditorBrowse, GoJumpsToTheTypedPositionClamped)
{
    for (int i = 1; i <= 4; ++i)
        addPaper(QStringLiteral("P%1").arg(i), i);
    ASSERT_TRUE(open());
    struct Case { const char* typed; int position; };
    // Empty, unreadable, zero and negative entries go to 1, and 99 is cut to the count of 4. A
    // full-width digit is read like an ordinary one, "2x" gives its leading 2, and "3.5" ends on
    // 4.
    const Case cases[] = {{"3", 3}, {"", 1}, {"abc", 1}, {"0", 1}, {"-3", 1}, {"２", 2}, {"99", 4}, {"3.5", 4}, {"2x", 2}};
    auto* box = child<QLineEdit>(QStringLiteral("TextJiLu"));
    for (const Case& c : cases) {
        // Starts each case from the last paper, so those expecting 1 to 3 really have to move.
        window->cmdLast();
        box->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(button(QStringLiteral("cmdRefresh")), Qt::LeftButton);
        EXPECT_EQ(window->position(), c.position) << c.typed;
        EXPECT_EQ(field(col::编号), QStringLiteral("P%1").arg(c.position)) << c.typed;
        // The box is rewritten with the position reached, whatever was typed.
        EXPECT_EQ(box->text(), QString::number(c.position)) << c.typed;
    }
}

TEST_F(PaperEditorBrowse, RefreshAndMovesDropUnsavedEdits)
{
    addPaper(QStringLiteral("P1"), 1, kStandaloneUser, QStringLiteral("原来的名称"));
    addPaper(QStringLiteral("P2"), 2);
    ASSERT_TRUE(open());
    // Changes the window's value and leaves the table as it is.
    window->setFieldText(col::名称, QStringLiteral("改过的名称"));
    window->setByName(3, QStringLiteral("语文"));
    QTest::mouseClick(button(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_EQ(field(col::名称), QStringLiteral("原来的名称"));
    window->setFieldText(col::名称, QStringLiteral("改过的名称"));
    // Going to the next paper and back reads the row anew; the edit is gone without a question or
    // a save.
    window->cmdNext();
    window->cmdPrevious();
    EXPECT_EQ(field(col::名称), QStringLiteral("原来的名称"));
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("P1")), QStringLiteral("原来的名称"));
}

TEST_F(PaperEditorBrowse, NormaliseButtonsFollowTheUserNotThePaper)
{
    // The paper belongs to none of the users below, so ownership cannot be what enables the
    // buttons.
    addPaper(QStringLiteral("P1"), 1, QStringLiteral("别人"));
    struct Case { const char* id; int level; bool enabled; };
    // Mek may use them at any level tried here, while the others, Zol included, need level 8.
    const Case cases[] = {{"Mek", 0, true}, {"Mek", 5, true}, {"Zol", 7, false}, {"Zol", 8, true},
                          {"张三", 8, true}, {"张三", 9, true}, {"张三", 7, false}};
    for (const Case& c : cases) {
        setUser(QString::fromUtf8(c.id), c.level);
        ASSERT_TRUE(open());
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(enabled(QStringLiteral("ComGuiYiHua%1").arg(k)), c.enabled) << c.id << c.level;
    }
}

TEST_F(PaperEditorBrowse, SaveAndRenumberNeedTheOwnerDeleteDoesNot)
{
    // The owner is stored with blanks around the name and must still match 李四, while 李四x must not.
    addPaper(QStringLiteral("P1"), 1, QStringLiteral(" 李四 "));
    struct Case { const char* id; int level; bool owner; };
    // owner means the right to save: the paper's own user even at level 1, anyone from level 8,
    // and Zol and Mek already at level 0.
    const Case cases[] = {{"张三", 7, false}, {"李四", 1, true}, {"李四x", 7, false}, {"张三", 8, true},
                          {"Zol", 0, true},   {"Mek", 0, true}};
    for (const Case& c : cases) {
        setUser(QString::fromUtf8(c.id), c.level);
        ASSERT_TRUE(open());
        EXPECT_EQ(enabled(QStringLiteral("cmdUpdate")), c.owner) << c.id;
        EXPECT_EQ(enabled(QStringLiteral("CommYouHua")), c.owner) << c.id;
        // Checked for every user in the table, those who may not save included.
        EXPECT_TRUE(enabled(QStringLiteral("cmdDelete"))) << c.id;
        EXPECT_TRUE(enabled(QStringLiteral("Com默认ID"))) << c.id;
    }
}

TEST_F(PaperEditorBrowse, EscAndCloseClearTheHandOverAndEnterPressesNothing)
{
    addPaper(QStringLiteral("P1"), 1);
    ASSERT_TRUE(open());
    // cmdAdd is among them because Enter on a focused button could press it; adding() further down
    // shows that it did not.
    for (const QString& focus : {QStringLiteral("txtFields0"), QStringLiteral("TextJiLu"), QStringLiteral("cmdAdd")}) {
        child(focus)->setFocus();
        QTest::keyClick(child(focus), Qt::Key_Return);
        QTest::keyClick(child(focus), Qt::Key_Enter);
    }
    QTest::keyClick(child(QStringLiteral("RtxtBox2")), Qt::Key_Return); // the name stays one line
    EXPECT_EQ(field(col::名称), QStringLiteral("试卷的名称"));
    EXPECT_FALSE(window->adding());
    EXPECT_FALSE(closed());
    EXPECT_TRUE(notes.messages.isEmpty());

    // open() has already used up the value, so it is set again to show that leaving by Esc clears
    // it.
    app().ChuanDi_ShiJuanHao = QStringLiteral("P1");
    QTest::keyClick(child(QStringLiteral("txtFields0")), Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(app().ChuanDi_ShiJuanHao.isEmpty());

    ASSERT_TRUE(open());
    // The second way out is tried with the other hand-over value and needs a window of its own.
    app().ChuanDi_MoShi = QStringLiteral("添加");
    QTest::mouseClick(button(QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(app().ChuanDi_MoShi.isEmpty());
}

TEST_F(PaperEditorBrowse, TheOpenerShowsTheRealWindowModal)
{
    addPaper(QStringLiteral("P1"), 1);
    addPaper(QStringLiteral("P2"), 2);
    // Set directly, because this test goes through the real opener instead of the fixture's
    // open().
    app().ChuanDi_ShiJuanHao = QStringLiteral("P2");
    QString title, shownId;
    bool modal = false;
    // openPaperEditor does not return while the modal window is open, so the check is queued
    // beforehand and runs inside that window's event loop. It has to close the window, or the test
    // would wait for good.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmShiJuanEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        title = w->windowTitle();
        modal = w->isModal();
        // Copied into a local because the window is closed by the time the values are compared.
        shownId = w->fieldText(col::编号);
        w->cmdClose();
    });
    openPaperEditor();
    EXPECT_EQ(title, QStringLiteral(" 管 理 试 卷"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownId, QStringLiteral("P2"));
    EXPECT_TRUE(app().ChuanDi_ShiJuanHao.isEmpty());
}

TEST_F(PaperEditorBrowse, BarCaptionsAndTheNoteShowWholeWithoutOverlapping)
{
    ASSERT_TRUE(open());
    QWidget* bar = child(QStringLiteral("picButtons"));
    const QList<QWidget*> parts = bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton* b : bar->findChildren<QPushButton*>()) {
        // Buttons without a caption skip this check but must still lie within the bar.
        if (!b->text().isEmpty()) {
            EXPECT_TRUE(ui::buttonCaptionFits(b)) << b->objectName().toStdString() << " " << b->width() << " px";
        }
        // right() is x + width - 1, so a button ending exactly at the bar's edge still passes.
        EXPECT_TRUE(b->x() >= 0 && b->geometry().right() < bar->width()) << b->objectName().toStdString();
    }
    for (QWidget* a : parts) {
        for (QWidget* b : parts) {
            // At least one of the pair must be a button; two labels over each other are not looked
            // at.
            if (a != b && (qobject_cast<QPushButton*>(a) || qobject_cast<QPushButton*>(b))) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " over " << b->objectName().toStdString();
            }
        }
    }

    // The note's seven lines within its height, none drawn over the next.
    auto* note = child<QLabel>(QStringLiteral("Label1"));
    // heightForWidth gives the height of the wrapped text at the label's real width, so the note
    // is not cut off at the bottom.
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
    EXPECT_TRUE(note->text().contains(QStringLiteral("位置、阶段、类别、性质、难度这五个参数，将影响试卷和试题的归类，必须仔细选择修改。")));
    const int lines = 7;
    // The lower bound guards against lines squeezed together: seven lines need at least seven
    // times the font's pixel size.
    EXPECT_GE(note->heightForWidth(note->width()), lines * QFontInfo(note->font()).pixelSize())
        << "each line at least as tall as the characters";
}
