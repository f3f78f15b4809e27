// The question editor's browse and edit cycle: the button states, the four moves, Go,
// add with the new-question defaults, edit, cancel and delete.
#include "editor/FrmTianJia.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/RecordIds.h"
#include "core/Rights.h"
#include "core/StatementRunners.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "editor/EditorDefaults.h"
#include "editor/EditorFields.h"
#include "editor/EditorNavigation.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/RichTextBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vx {
namespace {

// Drives the question editor between browsing one stored question at a time and filling in or
// changing one. Moves, Go, cancel and delete end by reading the current row into m_row, binding it
// to the boxes and showing it. An add places the record set past its last row and starts from an
// empty row that exists only in the window, then writes defaults over it. The button states,
// m_addFlag and m_editFlag have to change together with these steps, since cmdAdd judges the mode
// by the update button alone.
const QString kNotYours = QStringLiteral("这是别人的试题，你无权修改此记录！");
const QString kNotYoursTitle = QStringLiteral("提示：");

} // namespace

// Switches the window between browsing (true) and an open add or edit (false).
void FrmTianJia::setBrowseButtons(bool browsing)
{
    m_cmdAdd->setEnabled(browsing);
    m_cmdEdit->setVisible(browsing);
    m_cmdUpdate->setVisible(!browsing);
    m_cmdCancel->setVisible(!browsing);
    m_cmdDelete->setVisible(browsing);
    m_cmdClose->setVisible(browsing);
    m_cmdRefresh->setVisible(browsing);
    // The moves rebind the boxes and clear their changed marks, so they are shut off while an edit
    // is open. The two picture buttons run cmdUpdate themselves and so belong to browsing too.
    for (QPushButton* b : {m_cmdNext, m_cmdFirst, m_cmdLast, m_cmdPrevious, m_comUpLoad1, m_comUpLoad2})
        b->setEnabled(browsing);
}

// Copies m_row into the bound boxes. The marks are cleared last, so a row just shown counts as
// unchanged whatever setText set off.
void FrmTianJia::bindRow()
{
    m_binding = true;
    for (const editor::FieldColumn& f : editor::kBoundFields)
        m_txt[static_cast<std::size_t>(f.index)]->setText(m_row.text(editor::columnName(f)));
    m_binding = false;
    m_changedBound.clear();
}

QMap<QString, QString> FrmTianJia::changedBoundColumns() const
{
    // Holds the boxes' present texts, not those in m_row, keyed by column name; it is empty when
    // no bound box was changed.
    QMap<QString, QString> changed;
    for (int index : m_changedBound)
        changed.insert(editor::boundColumn(index), field(index));
    return changed;
}

// Rereads the row from the record set, so unsaved text in the bound boxes is replaced and its
// marks are dropped.
void FrmTianJia::afterMove()
{
    m_row = m_records.readCurrent();
    bindRow();
    m_textJiLu->setText(QString::number(m_records.position()));
}

// Positions count from 1: cmdFirst passes 1 and cmdLast the row count.
void FrmTianJia::moveAndShow(int position)
{
    m_records.moveTo(position);
    afterMove();
    m_addFlag = false;
    showShiTi();
}

void FrmTianJia::cmdFirst() { moveAndShow(1); }

void FrmTianJia::cmdLast() { moveAndShow(m_records.count()); }

void FrmTianJia::cmdNext()
{
    // A true result only adds a beep; the row at the resulting position is shown in either case.
    if (m_records.moveNext())
        notifier().beep();
    moveAndShow(m_records.position());
}

void FrmTianJia::cmdPrevious()
{
    if (m_records.movePrevious())
        notifier().beep();
    moveAndShow(m_records.position());
}

void FrmTianJia::cmdRefresh()
{
    const editor::GoStep step = editor::goStep(m_textJiLu->text(), m_labJiLu->text().toInt());
    m_textJiLu->setText(step.shown);
    m_addFlag = false;
    if (step.moves)
        moveAndShow(step.target);
}

void FrmTianJia::cmdAdd()
{
    AppState& s = app();
    // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
    // while the window is not on screen.
    if (!m_cmdUpdate->isHidden()) {
        msgBox(QStringLiteral("请脱离编辑状态后，再添加试题！"));
        return;
    }
    // A text comparison that catches a missing paper number: an empty string or a single space
    // sorts before two spaces and is refused, while "12" sorts after them and passes.
    if (QString::compare(s.MyUserInfo.试卷号, QStringLiteral("  ")) < 0) {
        msgBox(QStringLiteral("添加{试题}前，必须设置{当前试卷}，{试题}必须归属于{试卷}。\r\n\r\n"
                              "------ 强烈建议您，设置{当前试卷}，之后再添加{试题}！"),
               QStringLiteral("没有设置{当前试卷}！"));
        return;
    }
    // The right is tested against the current paper's user, as the new question has none yet;
    // cmdEdit and cmdDelete test the question's own box 0.
    if (!YouQuanXiuGai(s.DangQianShiJuan.用户号)) {
        msgBox(kNotYours, kNotYoursTitle);
        return;
    }
    const QString id = XinBianHao_ShiTi(s.MyUserInfo.用户号, s.MyUserInfo.试卷号);
    if (id.isEmpty())
        return; // the ID routine has said why
    // An identifier already in the table stops the add here, before the row, flags or buttons are
    // touched.
    if (JiLu_CunZai(QStringLiteral("总题库"), QStringLiteral("发表号"), id)) {
        msgBox(QStringLiteral("在一套试卷中，最多可发表9999道试题！"));
        return;
    }
    if (m_records.count() == 0) {
        beginNewRow();
        m_txt[24]->setText(editor::kNewQuestionSeconds);
        m_addFlag = true;
        setBrowseButtons(false);
        initDiYiTi(id);
        applyXingZhi();
    } else {
        // The key must be taken before beginNewRow moves off the current row, as cmdCancel uses it
        // to come back.
        m_savedBookmark = m_records.currentKey();
        beginNewRow();
        m_addFlag = true;
        setBrowseButtons(false);
        initXiaYiTi(id);
    }
}

