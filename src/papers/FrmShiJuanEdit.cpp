// The paper editor: its controls, opening, button states, navigation and closing.
// Showing, storing and the record actions are in FrmShiJuanEditRecord.cpp, the
// paper-wide operations in FrmShiJuanEditOps.cpp.
#include "papers/FrmShiJuanEdit.h"

#include "core/AppState.h"
#include "core/Rights.h"
#include "papers/PaperValues.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextFit.h"

#include <QComboBox>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vx {
namespace {

using namespace papers;

// Button faces (BGR) of the bottom bar.
constexpr quint32 kAddGoBack = 0x00FFFFC0;
// In BGR the low byte is red: 0x00C0C0FF is blue C0, green C0 and red FF, a light red. Read as RGB
// it would be a light blue.
constexpr quint32 kDeleteBack = 0x00C0C0FF;
constexpr quint32 kUpdateBack = 0x0080FF80;
constexpr quint32 kCancelCloseBack = 0x00FFC0C0;
constexpr quint32 kMoveBack = 0x0080C0FF;

// Every button of the window: never a default button (Enter presses none), the
// window's pointer.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    QPushButton* b = ui::make<QPushButton>(parent, name).text(text).tip(tip).cursor(Qt::PointingHandCursor);
    // Needed on each button, since a push button in a dialog is auto-default by itself and Enter
    // in a field could then save or delete.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Position and width are twips inside the bar, not the window. For the six captioned buttons this
// geometry is provisional, as widenBarCaptions() sets it again; the four move buttons keep it.
QPushButton* barButton(QWidget* bar, const QString& name, const QString& text, const QString& tip, int left,
                       int width, quint32 back)
{
    QPushButton* b = button(bar, name, text, tip);
    ui::setButtonColour(b, back);
    b->setGeometry(ui::twipsRect(left, 30, width, 400));
    return b;
}

} // namespace

// Only builds the window. Records are opened and the first paper is chosen in load(), which has to
// follow before the window is of use.
FrmShiJuanEdit::FrmShiJuanEdit(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral(" 管 理 试 卷"));
    // No minimise or maximise; the window manager's close stays as the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::songTi(12));
    // The height matches the bottom bar, which starts at 8460 and is 420 high: 8460 + 420 = 8880.
    // A change to one needs the other.
    setFixedSize(ui::twipsToPixels(12075), ui::twipsToPixels(8880));
    buildControls();
}

// Places everything at fixed twips positions, which works because the window cannot be resized.
// The fields, drop lists and bottom bar have their own build methods, called at the end.
void FrmShiJuanEdit::buildControls()
{
    ui::make<QLabel>(this, QStringLiteral("Lab标题"))
        .text(QStringLiteral("管 理 本 地 的 试 卷 集"))
        .font(ui::songTi(21.75, true))
        .twips(720, 180, 6375, 585);
    m_dcBut单机试题 = button(this, QStringLiteral("dcBut单机试题"), QStringLiteral("把单机试题全归属给注册用户"),
                         QStringLiteral("把[单机用户]创建的试卷和试题，归属给[注册用户]，以后可上传到服务器。"));
    m_dcBut单机试题->setFont(ui::songTi(12));
    m_dcBut单机试题->setGeometry(ui::twipsRect(7800, 180, 3615, 420));
    connect(m_dcBut单机试题, &QPushButton::clicked, this, &FrmShiJuanEdit::handOverStandalone);

    m_commYouHua = button(this, QStringLiteral("CommYouHua"), QStringLiteral("优化试卷内试题的顺序号"),
                          QStringLiteral("将试卷内所有试题的顺序号按10的间隔排列"));
    m_commYouHua->setFont(ui::songTi(10.5));
    m_commYouHua->setGeometry(ui::twipsRect(7200, 820, 2655, 400));
    connect(m_commYouHua, &QPushButton::clicked, this, &FrmShiJuanEdit::renumberQuestions);
    m_com默认ID = button(this, QStringLiteral("Com默认ID"), QStringLiteral("设为默认试卷"), QStringLiteral("将此试卷设置为默认试卷"));
    m_com默认ID->setFont(ui::songTi(10.5));
    m_com默认ID->setGeometry(ui::twipsRect(9960, 820, 1455, 400));
    connect(m_com默认ID, &QPushButton::clicked, this, &FrmShiJuanEdit::setAsCurrent);

    static const char* const words[kNormaliseCount] = {"位置", "阶段", "类别", "题型", "辅助"};
    // k counts from 1 because normalise() and the object names use that number, while the arrays
    // count from 0. For k = 2 the word is "阶段" and the top is 2280 + 480 = 2760. The order of the
    // words therefore decides which parameter number each caption stands for, and kNormaliseCount
    // must match their count.
    for (int k = 1; k <= kNormaliseCount; ++k) {
        QPushButton* b = button(this, QStringLiteral("ComGuiYiHua%1").arg(k),
                                QStringLiteral("将试卷内所有试题的【%1】参数归一化").arg(QString::fromUtf8(words[k - 1])),
                                QStringLiteral("批量修改全部试题的参数"));
        b->setFont(ui::songTi(9));
        b->setGeometry(ui::twipsRect(7200, 2280 + 480 * (k - 1), 4215, 400));
        // k is captured by value, because the loop variable no longer exists when the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, k] { normalise(k); });
        m_comGuiYiHua[k - 1] = b;
    }
    // Seven lines of 15 pt must fit 2235 twips: the substituted font draws taller lines than
    // the design font, so the lines are drawn closer, each a seventh of the height (a
    // fixed share of the font's line height made them overlap in some fonts).
    QLabel* label1 = ui::make<QLabel>(this, QStringLiteral("Label1"))
                         .font(ui::songTi(15))
                         .twips(5160, 2400, 1935, 2235);
    // Whole-number arithmetic from left to right, so the factor 100 must come first. With a label
    // 149 pixels high, 14900 / 7 gives 2128; a line spacing of 25 pixels then gives 85 percent,
    // and one of 20 gives 106, which is capped at 100 below so that lines are never spread apart.
    // The label's font and size must be set before this.
    const int linePercent = 100 * label1->height() / 7 / QFontMetrics(label1->font()).lineSpacing();
    label1->setText(QStringLiteral("<p style=\"line-height:%1%\">位置、阶段、类别、性质、难度这五个参数，"
                                   "将影响试卷和试题的归类，必须仔细选择修改。</p>")
                        .arg(std::min(linePercent, 100)));
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::make<QLabel>(this, QStringLiteral("LabelTiShi"))
        .text(QStringLiteral("用户可查看、删除任何试卷，亦可编辑、保存自己创建的试卷，但不能编辑、保存别人的试卷。"))
        .font(ui::songTi(12, true))
        .twips(720, 8160, 11055, 375);

    buildFields();
    buildDropLists();
    buildBar();
}

