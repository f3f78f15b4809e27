/*
 * Shows one user's server row in a two-column form and saves it again. YcUser_DuQu fills a
 * ProfileTexts that showRow spreads over the boxes; on saving, boxes() collects them,
 * CheckUserFields goes over the texts, putBack shows the result and YcUser_BaoCun writes it. The
 * boxes are therefore the only store between loading and saving, including hidden ones such as the
 * lookup codes. m_admin, set once in the constructor, decides which controls are visible or
 * enabled. The save button is turned on only by showRow and goes off when the user ID changes or a
 * read brings no row.
 */
#include "remote/FrmYcUser1.h"

#include "core/MekLieBiao5ID.h"
#include "core/MekYcUser.h"
#include "core/Openers.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace vx {

namespace {

const QString kCannotRead = QStringLiteral("无 法 读 取 数 据 ！");
const QString kSaveCaption = QStringLiteral("保 存 用 户 远 程 信 息");
const QString kFixCaption = QStringLiteral("固化三参数");
const QString kFixedCaption = QStringLiteral("已经固化");
const QString kShortId = QStringLiteral("用户名字母少于2个！ Error！");

// Two columns of labelled boxes; rows 390 twips apart from the top of the first.
constexpr int kTop = 1140;
// With boxes 315 high, this leaves a gap of 75 twips between rows.
constexpr int kPitch = 390;
constexpr int kHeight = 315;
// A box over a list is 3160 - 1260 = 1900 wide; the list's 500-twip button then ends at 3660, just
// before the code box at 3720.
constexpr int kLeftLabel = 240, kLeftBox = 1260, kLeftList = 3160, kLeftCode = 3720;
constexpr int kRightLabel = 5160, kRightBox = 6180, kRightEnd = 9880;

// Row 0 starts at 1140 twips and row 13, the note, at 1140 + 13 * 390 = 6210.
int rowTop(int row) { return kTop + row * kPitch; }

void label(QWidget* parent, int left, int row, const QString& text)
{
    // Starting 30 lower and being 285 high, the label ends level with its 315-high box. The
    // trimmed caption becomes part of the object name.
    ui::make<QLabel>(parent, QStringLiteral("lblLabels") + text.trimmed()).text(text).twips(left, rowTop(row) + 30, 1000, 285);
}

// The column name goes into the object name; a maxLength of 0 keeps QLineEdit's own limit.
QLineEdit* box(QWidget* parent, const char* column, int left, int row, int width, int maxLength = 0)
{
    QLineEdit* e = ui::make<QLineEdit>(parent, QStringLiteral("txtFields") + QString::fromUtf8(column))
                       .twips(left, rowTop(row), width, kHeight);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Read-only stops typing only: the code still sets these boxes, and boxes() reads many of them
// back for saving.
QLineEdit* readOnlyBox(QWidget* parent, const char* column, int left, int row, int width)
{
    QLineEdit* e = box(parent, column, left, row, width);
    e->setReadOnly(true);
    return e;
}

// The drop-down part of a "box over a list": the list lies under its box, so that only
// its button (500 twips) shows beside the box; a list only as wide as the button showed
// a sliver of its chosen text there.
QComboBox* dropList(QWidget* parent, const QString& name, QLineEdit* over, const QStringList& items)
{
    QComboBox* c = ui::make<QComboBox>(parent, name);
    // Takes its place from the box, which must therefore be positioned before this call.
    c->setGeometry(over->x(), over->y(), over->width() + ui::twipsToPixels(500), over->height());
    over->raise();
    c->addItems(items);
    // Adding items to an empty combo box selects the first one; -1 leaves nothing chosen, since
    // the box in front holds the value.
    c->setCurrentIndex(-1);
    c->view()->setMinimumWidth(ui::twipsToPixels(2400));
    return c;
}

// QLineEdit::setText moves the cursor to the end and clears the selection and the undo history,
// even for the same text; skipping equal texts spares the user that.
void setTextIfChanged(QLineEdit* e, const QString& text)
{
    if (e->text() != text)
        e->setText(text);
}

} // namespace

FrmYcUser1::FrmYcUser1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmYcUser1"));
    setWindowTitle(QStringLiteral(" 远 程 管 理"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 10200, 8250).size());
    // Must be set before load(), whose applyRights and showRow depend on it; the controls in turn
    // must exist before load() fills them.
    m_admin = IsBuiltInAdmin(app().MyUserInfo);
    buildControls();
    load();
}

