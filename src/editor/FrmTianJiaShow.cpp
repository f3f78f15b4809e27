// The question editor: showing the current question (ShowShiTi), the layout by type
// and the explanation frame, the question type's effect on the answer and option boxes,
// the classification lists and the value lists.
#include "editor/FrmTianJia.h"

#include "core/AppState.h"
#include "core/PictureStore.h"
#include "core/Rights.h"
#include "display/WrapButton.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "editor/EditorFields.h"
#include "editor/EditorLookups.h"
#include "editor/EditorTypes.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace vx {
namespace {

constexpr quint32 kHasExplanation = 0x00C0FFC0; // light green
constexpr quint32 kNoExplanation = 0x00C0C000;  // blue-green

// The explanation frame and what it holds, at their fixed places (twips).
constexpr int kFrameDaAn[4] = {4860, 600, 10245, 9645};
constexpr int kPicture2[4] = {2400, 840, 4200, 3150};
// The numbers are left, top, width and height. The text box starts at 4110, below the picture,
// which ends at 840 + 3150 = 3990, and it ends at 4110 + 4740 = 8850, inside the frame's height of
// 9645. Move one of the three and check the other two.
constexpr int kExplanationBox[4] = {360, 4110, 9495, 4740};

// The parameter is a reference to an array of exactly four ints, so a rectangle of another length
// does not compile.
void place(QWidget* w, const int (&r)[4]) { applyGeometry(w, r[0], r[1], r[2], r[3]); }

} // namespace

// A slot that holds no box reads as empty text, so callers can compare or convert the result
// without testing for null.
QString FrmTianJia::field(int index) const
{
    const QLineEdit* box = m_txt.at(static_cast<std::size_t>(index));
    return box ? box->text() : QString();
}

// An empty m_row is the one sign of "no question"; showShiTi tests it both before and after the
// type rules.
bool FrmTianJia::hasCurrentRow() const { return !m_row.isEmpty(); }

// Fills the boxes from m_row first, because the later steps read the boxes and not the row. The
// layout comes next, since showPicture and the explanation indicator look at the visibility flags
// in BuJu. The type rules follow, and the user's level is applied after them, so it has the last
// word on m_comboDaAn, which fillDaAnList may also switch.
void FrmTianJia::showShiTi()
{
    m_panel->hideQuestion();
    m_frameDaAn->hide();

    // Type 0 without a picture stands for "no question"; it lies outside 1 to 15 and so takes the
    // knowledge-card layout.
    int type = 0;
    bool picture = false;
    if (hasCurrentRow()) {
        // Each entry pairs a box number with its column, so a field added to the table is both
        // shown here and emptied in clearQuestion.
        for (const editor::FieldColumn& f : editor::kUnboundFields)
            m_txt[static_cast<std::size_t>(f.index)]->setText(trimBlanks(m_row.text(editor::columnName(f))));
        m_rtxtBox14->setText(trimBlanks(m_row.text(QStringLiteral("答案"))));
        m_panel->showRow(m_row);
        showDropNames();
        type = editor::questionType(m_row.text(QStringLiteral("性质")));
        picture = db::sortsAfterBlank(m_row.text(QStringLiteral("图片")));
    } else {
        // No question (an empty set, the last one deleted): nothing of an earlier one stays.
        clearQuestion();
    }

    layoutByXingZhi(type, picture);
    showPicture(1);
    showPicture(2);
    showExplanationIndicator();
    if (m_checkPic->isChecked() != picture)
        m_checkPic->setChecked(picture); // runs checkPicClick
    // Needed even after the check box test above: when the box already had the right state, no
    // click handler ran and the rules would still be those of the previous question.
    applyXingZhi();
    enableEditingByLevel();
    // Without a question the type rules have nothing to apply to: the knowledge-card
    // texts they wrote go again.
    if (!hasCurrentRow())
        clearQuestion();
}