// Creates the bar's controls at their design places, then adds the icons, corrects the widths and
// connects the clicks. Positions are relative to the bar.
void FrmShiJuanEdit::buildBar()
{
    // The move buttons stand 480 twips apart: at the design's 500 each covered a pixel
    // of the next.
    constexpr int kMoveWidth = 465;
    QWidget* bar = ui::make<QWidget>(this, QStringLiteral("picButtons")).twips(0, 8460, 12075, 420);
    m_cmdAdd = barButton(bar, QStringLiteral("cmdAdd"), QStringLiteral("添加(&A)"), QStringLiteral("添加新记录"), 720, 855,
                         kAddGoBack);
    m_cmdDelete = barButton(bar, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"), QStringLiteral("删除当前记录"), 1680,
                            855, kDeleteBack);
    m_cmdUpdate = barButton(bar, QStringLiteral("cmdUpdate"), QStringLiteral("保存(&U)"),
                            QStringLiteral("修改后，点此写入数据库。"), 2640, 855, kUpdateBack);
    m_cmdCancel = barButton(bar, QStringLiteral("cmdCancel"), QStringLiteral("刷新(&R)"), QStringLiteral("取消修改"), 3600, 855,
                            kCancelCloseBack);
    // The move buttons have no caption because they get icons below. This one ends at 4800 + 465 =
    // 5265, 15 twips before the next at 5280.
    m_cmdFirst = barButton(bar, QStringLiteral("cmdFirst"), QString(), QStringLiteral("首记录"), 4800, kMoveWidth, kMoveBack);
    m_cmdPrevious = barButton(bar, QStringLiteral("cmdPrevious"), QString(), QStringLiteral("上一记录"), 5280, kMoveWidth, kMoveBack);
    ui::make<QLabel>(bar, QStringLiteral("LabZong"))
        .text(QStringLiteral("总："))
        .tip(QStringLiteral("总记录数"))
        .font(ui::songTi(14.25))
        .twips(6000, 60, 615, 375);
    m_labJiLu = ui::make<QLabel>(bar, QStringLiteral("LabJiLu"))
                    .text(QStringLiteral("0000"))
                    .tip(QStringLiteral("总记录数"))
                    .font(ui::songTi(14.25))
                    .twips(6600, 60, 855, 375);
    // Serves both ways: it takes the number to jump to for cmdGo(), and setPaperButtons() writes
    // -1 into it while a paper is being added.
    m_textJiLu = ui::make<QLineEdit>(bar, QStringLiteral("TextJiLu"))
                     .tip(QStringLiteral("当前位置"))
                     .font(ui::songTi(14.25))
                     .twips(7440, 30, 975, 405);
    m_textJiLu->setAlignment(Qt::AlignCenter);
    m_textJiLu->setMaxLength(10);
    m_cmdRefresh = barButton(bar, QStringLiteral("cmdRefresh"), QStringLiteral("Go(&G)"), QStringLiteral("跳转到"), 8520, 615,
                             kAddGoBack);
    m_cmdNext = barButton(bar, QStringLiteral("cmdNext"), QString(), QStringLiteral("下一记录"), 9360, kMoveWidth, kMoveBack);
    m_cmdLast = barButton(bar, QStringLiteral("cmdLast"), QString(), QStringLiteral("最末记录"), 9840, kMoveWidth, kMoveBack);
    m_cmdClose = barButton(bar, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), QStringLiteral("关闭窗体"), 10560, 855,
                           kCancelCloseBack);
    const std::pair<QPushButton*, QStyle::StandardPixmap> pictures[] = {{m_cmdFirst, QStyle::SP_MediaSkipBackward},
                                                                        {m_cmdPrevious, QStyle::SP_MediaSeekBackward},
                                                                        {m_cmdNext, QStyle::SP_MediaSeekForward},
                                                                        {m_cmdLast, QStyle::SP_MediaSkipForward}};
    for (const auto& [b, picture] : pictures)
        b->setIcon(style()->standardIcon(picture));
    // Must follow the creation of all the captioned buttons, as it measures them through their
    // member pointers.
    widenBarCaptions(bar);

    connect(m_cmdAdd, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdAdd);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdDelete);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdUpdate);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdCancel);
    connect(m_cmdFirst, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdFirst);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdPrevious);
    connect(m_cmdRefresh, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdGo);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdNext);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdLast);
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmShiJuanEdit::cmdClose);
}

