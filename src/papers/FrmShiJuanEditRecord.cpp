// The paper editor's record fields and record actions: the field controls, showing a
// row, storing the fields, a new paper's defaults, the classification names, and
// adding, saving and deleting a paper.
#include "papers/FrmShiJuanEdit.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MekLieBiao5ID.h"
#include "core/PaperCounts.h"
#include "core/RecordIds.h"
#include "papers/PaperDelete.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QComboBox>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vx {
namespace {

using namespace papers;

// Locked and Disabled both refuse typing, but a Locked box stays enabled, so its text can still be
// selected and copied. A Hidden field still holds its code and takes part in loading and saving
// like the others.
enum class Access { Edit, Locked, Disabled, Hidden };

// One field's caption, box and input limit. Positions and sizes are in twips, as the twips() calls
// take them. The index in kPlaces is the field number, so a row out of order would put one field's
// text under another's caption.
struct FieldPlace {
    const char* caption;
    int left, top, width, height;
    int maxLength;
    Access access;
    const char* tip;
};

const char* const kWholeTip = "长整型数据";
const char* const kDateTip = "日期型数据";

// txtFields(i) / RtxtBox(i) with their lblLabels(i), in field order.
const FieldPlace kPlaces[kPaperFieldCount] = {
    {"试卷排序:", 6120, 840, 855, 360, 15, Access::Edit, "数字：试卷下拉列表中的顺序号"},
    {"试卷编号:", 1920, 840, 2775, 360, 20, Access::Locked, "自动生成试卷编号"},
    {"试卷名称:", 1920, 1320, 9495, 390, 50, Access::Edit, "必须输入 ---- 试卷名称"},
    {"用 户 号:", 1920, 1800, 2775, 360, 8, Access::Locked, "自动生成"},
    {"地理位置:", 0, 0, 0, 0, 20, Access::Hidden, ""},
    {"学习阶段:", 0, 0, 0, 0, 20, Access::Hidden, ""},
    {"行业类别:", 0, 0, 0, 0, 20, Access::Hidden, ""},
    {"主要题型:", 0, 0, 0, 0, 20, Access::Hidden, ""},
    {"辅助信息:", 0, 0, 0, 0, 20, Access::Hidden, ""},
    {"编制单位:", 6120, 1800, 5295, 390, 20, Access::Edit, "请输入 ---- 单位名称"},
    {"总 题 数:", 1920, 5760, 975, 360, 15, Access::Disabled, kWholeTip},
    {"知识题数:", 4560, 5760, 975, 360, 15, Access::Disabled, kWholeTip},
    {"判断题数:", 7200, 5760, 975, 360, 15, Access::Disabled, kWholeTip},
    {"单选题数:", 1920, 6240, 975, 360, 15, Access::Disabled, kWholeTip},
    {"多选题数:", 4560, 6240, 975, 360, 15, Access::Disabled, kWholeTip},
    {"填空题数:", 7200, 6240, 975, 360, 15, Access::Disabled, kWholeTip},
    {"解答题数:", 1920, 6720, 975, 360, 15, Access::Disabled, kWholeTip},
    {"简单说明:", 1920, 4680, 9495, 1020, 255, Access::Edit, "简 短 说 明"},
    {"未审题数:", 4560, 6720, 975, 360, 15, Access::Disabled, kWholeTip},
    {"信 誉 度:", 1920, 7200, 975, 360, 15, Access::Disabled, kWholeTip},
    {"虚 拟 金:", 1920, 7680, 975, 360, 15, Access::Disabled, kWholeTip},
    {"审 核 员:", 9840, 6720, 1575, 360, 8, Access::Disabled, "审核管理员"},
    {"审核日期:", 9840, 7200, 1575, 360, 20, Access::Disabled, kDateTip},
    {"是否共享:", 4560, 7680, 975, 360, 15, Access::Disabled, "是否共享给大家使用"},
    {"关 联 项:", 7200, 7680, 4215, 360, 20, Access::Disabled, "有关的关联信息"},
    {"图片题数:", 7200, 6720, 975, 360, 15, Access::Disabled, kWholeTip},
    {"新建日期:", 9840, 5760, 1575, 360, 20, Access::Disabled, kDateTip},
    {"修改日期:", 9840, 6240, 1575, 360, 20, Access::Disabled, kDateTip},
    {"上 传 数:", 4560, 7200, 975, 360, 15, Access::Disabled, kWholeTip},
    {"下 载 数:", 7200, 7200, 975, 360, 15, Access::Disabled, kWholeTip},
};

// Where a field's caption stands: in the column to the left of its box.
int labelLeft(int fieldLeft)
{
    // The 6120 column keeps its caption 1170 twips from the box, where the other columns use 1200.
    switch (fieldLeft) {
    case 6120:
        return 4950;
    case 1920:
        return 720;
    default:
        return fieldLeft - 1200; // 4560, 7200 and 9840: 3360, 6000 and 8640
    }
}

// The classification rows: ComboDrop(k) and TextDrop(k) hold list k, whose code is
// field 3 + k.
constexpr int kDropTop = 2280;
// Row k starts at 2280 + 480 * (k - 1), so the fifth starts at 4200 and, being 405 high, ends at
// 4605, just above the 备注 box at 4680.
constexpr int kDropStep = 480;

// Ties a classification list to its two searches. The list is a pointer to a member of AppState,
// so the table stays constant while the names and codes are read from app() at each use. Callers
// take a negative index as not found.
struct DropList {
    LookupList AppState::*list;
    int (*indexOfCode)(const QString&);
    int (*indexOfName)(const QString&);
};
// Entry k - 1 must serve field 位置 + k - 1; the order here has to follow the five code fields.
const DropList kDropLists[kNormaliseCount] = {
    {&AppState::LieWeiZhi, SuoYin_WeiZhiBianHao, SuoYin_WeiZhiMingCheng},
    {&AppState::LieJieDuan, SuoYin_JieDuanBianHao, SuoYin_JieDuanMingCheng},
    {&AppState::LieLeiBie, SuoYin_LeiBieBianHao, SuoYin_LeiBieMingCheng},
    {&AppState::LieXingZhi, SuoYin_XingZhiBianHao, SuoYin_XingZhiMingCheng},
    {&AppState::LieNanDu, SuoYin_NanDuBianHao, SuoYin_NanDuMingCheng},
};

// Counts whole Unicode characters, where size() would count a character outside the basic plane as
// two. The minimum lengths in cmdUpdate() rest on this.
int charCount(const QString& s) { return static_cast<int>(s.toUcs4().size()); }

} // namespace