// Empties the unbound boxes, the answer with its list, the question texts and the list names.
// Boxes outside kUnboundFields are left as they are.
void FrmTianJia::clearQuestion()
{
    for (const editor::FieldColumn& f : editor::kUnboundFields)
        m_txt[static_cast<std::size_t>(f.index)]->clear();
    m_rtxtBox14->setText(QString());
    m_comboDaAn->clear();
    // Panel boxes 0 to 6 are the question, options A to E and the explanation, the same order in
    // which the save writes its columns.
    for (int i = 0; i < 7; ++i)
        m_panel->box(i)->setText(QString());
    for (int k = 1; k <= editor::kDropLists; ++k)
        m_textDrop[static_cast<std::size_t>(k)]->clear();
}

// Takes 1 for the question's picture and 2 for the one in the explanation frame; the panel counts
// its viewers from 0, hence which - 1. The picture type is read from box 15 or 19, so the boxes
// must be filled before the call.
void FrmTianJia::showPicture(int which)
{
    const QString type = field(which == 1 ? 15 : 19);
    const bool inLayout = which == 1 ? BuJu.Tu1Visible : BuJu.Tu2Visible;
    MekPicGif* viewer = m_panel->picture(which - 1);
    // A picture needs both a type text and a place in the current layout. Otherwise the viewer
    // also drops its file name, so that showing it again later does not bring back an earlier
    // picture.
    if (!db::sortsAfterBlank(type) || !inLayout) {
        viewer->hide();
        viewer->setZolPicFile(QString());
        return;
    }
    // The name's extension comes from a fixed list (none for a type outside it); a
    // picture that cannot be written leaves no file behind, so the viewer shows
    // "无图片" rather than an earlier question's picture.
    const QString file = LinShiTuPianWenJian(which == 1 ? app().LinShiTu1 : app().LinShiTu2, type);
    if (!file.isEmpty())
        DuChuTuPian(field(5), file, which);
    viewer->ZolBegin();
    viewer->show();
    viewer->setZolPicFile(file);
}

// An explanation exists when the second picture is shown or the text has something besides blanks.
// With three blanks as text and no second picture, the button offers "添加解答" and the show button is
// hidden. Call it after the boxes and the layout are set.
void FrmTianJia::showExplanationIndicator()
{
    const bool secondPicture = db::sortsAfterBlank(field(19)) && BuJu.Tu2Visible;
    const bool has = secondPicture || !StripAllSpace(m_panel->explanationBox()->text()).isEmpty();
    m_butXianShiJieDa->setVisible(has);
    m_commXianShi->setText(has ? QStringLiteral("编辑解答") : QStringLiteral("添加解答"));
    ui::setButtonColour(m_commXianShi, has ? kHasExplanation : kNoExplanation);
}

// Level 1 is the lowest that may edit, which matches the save's refusal at level 0. The points and
// seconds lists are hidden below it, while the other controls stay visible but disabled.
void FrmTianJia::enableEditingByLevel()
{
    const bool on = app().MyUserInfo.信誉度 >= 1;
    QList<QWidget*> controls = {m_comManSetup, m_lbl[15],   m_lbl[22],    m_txt[15], m_txt[19],
                                m_comUpLoad1,  m_comUpLoad2, m_comboDaAn, m_txt[6],  m_txt[17]};
    for (int k = 1; k <= editor::kDropLists; ++k)
        controls.append(m_comboDrop[static_cast<std::size_t>(k)]);
    for (int i = 0; i < 7; ++i)
        controls.append(m_panel->box(i));
    for (QWidget* w : controls)
        w->setEnabled(on);
    m_comboPoints->setVisible(on);
    m_comboSeconds->setVisible(on);
}