void FrmShiJuanEdit::widenBarCaptions(QWidget* bar)
{
    // The design's widths were made for narrower fonts: the four edit buttons take what
    // their captions need from the bar's left edge on, the close button from its right
    // edge, Go from its place, none reaching the controls beside them.
    constexpr int kGap = 60;
    // Each button starts one gap after the one before. If all four need just 855, they start at
    // 60, 975, 1890 and 2805 and end at 3660, well before the first move button at 4800. Longer
    // captions use up that reserve.
    int left = kGap;
    for (QPushButton* b : {m_cmdAdd, m_cmdDelete, m_cmdUpdate, m_cmdCancel}) {
        const int width = ui::buttonWidthTwips(b, 855);
        b->setGeometry(ui::twipsRect(left, 30, width, 400));
        left += width + kGap;
    }
    // Starts at 8460, just after the number box that ends at 8415. The cap is 9360 - 60 - 8460 =
    // 840, so a wider caption cannot push the button over cmdNext at 9360.
    const int go = std::min(ui::buttonWidthTwips(m_cmdRefresh, 615), 9360 - kGap - 8460);
    m_cmdRefresh->setGeometry(ui::twipsRect(8460, 30, go, 400));
    // Grows to the left from a fixed right edge: in a bar of 12075 twips a width of 855 starts at
    // 12075 - 60 - 855 = 11160. The bar's width is in pixels and has to be converted first.
    const int close = ui::buttonWidthTwips(m_cmdClose, 855);
    m_cmdClose->setGeometry(ui::twipsRect(ui::pixelsToTwips(bar->width()) - kGap - close, 30, close, 400));
}

// Opens the records and picks the first paper from the hand-over values: a blank number gives the
// first paper, a known one its own position, an unknown one the last. The mode "添加" then starts a
// new paper, and so does an empty record set whatever the mode. Returns false, with the message
// shown and done() already called, when the records cannot be opened.
bool FrmShiJuanEdit::load()
{
    setBusy(true);
    m_position = 1;
    setStandaloneButton();
    loadDropLists();
    // move() takes the top left corner, so half the window's size is subtracted to bring its
    // centre onto the centre of the free screen area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    AppState& s = app();
    if (!m_records.open(s.CnnLocal)) {
        msgBox(QStringLiteral("读取当前试卷数据时，出现未知错误！"));
        // done() also resets the pointer and the hand-over values, which this early return would
        // otherwise leave set.
        done(Rejected);
        return false;
    }
    // There is no record to show here, so this branch skips showMoved() and goes straight to
    // adding.
    if (m_records.count() < 1) {
        cmdAdd();
    } else {
        if (db::sortsAfterBlank(trimBlanks(s.ChuanDi_ShiJuanHao))) { // blank: the first paper
            const int found = m_records.find(s.ChuanDi_ShiJuanHao);
            // The count is at least 1 in this branch, so the last paper exists.
            m_position = found > 0 ? found : m_records.count(); // not found: the last paper
        }
        showMoved();
        if (s.ChuanDi_MoShi == QStringLiteral("添加"))
            cmdAdd();
    }
    // The values count for one opening only; left in place, they would steer the next one as well.
    // They are cleared last because the mode is still read above.
    s.ChuanDi_ShiJuanHao.clear();
    s.ChuanDi_MoShi.clear();
    setBusy(false);
    return true;
}