// Makes a caption and an input control for each row of kPlaces. The three rich text fields leave
// their m_txtFields entry null, which is why the other methods reach fields through fieldText()
// and setFieldText().
void FrmShiJuanEdit::buildFields()
{
    for (int i = 0; i < kPaperFieldCount; ++i) {
        const FieldPlace& p = kPlaces[i];
        const QString tip = QString::fromUtf8(p.tip);
        auto label = ui::make<QLabel>(this, QStringLiteral("lblLabels%1").arg(i)).text(QString::fromUtf8(p.caption));
        m_lblLabels[i] = label;
        if (p.access == Access::Hidden) {
            // The code fields stay hidden; their captions stand beside the drop-down lists.
            label.twips(720, kDropTop + kDropStep * (i - col::位置), 1185, 405);
            m_txtFields[i] = ui::make<QLineEdit>(this, QStringLiteral("txtFields%1").arg(i)).hidden();
            m_txtFields[i]->setMaxLength(p.maxLength);
            continue;
        }
        label.twips(labelLeft(p.left), p.top, 1185, p.height);
        if (i == col::名称 || i == col::位关联 || i == col::备注) {
            ui::RichTextBox* box = ui::make<ui::RichTextBox>(this, QStringLiteral("RtxtBox%1").arg(i))
                                       .tip(tip)
                                       .twips(p.left, p.top, p.width, p.height);
            // Keeps pasted text plain, so no formatting enters a field that is read and stored as
            // plain text.
            box->setAcceptRichText(false);
            box->setMaxLength(p.maxLength);
            // Tab moves on to the next control, as it does in the line edits, instead of entering
            // a tab character.
            box->setTabChangesFocus(true);
            box->setBoxFont(ui::songTi(12, i == col::名称));
            if (i == col::备注) {
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            } else {
                // One line: no wrapping, no scroll bars, Enter refused (eventFilter), and
                // a margin that leaves the line room in the box's height.
                box->setLineWrapMode(QTextEdit::NoWrap);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                box->document()->setDocumentMargin(1);
                box->installEventFilter(this);
            }
            (i == col::名称 ? m_rtxt名称 : i == col::位关联 ? m_rtxt位关联 : m_rtxt备注) = box;
            continue;
        }
        QLineEdit* edit = ui::make<QLineEdit>(this, QStringLiteral("txtFields%1").arg(i))
                              .tip(tip)
                              .twips(p.left, p.top, p.width, p.height);
        edit->setMaxLength(p.maxLength);
        // Only Edit accepts typing. Locked ends here as read-only, while Disabled is greyed out as
        // well by the next call.
        edit->setReadOnly(p.access != Access::Edit);
        edit->setEnabled(p.access != Access::Disabled);
        m_txtFields[i] = edit;
    }
}