// Sets the layout for a type and then puts the explanation parts at their fixed places. The clamp
// matters because a bare cast to 16 bits would wrap: 65537 would become 1 and be laid out as type
// 1, whereas clamped it is 32767.
void FrmTianJia::layoutByXingZhi(int type, bool hasPicture)
{
    // Types beyond the 16-bit range stay outside 1 to 15 (the knowledge-card layout).
    SetWeiZhiBianJi(static_cast<qint16>(std::clamp(type, -32768, 32767)), hasPicture);
    m_panel->applyLayout(BuJu);
    MekPicGif* pic1 = m_panel->picture(0);
    pic1->setZolWidth9(1020);
    pic1->setZolHeight9(690);

    // Comes after applyLayout, so the fixed places win over whatever the layout gave the second
    // picture and the explanation box.
    place(m_frameDaAn, kFrameDaAn);
    MekPicGif* pic2 = m_panel->picture(1);
    place(pic2, kPicture2);
    pic2->setZolWidth(280);
    pic2->setZolHeight(210);
    pic2->setZolWidth9(684);
    pic2->setZolHeight9(513);
    place(m_panel->explanationBox(), kExplanationBox);
    // Every new layout closes the explanation frame. The picture and text inside it are marked
    // shown so that they appear as soon as the frame is opened again.
    m_frameDaAn->hide();
    pic2->show();
    m_panel->explanationBox()->show();
}

// Reapplies what depends on the question type, reading the type from box 10 and not from m_row, so
// it also works for a type chosen but not yet saved.
void FrmTianJia::applyXingZhi()
{
    // The comparison is by code units: an empty type or one or two blanks do not count as a
    // picture, while "jpg" does. The check box alone is enough to open the picture area before a
    // picture exists.
    const bool picture = QString::compare(field(15), QStringLiteral("  ")) > 0 || m_checkPic->isChecked();
    m_frameTu1->setVisible(picture);
    const int type = editor::questionType(field(10));
    layoutByXingZhi(type, picture);
    fillDaAnList(type);
    for (int which = 1; which <= 2; ++which) {
        MekPicGif* viewer = m_panel->picture(which - 1);
        if (!db::sortsAfterBlank(field(which == 1 ? 15 : 19))) {
            viewer->hide();
        } else {
            viewer->ZolBegin();
            viewer->show();
            viewer->raise();
        }
    }
    applyOptionRules(type);
    // Default points are written only while a type is being chosen from its list; showing a stored
    // question keeps the points it has.
    if (m_typeChosen)
        m_txt[28]->setText(editor::chosenTypePoints(type, app().MoRenFenZhi));
}

// Offers the answers that fit the type. An unknown type leaves the list empty and does not touch
// the answer, its lock or the enabled state.
void FrmTianJia::fillDaAnList(int type)
{
    m_comboDaAn->clear();
    if (!editor::isKnownType(type))
        return;
    const editor::AnswerList list = editor::answerListFor(type, m_rtxtBox14->text());
    m_comboDaAn->addItems(list.items);
    // The answer may come back changed to fit the type; the box is written only when it differs.
    if (m_rtxtBox14->text() != list.answer)
        m_rtxtBox14->setText(list.answer);
    // Both settings are optional: without a value, the state left by the previous type stays.
    if (list.listEnabled)
        m_comboDaAn->setEnabled(*list.listEnabled);
    if (list.answerLocked)
        m_rtxtBox14->setLocked(*list.answerLocked);
}

// Rules 0 to 4 belong to options A to E. The true/false preset is only noted inside the loop,
// because whether it is written depends on the texts of A and B together, which are final once the
// loop has ended.
void FrmTianJia::applyOptionRules(int type)
{
    const std::array<editor::OptionRule, 5> rules = editor::optionRules(type);
    bool trueFalse = false;
    for (int i = 0; i < 5; ++i) {
        const editor::OptionRule& rule = rules[static_cast<std::size_t>(i)];
        ui::RichTextBox* box = m_panel->optionBox(i);
        switch (rule.text) {
        case editor::OptionText::Empty:
            box->setText(QString());
            break;
        case editor::OptionText::KnowledgeCard:
            box->setText(editor::kKnowledgeCardText);
            break;
        case editor::OptionText::TrueFalsePreset:
            trueFalse = true;
            break;
        case editor::OptionText::Keep:
            break;
        }
        // Keep leaves the lock as it was; the text rule and the lock rule are independent of each
        // other.
        if (rule.lock != editor::OptionLock::Keep)
            box->setLocked(rule.lock == editor::OptionLock::Lock);
    }
    if (trueFalse
        && editor::writesTrueFalsePresets(m_addFlag, m_typeChosen, m_panel->optionBox(0)->text(),
                                          m_panel->optionBox(1)->text())) {
        m_panel->optionBox(0)->setText(editor::kTrueText);
        m_panel->optionBox(1)->setText(editor::kFalseText);
    }
}