// Sets the button states for the paper now shown or being added: rights and position decide what
// is enabled, the adding flag decides what is visible. Call it after the fields and m_position are
// up to date, since it reads both.
void FrmShiJuanEdit::setPaperButtons(bool adding)
{
    m_adding = adding;
    const UserInfo& user = app().MyUserInfo;
    for (QPushButton* b : m_comGuiYiHua)
        b->setEnabled(mayOfferNormalise(user));
    // The owner is taken from the user number in the field, not from the record set, so a stale
    // field would give the wrong rights. Saving and renumbering depend on it.
    const bool owner = YouQuanXiuGai(fieldText(col::用户号));
    m_commYouHua->setEnabled(owner);
    m_cmdUpdate->setEnabled(owner);
    // No stored position belongs to a paper that is still being added.
    if (adding)
        m_textJiLu->setText(QStringLiteral("-1"));
    // Hidden while a new paper is being added, as these act on stored papers. Of the bar's buttons
    // only save and close are not in the list, so they remain visible.
    QList<QWidget*> browsingOnly = {m_commYouHua, m_com默认ID, m_cmdRefresh, m_cmdFirst, m_cmdPrevious, m_cmdNext,
                                    m_cmdLast,    m_cmdAdd,    m_cmdDelete,  m_cmdCancel, m_dcBut单机试题};
    for (QPushButton* b : m_comGuiYiHua)
        browsingOnly << b;
    for (QWidget* w : browsingOnly)
        w->setVisible(!adding);
    // With 5 papers, position 1 enables only next and last, and position 5 only first and
    // previous. With one paper or none, at position 1, all four are off.
    m_cmdFirst->setEnabled(m_position > 1);
    m_cmdPrevious->setEnabled(m_position > 1);
    m_cmdNext->setEnabled(m_position < m_records.count());
    m_cmdLast->setEnabled(m_position < m_records.count());
}

// The common last step of the moves. The record is shown first because setPaperButtons() reads the
// owner from the fields; passing false also ends the adding state.
void FrmShiJuanEdit::showMoved()
{
    showPaperRecord();
    setPaperButtons(false);
}

void FrmShiJuanEdit::cmdFirst()
{
    m_position = 1;
    showMoved();
}

void FrmShiJuanEdit::cmdLast()
{
    m_position = m_records.count();
    showMoved();
}

// Steps first and corrects afterwards: with 5 papers, position 5 becomes 6, which beeps and goes
// back to 5. With no papers there is no last position to return to, so the correction is skipped.
void FrmShiJuanEdit::cmdNext()
{
    if (m_position <= m_records.count())
        ++m_position;
    if (m_position > m_records.count() && m_records.count() > 0) {
        notifier().beep();
        m_position = m_records.count();
    }
    showMoved();
}

// The mirror of cmdNext(): position 1 becomes 0, which beeps and goes back to 1.
void FrmShiJuanEdit::cmdPrevious()
{
    if (m_position >= 1)
        --m_position;
    if (m_position < 1 && m_records.count() > 0) {
        notifier().beep();
        m_position = 1;
    }
    showMoved();
}

void FrmShiJuanEdit::cmdGo()
{
    m_position = goPosition(m_textJiLu->text(), m_records.count());
    // Writes back the position goPosition() settled on, so the box does not keep a typed text that
    // differs from it.
    m_textJiLu->setText(QString::number(m_position));
    showMoved();
}

// A move to the position already held: the record is shown again and the button states are worked
// out anew.
void FrmShiJuanEdit::cmdCancel() { showMoved(); }

void FrmShiJuanEdit::cmdClose() { done(Rejected); }

// Also reached from load() when opening fails, before load() gets to clear the hand-over values
// itself, so the clearing is needed here too.
void FrmShiJuanEdit::done(int result)
{
    // Unsaved fields are dropped with the window; the hand-over values are spent.
    setBusy(false);
    app().ChuanDi_ShiJuanHao.clear();
    app().ChuanDi_MoShi.clear();
    QDialog::done(result);
}

// Keeps no count of calls: one false restores the arrow however often true was set. The buttons
// have a pointer of their own from button().
void FrmShiJuanEdit::setBusy(bool busy) { setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor); }

} // namespace vx