// Builds the five rows that show a name in place of each hidden code field. The combo only offers
// the choices; the name box laid over it shows the current one, and setByName() keeps that box and
// the code field together.
void FrmShiJuanEdit::buildDropLists()
{
    const QString tip = QStringLiteral("点击下拉列表，输入相关信息。");
    for (int k = 1; k <= kNormaliseCount; ++k) {
        const int top = kDropTop + kDropStep * (k - 1);
        QComboBox* combo = ui::make<QComboBox>(this, QStringLiteral("ComboDrop%1").arg(k))
                               .tip(tip)
                               .font(ui::songTi(14.25))
                               .cursor(Qt::PointingHandCursor)
                               .twips(1920, top, 3015, 405);
        // The locked name box covers the list's text part, so only its arrow shows; a
        // click on the box reaches the list beneath and opens it.
        QLineEdit* name = ui::make<QLineEdit>(this, QStringLiteral("TextDrop%1").arg(k))
                              .tip(tip)
                              .font(ui::songTi(14.25))
                              .twips(1920, top, 3015 - 240, 405);
        // The box is 240 twips narrower than the list, which leaves the arrow uncovered. It takes
        // neither typing nor focus, so a name can only come from the list or from the shown row.
        name->setReadOnly(true);
        name->setMaxLength(20);
        name->setFocusPolicy(Qt::NoFocus);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->raise();
        // The activated signal comes only from a user's pick, so refilling the list in
        // loadDropLists() leaves the code fields alone. It also comes when the item already
        // current in the list is picked again, which matters because showDropNames() never moves
        // the list's own index.
        connect(combo, &QComboBox::activated, this, [this, k, combo](int index) { setByName(k, combo->itemText(index)); });
        m_comboDrop[k - 1] = combo;
        m_textDrop[k - 1] = name;
    }
}

// Swallows Return and the keypad's Enter in the two one-line rich text boxes, where they would
// otherwise start a second line that the box has no room to show. 备注 is left out and takes line
// breaks.
bool FrmShiJuanEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_rtxt名称 || watched == m_rtxt位关联)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Null means the field is a line edit; fieldText() and setFieldText() choose the control by this.
ui::RichTextBox* FrmShiJuanEdit::richBox(int field) const
{
    switch (field) {
    case col::名称:
        return m_rtxt名称;
    case col::位关联:
        return m_rtxt位关联;
    case col::备注:
        return m_rtxt备注;
    default:
        return nullptr;
    }
}

// The field number must lie from 0 to kPaperFieldCount - 1; it is used as an index unchecked.
QString FrmShiJuanEdit::fieldText(int field) const
{
    if (ui::RichTextBox* box = richBox(field))
        return box->text();
    return m_txtFields[field]->text();
}

void FrmShiJuanEdit::setFieldText(int field, const QString& text)
{
    if (ui::RichTextBox* box = richBox(field))
        box->setText(text);
    else
        m_txtFields[field]->setText(text);
}

// Gathers the texts exactly as they stand in the controls, indexed by field number. Trimming and
// conversion are left to the code that uses them.
PaperTexts FrmShiJuanEdit::currentTexts() const
{
    PaperTexts t;
    for (int i = 0; i < kPaperFieldCount; ++i)
        t[i] = fieldText(i);
    return t;
}

// Fills the fields only. The name boxes do not follow the codes, so showDropNames() has to come
// afterwards, as in showPaperRecord() and newPaperDefaults().
void FrmShiJuanEdit::setTexts(const PaperTexts& texts)
{
    for (int i = 0; i < kPaperFieldCount; ++i)
        setFieldText(i, texts[i]);
}

bool FrmShiJuanEdit::showPaperRecord()
{
    // Position 13 with 12 papers becomes 12. The inner max keeps the upper bound at 1 when there
    // are no papers, since clamp must not be given an upper bound below the lower one.
    m_position = std::clamp(m_position, 1, std::max(1, m_records.count()));
    const auto row = m_records.read(m_position);
    // On a failed read the fields keep their earlier text, though the position may already have
    // been clamped.
    if (!row) {
        msgBox(QStringLiteral("读取当前试卷数据时，出现未知错误！"));
        return false;
    }
    setTexts(shownTexts(*row));
    m_labJiLu->setText(QString::number(m_records.count()) + QStringLiteral(" 套"));
    m_textJiLu->setText(QString::number(m_position));
    // Has to follow setTexts(), because the names are looked up from the code fields just filled.
    showDropNames();
    return true;
}

bool FrmShiJuanEdit::savePaperFields()
{
    // 名称 and 位关联 are stored trimmed and shown so; 备注 is stored as typed.
    m_rtxt名称->setText(trimBlanks(m_rtxt名称->text()));
    m_rtxt位关联->setText(trimBlanks(m_rtxt位关联->text()));
    const auto values = storedValues(currentTexts());
    // Nothing is written when storedValues() gives no result; the test comes first because the
    // value is dereferenced after it. While adding, the row is inserted; otherwise the row at
    // m_position is overwritten.
    const bool stored = values && (m_adding ? m_records.insert(*values) : m_records.update(m_position, *values));
    if (!stored)
        msgBox(QStringLiteral("存储当前试卷数据时，出现未知错误！"));
    return stored;
}