// Also runs when showShiTi changes the check box, not just on a user's click.
void FrmTianJia::checkPicClick()
{
    m_panel->picture(0)->ZolBegin();
    m_checkPic->setText(m_checkPic->isChecked() ? QStringLiteral("插入图片") : QStringLiteral("不用图片"));
    applyXingZhi();
}

void FrmTianJia::showExplanationFrame(bool show)
{
    if (show) {
        m_frameDaAn->show();
        m_frameDaAn->raise();
        m_commXianShi->setText(QStringLiteral("隐 藏 解 答"));
    } else {
        m_frameDaAn->hide();
        m_frameDaAn->lower();
        m_commXianShi->setText(QStringLiteral("重 现 解 答"));
    }
}

// isHidden() asks whether the frame itself was hidden, so the toggle does not depend on the window
// around it being visible.
void FrmTianJia::commXianShi()
{
    m_panel->picture(0)->ZolBegin();
    showExplanationFrame(m_frameDaAn->isHidden());
}

void FrmTianJia::butXianShiJieDa()
{
    m_panel->picture(0)->ZolBegin();
    showExplanationFrame(true);
}

void FrmTianJia::commYingCang() { showExplanationFrame(false); }

void FrmTianJia::loadDropLists()
{
    for (int k = 1; k <= editor::kDropLists; ++k) {
        QComboBox* list = m_comboDrop[static_cast<std::size_t>(k)];
        list->clear();
        list->addItems(editor::dropList(k).names);
    }
}

// List k has its code in box 6 + k: list 1 reads box 7 (位置) and list 4 reads box 10 (性质). The
// boxes must hold the new question's codes before this runs.
void FrmTianJia::showDropNames()
{
    for (int k = 1; k <= editor::kDropLists; ++k)
        m_textDrop[static_cast<std::size_t>(k)]->setText(editor::dropNameOfCode(k, field(6 + k)));
}

void FrmTianJia::setDropByName(int k, const QString& name)
{
    m_textDrop[static_cast<std::size_t>(k)]->setText(name);
    // The code goes into the box that the save reads; the name beside it is for display.
    m_txt[static_cast<std::size_t>(6 + k)]->setText(editor::dropCodeOfName(k, name));
    if (k == 4) {
        // Choosing a type lays the window out for it, offers its answers, sets its
        // option presets and gives the question the type's default points.
        m_typeChosen = true;
        applyXingZhi();
        // Switched off again at once, so that a later applyXingZhi from the check box or from
        // another question does not replace the points.
        m_typeChosen = false;
    }
}

// An index outside the lists is ignored, which keeps setDropByName within its arrays.
void FrmTianJia::comboDropClick(int k, const QString& name)
{
    if (k >= 1 && k <= editor::kDropLists)
        setDropByName(k, name);
}

void FrmTianJia::comboDaAnClick(const QString& item) { m_rtxtBox14->setText(trimBlanks(item)); }

void FrmTianJia::comboSecondsClick(const QString& item) { m_txt[24]->setText(trimBlanks(item)); }

void FrmTianJia::comboPointsClick(const QString& item) { m_txt[28]->setText(trimBlanks(item)); }

// Below kMakerRightsLevel the choice is dropped without a message and box 33 keeps its value.
void FrmTianJia::comboCoinsClick(const QString& item)
{
    if (app().MyUserInfo.信誉度 >= kMakerRightsLevel)
        m_txt[33]->setText(trimBlanks(item));
}

} // namespace vx