void FrmTianJia::beginNewRow()
{
    // The new row lives in the window until it is saved: it stands after the last row.
    m_records.moveToAppended();
    m_row = editor::EditorRow();
    // Binding the empty row blanks the bound boxes and clears their marks, so defaults must be
    // written after this call.
    bindRow();
    m_textJiLu->setText(QString::number(m_records.position()));
}

// Fills the first question of an empty set, taking the five classification codes from the current
// paper.
void FrmTianJia::initDiYiTi(const QString& questionId)
{
    const AppState& s = app();
    const PaperInfo& paper = s.DangQianShiJuan;
    editor::NewQuestion q{s.MyUserInfo.用户号, s.MyUserInfo.信誉度, s.MyUserInfo.试卷号, questionId, now().date()};
    const std::array<QString, 5> codes = {paper.位置, paper.阶段, paper.类别, paper.性质, paper.难度};
    for (const auto& [index, text] : editor::firstQuestionFields(q, codes, s.MoRenFenZhi)) {
        m_txt[static_cast<std::size_t>(index)]->setText(text);
        if (index == 11)
            showDropNames();
    }
    for (int i = 0; i < 4; ++i)
        m_panel->optionBox(i)->setText(QString());
    fillNewQuestionBoxes();
}

// Fills a question added after others. The number in m_textJiLu goes into the defaults, so
// beginNewRow must have updated it first.
void FrmTianJia::initXiaYiTi(const QString& questionId)
{
    const AppState& s = app();
    editor::NewQuestion q{s.MyUserInfo.用户号, s.MyUserInfo.信誉度, s.MyUserInfo.试卷号, questionId, now().date()};
    for (const auto& [index, text] : editor::nextQuestionFields(q, m_textJiLu->text()))
        m_txt[static_cast<std::size_t>(index)]->setText(text);
    // Options A to D keep their texts without their formatting.
    for (int i = 0; i < 4; ++i)
        m_panel->optionBox(i)->setText(m_panel->optionBox(i)->text());
    fillNewQuestionBoxes();
}

void FrmTianJia::fillNewQuestionBoxes()
{
    m_rtxtBox14->setText(QString());
    m_panel->questionBox()->setText(editor::kNewQuestionStem);
    // Box 4 is option E, emptied for both kinds of new question; options A to D are left to the
    // callers, which treat them differently.
    m_panel->optionBox(4)->setText(QString());
    m_panel->explanationBox()->setText(QString());
    for (int i = 0; i < 2; ++i)
        m_panel->picture(i)->hide();
    // At level 0 the points and seconds lists are hidden and boxes 6 and 17 locked; from level 1
    // on they are available.
    const bool on = app().MyUserInfo.信誉度 >= 1;
    m_comboPoints->setVisible(on);
    m_comboSeconds->setVisible(on);
    m_txt[6]->setEnabled(on);
    m_txt[17]->setEnabled(on);
}

void FrmTianJia::cmdEdit()
{
    if (!hasCurrentRow())
        return; // no question to change (the last one was deleted)
    if (!YouQuanXiuGai(field(0))) {
        msgBox(kNotYours, kNotYoursTitle);
        return;
    }
    // Only the mode changes: the row and boxes stay as shown, so the marks start from the stored
    // values.
    m_editFlag = true;
    setBrowseButtons(false);
}

void FrmTianJia::cmdCancel()
{
    m_txt[5]->setEnabled(false);
    setBrowseButtons(true);
    m_editFlag = false;
    m_addFlag = false;
    // The pending changes go: the row is shown again as it is stored.
    if (m_savedBookmark.isEmpty() || !m_records.moveToKey(m_savedBookmark))
        m_records.moveFirst();
    afterMove();
    showShiTi();
}

void FrmTianJia::cmdDelete()
{
    if (!hasCurrentRow())
        return; // no question to delete (the last one was deleted)
    if (!YouQuanXiuGai(field(0))) {
        msgBox(kNotYours, kNotYoursTitle);
        return;
    }
    m_addFlag = false;
    // Both questions need a yes; a no to the first skips the second and leaves the row alone.
    if (!msgYesNo(QStringLiteral("真的要删除这道试题吗？---删除后将无法恢复！"), QStringLiteral("请谨慎操作"))
        || !msgYesNo(QStringLiteral("再次确认删除这道试题吗？---删除后将无法恢复！"), QStringLiteral("确认操作")))
        return;
    if (!m_records.deleteCurrent()) {
        msgBox(QStringLiteral("无法删除这道试题！请检查数据库！"), QStringLiteral("数据库错误："));
        return;
    }
    // The count follows the set, so that Go never reaches past its end.
    m_labJiLu->setText(QString::number(m_records.count()));
    // Deleting the last row can leave the set at its end, so the new last row is shown; with 5 of
    // 5 deleted, that is row 4. An empty set is not moved.
    if (m_records.eof() && m_records.count() > 0)
        m_records.moveLast();
    afterMove();
    showShiTi();
}

} // namespace vx