// Fills the window for a paper that is not stored yet, with a new ID made from the user's number.
// The row comes into being only when savePaperFields() inserts it.
void FrmShiJuanEdit::newPaperDefaults()
{
    const UserInfo& user = app().MyUserInfo;
    setTexts(newPaperTexts(user, XinBianHao_ShiJuan(user.用户号), m_position, now().date()));
    showDropNames();
}

void FrmShiJuanEdit::loadDropLists()
{
    for (int k = 1; k <= kNormaliseCount; ++k) {
        QComboBox* combo = m_comboDrop[k - 1];
        // Emptied first so that a second call does not list the names twice.
        combo->clear();
        combo->addItems((app().*kDropLists[k - 1].list).names);
    }
}

// Goes from the code in each field to its name, then through setByName(), which writes the code
// field again from that name. A code that is not in the list gives an empty name.
void FrmShiJuanEdit::showDropNames()
{
    for (int k = 1; k <= kNormaliseCount; ++k) {
        const LookupList& list = app().*kDropLists[k - 1].list;
        const int i = kDropLists[k - 1].indexOfCode(fieldText(col::位置 + k - 1));
        setByName(k, i >= 0 ? list.names.value(i) : QString());
    }
}

// Sets the name box and the code field in one step. The two lists run in parallel: the index found
// by name picks the code. For k = 2 the code goes to field 位置 + 1.
void FrmShiJuanEdit::setByName(int k, const QString& name)
{
    // Guards the k - 1 indexing below; a number outside 1 to 5 changes nothing.
    if (k < 1 || k > kNormaliseCount)
        return;
    const LookupList& list = app().*kDropLists[k - 1].list;
    m_textDrop[k - 1]->setText(name);
    const int i = kDropLists[k - 1].indexOfName(name);
    setFieldText(col::位置 + k - 1, i >= 0 ? list.codes.value(i) : QString());
}

void FrmShiJuanEdit::cmdAdd()
{
    // One past the last row: with 12 papers the new one takes position 13. Set before
    // newPaperDefaults(), which passes it on.
    m_position = m_records.count() + 1;
    newPaperDefaults();
    setPaperButtons(true);
}

// Checks the ID and the name, stamps the date, stores, then runs the count and shows the stored
// row. A failed check returns before the date is touched.
void FrmShiJuanEdit::cmdUpdate()
{
    if (charCount(fieldText(col::编号)) < 8) {
        msgBox(QStringLiteral("自动生成的试卷编号至少需要八个字符！"));
        return;
    }
    // Trimmed before counting, so blanks cannot make up the five characters: four letters with a
    // blank on either side are refused. The trimmed name stays in the box even then.
    const QString name = trimBlanks(m_rtxt名称->text());
    m_rtxt名称->setText(name);
    if (charCount(name) < 5) {
        msgBox(QStringLiteral("试卷名称至少需要输入五个字符！"));
        return;
    }
    setFieldText(col::修改日期, db::dateText(now().date()));
    // A refused store keeps the typed fields and the state they were typed in: a new
    // paper is still being added and can be stored once the fault is mended.
    if (!savePaperFields())
        return;
    msgBox(QStringLiteral("已经成功保存数据！"));
    TongJi_TiShu(trimBlanks(fieldText(col::编号)));
    setPaperButtons(false);
    // Reads the row again last, so the window shows what the database holds and not what was
    // typed.
    showPaperRecord();
}

// Deletes by the paper ID in the field, after three confirmations. Once confirmed, the window
// closes whether or not the deletion reports success; only success is announced here.
void FrmShiJuanEdit::cmdDelete()
{
    setBusy(true);
    // The first No ends the questions, and nothing has been deleted by then.
    const bool confirmed =
        msgYesNo(QStringLiteral("请谨慎操作 -- 确定要删除当前试卷及其关联的所有试题吗？"), QStringLiteral("删除试卷！"))
        && msgYesNo(QStringLiteral("再次确定要删除当前试卷集吗？--删除之后将无法恢复这些数据！"), QStringLiteral("第二次确认！"))
        && msgYesNo(QStringLiteral("最后确认要删除当前试卷的所有试题吗？--删除后将无法恢复了！"), QStringLiteral("最后一次确认！"));
    if (!confirmed) {
        setBusy(false);
        return;
    }
    if (DeleteLocalShiJuan(trimBlanks(fieldText(col::编号))))
        msgBox(QStringLiteral("已成功删除当前试卷及有关试题！提示：可用压缩数据库功能缩减存储空间！"));
    done(Accepted);
}

} // namespace vx