void FrmYcUser1::buildControls()
{
    QLabel* title = ui::make<QLabel>(this, QStringLiteral("LabBiaoTi"))
                        .text(QStringLiteral("管 理 用 户 的 远 程 信 息"))
                        .twips(240, 120, 9640, 420)
                        .font(ui::songTi(15.75, true))
                        .fore(0x00800000);
    title->setAlignment(Qt::AlignCenter);
    QLabel* note = ui::make<QLabel>(this, QStringLiteral("Label1"))
                       .text(QStringLiteral("您输入的真实信息，仅管理员可见，{固化三参数}后可提高用户信誉度、获得增值服务。"))
                       .twips(240, 600, 9640, 420)
                       .font(ui::songTi(9))
                       .fore(0x00C00000);
    note->setWordWrap(true);

    // Boxes without a list get 500 more, the width of a list button, so both kinds end at the same
    // right edge.
    const int boxWidth = kLeftList - kLeftBox;
    label(this, kLeftLabel, 0, QStringLiteral("用户号"));
    m_用户号 = box(this, "用户号", kLeftBox, 0, boxWidth + 500, 8);
    m_远程否 = readOnlyBox(this, "远程否", kLeftCode, 0, 1200);
    label(this, kLeftLabel, 1, QStringLiteral("密码:"));
    m_密码 = box(this, "密码", kLeftBox, 1, boxWidth + 500, 50);
    m_密码->setEchoMode(QLineEdit::Password);
    m_密码->setAttribute(Qt::WA_InputMethodEnabled, false);
    label(this, kLeftLabel, 2, QStringLiteral("信誉度:"));
    m_信誉度 = readOnlyBox(this, "信誉度", kLeftBox, 2, boxWidth);
    QStringList levels;
    // Nine entries, " 0" to " 8"; the leading blank is for display and is trimmed when one is
    // chosen.
    for (int i = 0; i <= 8; ++i)
        levels << QStringLiteral(" %1").arg(i);
    m_comboLevel = dropList(this, QStringLiteral("ComboDrop0"), m_信誉度, levels);

    // Drives rows 3 to 5: each entry ties a LookupBoxes member to its shared list and to the
    // functions that find an index by code or by name. Only pointers to the lists in app() are
    // kept, so those lists must outlive the window.
    const struct {
        LookupBoxes* target;
        const char* code;
        const char* name;
        const char* caption;
        const LookupList* lookup;
        int (*byCode)(const QString&);
        int (*byName)(const QString&);
    } lookups[] = {
        {&m_位置, "位置", "位置名", "位 置:", &app().LieWeiZhi, SuoYin_WeiZhiBianHao, SuoYin_WeiZhiMingCheng},
        {&m_阶段, "阶段", "阶段名", "阶段:", &app().LieJieDuan, SuoYin_JieDuanBianHao, SuoYin_JieDuanMingCheng},
        {&m_类别, "类别", "类别名", "类别:", &app().LieLeiBie, SuoYin_LeiBieBianHao, SuoYin_LeiBieMingCheng},
    };
    int row = 3;
    for (const auto& l : lookups) {
        label(this, kLeftLabel, row, QString::fromUtf8(l.caption));
        // The lambda below captures this pointer, which leads to a member of the window; l refers
        // to a local array that is gone by the time a signal arrives.
        LookupBoxes* target = l.target;
        target->lookup = l.lookup;
        target->indexOfCode = l.byCode;
        target->indexOfName = l.byName;
        target->name = readOnlyBox(this, l.name, kLeftBox, row, boxWidth);
        // An empty entry comes first, so list index 1 is names index 0. This shift is why
        // chooseLookup searches by text instead of using the list's index.
        QStringList names{QString()};
        names << l.lookup->names;
        // Rows 3 to 5 give ComboDrop1 to ComboDrop3; 0, 4 and 5 are named separately.
        target->list = dropList(this, QStringLiteral("ComboDrop%1").arg(row - 2), target->name, names);
        target->code = readOnlyBox(this, l.code, kLeftCode, row, 1200);
        connect(target->list, &QComboBox::activated, this, [this, target](int index) { chooseLookup(*target, index); });
        ++row;
    }
    label(this, kLeftLabel, 6, QStringLiteral("自动排序"));
    m_排序 = box(this, "排序", kLeftBox, 6, boxWidth + 500);
    label(this, kLeftLabel, 7, QStringLiteral("身份:"));
    m_身份 = readOnlyBox(this, "身份", kLeftBox, 7, boxWidth);
    m_comboJob = dropList(this, QStringLiteral("ComboDrop4"), m_身份,
                          {QStringLiteral("学生"), QStringLiteral("家长"), QStringLiteral("教师"), QStringLiteral("工人"),
                           QStringLiteral("工程师"), QStringLiteral("管理者"), QStringLiteral("爱好者"), QStringLiteral("自由人")});
    label(this, kLeftLabel, 8, QStringLiteral("资 金 数"));
    m_资金数 = box(this, "资金数", kLeftBox, 8, boxWidth + 500);
    label(this, kLeftLabel, 9, QStringLiteral("虚 拟 金"));
    m_虚拟金 = box(this, "虚拟金", kLeftBox, 9, boxWidth + 500);
    label(this, kLeftLabel, 10, QStringLiteral("积 分 数"));
    m_积分数 = readOnlyBox(this, "积分数", kLeftBox, 10, boxWidth + 500);
    label(this, kLeftLabel, 11, QStringLiteral("下 载 数"));
    m_下载数 = readOnlyBox(this, "下载数", kLeftBox, 11, boxWidth + 500);
    label(this, kLeftLabel, 12, QStringLiteral("上 传 数"));
    m_上传数 = readOnlyBox(this, "上传数", kLeftBox, 12, boxWidth + 500);

    const int wide = kRightEnd - kRightBox;
    label(this, kRightLabel, 0, QStringLiteral("姓 名:"));
    m_姓名 = box(this, "姓名", kRightBox, 0, wide, 20);
    label(this, kRightLabel, 1, QStringLiteral("性 别:"));
    m_性别名 = readOnlyBox(this, "性别名", kRightBox, 1, 2000);
    m_comboSex = dropList(this, QStringLiteral("ComboDrop5"), m_性别名, {QStringLiteral("男"), QStringLiteral("女")});
    // 2000 for the box, 500 for the list's button and a gap of 80 make the offset of 2580.
    m_性别 = readOnlyBox(this, "性别", kRightBox + 2580, 1, wide - 2580);
    // The nine plain text boxes of rows 2 to 10. Each entry holds the address of the member
    // pointer, so that the loop can store the new box there; the last number is the longest text
    // accepted.
    const struct {
        QLineEdit** target;
        const char* column;
        const char* caption;
        int maxLength;
    } texts[] = {
        {&m_身份证, "身份证", "身份证:", 20}, {&m_QQ号, "QQ号", "QQ号:", 20},   {&m_邮件, "邮件", "邮件:", 50},
        {&m_电话, "电话", "电话:", 20},       {&m_邮编, "邮编", "邮编:", 10},   {&m_地址, "地址", "地 址:", 100},
        {&m_位关联, "位关联", "单位：", 20},  {&m_开户行, "开户行", "开户行", 50}, {&m_账号, "账号", "账号:", 20},
    };
    row = 2;
    for (const auto& t : texts) {
        label(this, kRightLabel, row, QString::fromUtf8(t.caption));
        *t.target = box(this, t.column, kRightBox, row, wide, t.maxLength);
        ++row;
    }
    label(this, kRightLabel, 11, QStringLiteral("加入日期"));
    m_加入日期 = readOnlyBox(this, "加入日期", kRightBox, 11, wide);
    label(this, kRightLabel, 12, QStringLiteral("修改日期"));
    m_修改日期 = readOnlyBox(this, "修改日期", kRightBox, 12, wide);

    label(this, kLeftLabel, 13, QStringLiteral("留 言:"));
    m_说明 = ui::make<QPlainTextEdit>(this, QStringLiteral("txtFields说明")).twips(kLeftBox, rowTop(13), kRightEnd - kLeftBox, 900);
    m_说明->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The note is 900 high, so the buttons start 120 below it, at 6210 + 1020 = 7230.
    const int buttonTop = rowTop(13) + 1020;
    m_cmdGuanLi = ui::make<QPushButton>(this, QStringLiteral("cmdGuanLi"))
                      .text(QStringLiteral("管理读取用户"))
                      .twips(240, buttonTop, 1500, 480);
    m_cmdGuHua = ui::make<QPushButton>(this, QStringLiteral("cmdGuHua"))
                     .text(kFixCaption)
                     .tip(QStringLiteral("{固化三参数}后，经审核可提高用户信誉度、获得增值服务。"))
                     .twips(1860, buttonTop, 1500, 480);
    m_cmdHelp = ui::make<QPushButton>(this, QStringLiteral("cmdHelp"))
                    .text(QStringLiteral("帮 助 文 档"))
                    .twips(3480, buttonTop, 1500, 480);
    m_cmdUpdate = ui::make<QPushButton>(this, QStringLiteral("cmdUpdate"))
                      .text(QStringLiteral("保 存 用 户 的 远 程 数 据"))
                      .twips(5100, buttonTop, 3060, 480)
                      .font(ui::songTi(10.5, true));
    m_cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"))
                     .text(QStringLiteral("退  出"))
                     .twips(8280, buttonTop, 1600, 480);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box can
    // press such a button. Turning it off keeps Enter from saving or closing.
    m_cmdUpdate->setAutoDefault(false);
    m_cmdClose->setAutoDefault(false);

    // activated comes only from a choice by the user, so filling the boxes from a row doesn't run
    // these handlers.
    connect(m_comboLevel, &QComboBox::activated, this, [this](int i) { m_信誉度->setText(trimBlanks(m_comboLevel->itemText(i))); });
    connect(m_comboJob, &QComboBox::activated, this, [this](int i) { m_身份->setText(trimBlanks(m_comboJob->itemText(i))); });
    connect(m_comboSex, &QComboBox::activated, this, [this](int i) {
        const QString sex = trimBlanks(m_comboSex->itemText(i));
        m_性别名->setText(sex);
        // The code follows the name: "-1" for 男, "0" for anything else. showRow applies the same
        // rule and must change with it.
        m_性别->setText(sex == QStringLiteral("男") ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    // Only a load enables the save again: a typed ID names a row not shown.
    connect(m_用户号, &QLineEdit::textChanged, this, [this] { m_cmdUpdate->setEnabled(false); });
    connect(m_cmdGuanLi, &QPushButton::clicked, this, &FrmYcUser1::onGuanLi);
    connect(m_cmdGuHua, &QPushButton::clicked, this, &FrmYcUser1::onGuHua);
    connect(m_cmdHelp, &QPushButton::clicked, this, [] { openers().openHelpFile(); });
    connect(m_cmdUpdate, &QPushButton::clicked, this, &FrmYcUser1::onUpdate);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Hidden boxes keep their text and are still collected by boxes(), so an ordinary user's save
// carries the codes that were loaded. The state given to m_cmdGuHua here lasts only until showRow
// calls setFixed.
void FrmYcUser1::applyRights()
{
    for (QLineEdit* e : {m_位置.code, m_阶段.code, m_类别.code, m_远程否, m_性别})
        e->setVisible(m_admin);
    m_cmdGuanLi->setVisible(m_admin);
    m_comboLevel->setVisible(m_admin);
    for (QLineEdit* e : {m_用户号, m_密码, m_排序, m_资金数, m_虚拟金})
        e->setEnabled(m_admin);
    m_cmdGuHua->setEnabled(m_admin);
}

void FrmYcUser1::load()
{
    WindowBusyPointer busy(this);
    applyRights();
    // False means a failed read only; a missing row has already been reported in the window by
    // showNoRow.
    if (!readAndShow(app().MyUserInfo.用户号)) {
        msgBox(QStringLiteral("连接服务器数据库时出现错误，请退出此窗体，检查网络状况！"));
        m_cmdUpdate->setEnabled(false);
        m_cmdUpdate->setText(QStringLiteral("无 法 连 接 服 务 器 ！"));
    }
}

// Returns true for a found row and for a missing one, since both have been shown. On false the
// boxes are untouched, and the caller must report it and turn the save off.
bool FrmYcUser1::readAndShow(const QString& userId)
{
    ProfileTexts t;
    switch (YcUser_DuQu(userId, t)) {
    case ProfileRead::Row:
        showRow(t);
        return true;
    case ProfileRead::NoRow:
        showNoRow();
        return true;
    case ProfileRead::Failed:
        break;
    }
    return false;
}

// Only the note is overwritten; the other boxes keep what they held, which is why the save must be
// off.
void FrmYcUser1::showNoRow()
{
    m_cmdUpdate->setEnabled(false);
    m_cmdUpdate->setText(kCannotRead);
    m_说明->setPlainText(QStringLiteral("\n -- ") + kCannotRead);
}

void FrmYcUser1::showRow(const ProfileTexts& t)
{
    // Has to come before the save button is enabled at the end: a changed ID fires textChanged,
    // whose handler turns that button off.
    m_用户号->setText(t.用户号);
    m_密码->clear(); // the password is never read: a typed one is set, an empty box keeps it
    m_信誉度->setText(t.信誉度);
    // A code found in no list gives an index out of range and an empty name, but the code box
    // keeps it, so a later save does not lose it.
    for (auto [lookup, code] : {std::pair{&m_位置, &t.位置}, std::pair{&m_阶段, &t.阶段}, std::pair{&m_类别, &t.类别}}) {
        lookup->code->setText(*code);
        const int index = lookup->indexOfCode(*code);
        lookup->name->setText(index >= 0 && index < lookup->lookup->names.size() ? lookup->lookup->names.at(index) : QString());
    }
    m_排序->setText(t.排序);
    m_身份->setText(t.身份);
    m_远程否->setText(t.远程否);
    m_资金数->setText(t.资金数);
    m_虚拟金->setText(t.虚拟金);
    m_积分数->setText(t.积分数);
    m_下载数->setText(t.下载数);
    m_上传数->setText(t.上传数);
    m_姓名->setText(trimBlanks(t.姓名));
    m_性别名->setText(t.性别);
    m_性别->setText(t.性别 == QStringLiteral("男") ? QStringLiteral("-1") : QStringLiteral("0"));
    m_身份证->setText(t.身份证);
    m_QQ号->setText(t.QQ号);
    m_邮件->setText(t.邮件);
    m_电话->setText(t.电话);
    m_邮编->setText(t.邮编);
    m_地址->setText(trimBlanks(t.地址));
    m_位关联->setText(trimBlanks(t.位关联));
    m_开户行->setText(trimBlanks(t.开户行));
    m_账号->setText(t.账号);
    m_说明->setPlainText(trimBlanks(t.说明));
    m_加入日期->setText(t.加入日期);
    m_修改日期->setText(t.修改日期);
    // Anything but "0" counts as fixed, an empty text included; onGuHua tests for the same "0".
    setFixed(t.远程否 != QStringLiteral("0"));
    m_cmdUpdate->setEnabled(true);
    m_cmdUpdate->setText(kSaveCaption);
}

// Fixing locks the name, the 身份证 and the QQ号. An ordinary user can fix them but not undo it,
// because the button then stays enabled only for an administrator. The name is made read-only
// rather than disabled, so it can still be selected and copied.
void FrmYcUser1::setFixed(bool fixed)
{
    m_cmdGuHua->setText(fixed ? kFixedCaption : kFixCaption);
    m_cmdGuHua->setEnabled(!fixed || m_admin);
    m_姓名->setReadOnly(fixed);
    m_身份证->setEnabled(!fixed);
    m_QQ号->setEnabled(!fixed);
}

// Finds the code through the name's text. A name that isn't found, or whose index lies beyond the
// codes, empties the code box, and that empty code is what a save would collect.
void FrmYcUser1::chooseLookup(LookupBoxes& lookup, int index)
{
    const QString name = lookup.list->itemText(index);
    lookup.name->setText(name);
    const int found = lookup.indexOfName(name);
    lookup.code->setText(found >= 0 && found < lookup.lookup->codes.size() ? lookup.lookup->codes.at(found) : QString());
}

void FrmYcUser1::onGuanLi()
{
    // If trimming changes the text, textChanged fires and the save goes off, as it does for a
    // typed change.
    m_用户号->setText(trimBlanks(m_用户号->text()));
    if (m_用户号->text().size() < 2) {
        msgBox(kShortId);
        return;
    }
    if (!m_admin)
        return;
    WindowBusyPointer busy(this);
    if (!readAndShow(m_用户号->text())) {
        // Needed although typing an ID turns the save off too: reading the same ID again changes
        // no text, so the button could still be on from the earlier load.
        m_cmdUpdate->setEnabled(false);
        m_cmdUpdate->setText(kCannotRead);
    }
}

// Switches the state in the boxes only; the server learns of it when onUpdate saves. Going to
// fixed needs the three length checks, going back needs none.
void FrmYcUser1::onGuHua()
{
    if (m_远程否->text() == QStringLiteral("0")) {
        const struct {
            QLineEdit* box;
            int least;
            const char* message;
        } checks[] = {
            {m_姓名, 2, "姓名字段必须超过2个字母！"},
            {m_身份证, 18, "身份证字段必须超过18个字母！"},
            {m_QQ号, 6, "QQ号字段必须超过6个字母！"},
        };
        for (const auto& c : checks) {
            // Lengths are counted without surrounding blanks, and the least value itself passes:
            // 18 characters are enough for the 身份证, 17 are not. The first failing box ends the
            // attempt with nothing changed.
            if (trimBlanks(c.box->text()).size() < c.least) {
                msgBox(QString::fromUtf8(c.message));
                return;
            }
        }
        m_远程否->setText(QStringLiteral("-1"));
        setFixed(true);
        // setFixed leaves the button on for an administrator; this turns it off for everyone until
        // a row is shown again.
        m_cmdGuHua->setEnabled(false);
        return;
    }
    // Reached only from the fixed state, where setFixed enables the button for an administrator
    // alone.
    m_远程否->setText(QStringLiteral("0"));
    setFixed(false);
}

// Takes each lookup's code, not its name, but the sex from the name box, as its "-1" or "0" is
// only derived. An empty password goes along as empty. A new column has to be added here, in
// showRow and in putBack.
ProfileTexts FrmYcUser1::boxes() const
{
    ProfileTexts t;
    t.用户号 = m_用户号->text();
    t.密码 = m_密码->text();
    t.信誉度 = m_信誉度->text();
    t.位关联 = m_位关联->text();
    t.位置 = m_位置.code->text();
    t.阶段 = m_阶段.code->text();
    t.类别 = m_类别.code->text();
    t.排序 = m_排序->text();
    t.身份 = m_身份->text();
    t.远程否 = m_远程否->text();
    t.资金数 = m_资金数->text();
    t.虚拟金 = m_虚拟金->text();
    t.积分数 = m_积分数->text();
    t.下载数 = m_下载数->text();
    t.上传数 = m_上传数->text();
    t.姓名 = m_姓名->text();
    t.性别 = m_性别名->text();
    t.身份证 = m_身份证->text();
    t.QQ号 = m_QQ号->text();
    t.邮件 = m_邮件->text();
    t.电话 = m_电话->text();
    t.邮编 = m_邮编->text();
    t.地址 = m_地址->text();
    t.开户行 = m_开户行->text();
    t.账号 = m_账号->text();
    t.说明 = m_说明->toPlainText();
    t.加入日期 = m_加入日期->text();
    t.修改日期 = m_修改日期->text();
    return t;
}

// Shows the texts as CheckUserFields left them. Derived boxes, such as the lookup names, are not
// refreshed. An ID altered by the check fires textChanged and so turns the save button off.
void FrmYcUser1::putBack(const ProfileTexts& t)
{
    const std::pair<QLineEdit*, const QString*> pairs[] = {
        {m_用户号, &t.用户号}, {m_密码, &t.密码},     {m_信誉度, &t.信誉度}, {m_位关联, &t.位关联},
        {m_位置.code, &t.位置}, {m_阶段.code, &t.阶段}, {m_类别.code, &t.类别}, {m_排序, &t.排序},
        {m_身份, &t.身份},     {m_远程否, &t.远程否}, {m_资金数, &t.资金数}, {m_虚拟金, &t.虚拟金},
        {m_积分数, &t.积分数}, {m_下载数, &t.下载数}, {m_上传数, &t.上传数}, {m_姓名, &t.姓名},
        {m_性别名, &t.性别},   {m_身份证, &t.身份证}, {m_QQ号, &t.QQ号},     {m_邮件, &t.邮件},
        {m_电话, &t.电话},     {m_邮编, &t.邮编},     {m_地址, &t.地址},     {m_开户行, &t.开户行},
        {m_账号, &t.账号},     {m_加入日期, &t.加入日期}, {m_修改日期, &t.修改日期},
    };
    for (const auto& [e, text] : pairs)
        setTextIfChanged(e, *text);
    // Handled apart from the table because it is a QPlainTextEdit, not a QLineEdit.
    if (m_说明->toPlainText() != t.说明)
        m_说明->setPlainText(t.说明);
}

void FrmYcUser1::onUpdate()
{
    ProfileTexts t = boxes();
    const bool checked = CheckUserFields(t);
    // Done before the result is tested, so that after a refusal the user sees the texts as the
    // check left them.
    putBack(t);
    if (!checked) {
        msgBox(QStringLiteral("日期型数据或数字出现异常！请修改！"));
        return;
    }
    // From here on t is used, not the boxes, so these tests apply to exactly what is saved.
    if (t.用户号.size() < 2) {
        msgBox(kShortId);
        return;
    }
    if (!fitsServerPassword(t.密码)) {
        msgBox(serverPasswordTooLongText());
        return;
    }
    WindowBusyPointer busy(this);
    QString error;
    // No outcome reads the row again: the window keeps the typed texts, and after a failure the
    // user can correct them and save once more.
    switch (YcUser_BaoCun(t, error)) {
    case ProfileSave::Saved:
        msgBox(QStringLiteral("网络正常，已经成功保存数据！"), QStringLiteral("Ok"));
        break;
    case ProfileSave::NoRow:
        msgBox(QStringLiteral("无此用户！"));
        break;
    case ProfileSave::TooLong:
        msgBox(QStringLiteral("有信息超出了允许的长度，没有保存！留言最多255个字，地址最多100个字，请修改后再保存！"));
        break;
    case ProfileSave::Failed:
        msgBox(app().CuoWuXinXi + QStringLiteral("\r\n\r\n") + error);
        break;
    }
}

void FrmYcUser1::keyPressEvent(QKeyEvent* e)
{
    // The window leaves only through "退  出" or the window manager's close.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(); accepting the event here and returning keeps
        // it from the base class and from the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx
