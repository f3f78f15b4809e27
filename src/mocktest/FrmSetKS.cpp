// The test settings window: its controls, opening, the mode's layout and closing.
// The scope (paper list, codes, summary, the statistics reset) is in FrmSetKSScope.cpp,
// the settings boxes in FrmSetKSSettings.cpp, saving and the tests in FrmSetKSTest.cpp.
#include "mocktest/FrmSetKS.h"

#include "core/AppState.h"
#include "core/MekUser.h"
#include "platform/ui/BusyPointer.h"
#include "mocktest/TestRows.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace vx {
namespace {

// Builds the settings window, wires its controls and lays it out for settings or for a test. The
// constructor fixes the mode from ChuanDi_MoShi, then builds, connects and arranges; that order
// matters because the later steps use control pointers the earlier ones fill. load() afterwards
// brings in the lists, the user's settings and the scope, and decides whether a stored test can be
// resumed. Clicks are passed on to the class's public handlers, and done() clears the mode word
// when the window closes.
constexpr int kWidth = 11910;
// Client heights of the two modes: the settings mode shows the bottom strip with the
// statistics reset, the test mode cuts it off.
constexpr int kSettingsHeight = 8520;
// The controls of the bottom strip start at 8040 and 8070 twips, so a height of 8030 ends just
// above them.
constexpr int kTestHeight = 8030;
constexpr quint32 kWindowBack = 0x00FAF3EE;
constexpr quint32 kTitleColour = 0x00800000;
const QString kPaperTip = QStringLiteral("点击此标题 --- 设置我的当前试卷");

} // namespace

FrmSetKS::FrmSetKS(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSetKS"));
    // No minimise or maximise; the window manager's close stays as the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("设置基础参数"));
    setFont(ui::songTi(12));
    ui::setWindowColour(this, kWindowBack);
    // Copied into a member once, because done() clears the shared word. Any other word, an empty
    // one included, means test mode.
    m_testMode = app().ChuanDi_MoShi != QStringLiteral("设置参数");
    buildControls();
    connectHandlers();
    applyMode();
}

FrmSetKS::~FrmSetKS() = default;

void FrmSetKS::buildControls()
{
    m_labBiaoTi = ui::make<ClickLabel>(this, QStringLiteral("LabBiaoTi"))
                      .text(QStringLiteral("设置学习及模拟测试的相关参数"))
                      .twips(0, 120, kWidth, 540)
                      .font(ui::songTi(21.75, true))
                      .fore(kTitleColour)
                      .tip(kPaperTip);
    m_labBiaoTi->setAlignment(Qt::AlignCenter);
    m_labTop1 = ui::make<ClickLabel>(this, QStringLiteral("LabTop1"))
                    .text(QStringLiteral("设置当前试卷："))
                    .twips(240, 780, 2280, 405)
                    .font(ui::songTi(15.75, true))
                    .tip(kPaperTip);
    m_labTop2 = ui::make<ClickLabel>(this, QStringLiteral("LabTop2"))
                    .text(QStringLiteral("选定当前试卷后，仅在此试卷范围内进行学习测试。"))
                    .twips(2640, 825, 9030, 360)
                    .tip(kPaperTip);
    // Created without text: ShowTestScope puts the current paper's name or the prompt to choose
    // one here.
    m_labTop3 = ui::make<ClickLabel>(this, QStringLiteral("LabTop3"))
                    .twips(240, 1185, 11430, 405)
                    .font(ui::songTi(15.75, true))
                    .fore(kTitleColour)
                    .tip(kPaperTip);
    buildScope();
    buildSettings();
    buildButtons();

    // Last, so that it lies above everything when shown.
    m_listTop = ui::make<QListWidget>(this, QStringLiteral("ListTop"))
                    .twips(0, 1590, kWidth, 6930)
                    .font(ui::songTi(18))
                    .tip(QStringLiteral("请选择当前试卷"))
                    .hidden();
}

void FrmSetKS::buildButtons()
{
    // slot points at the member that receives the finished button, so one loop can fill three
    // different members.
    struct Button {
        QPushButton** slot;
        const char* name;
        const char* caption;
        const char* mottoName;
        const char* motto;
        int left;
    };
    // Each button is 3600 twips wide and starts 3915 after the one before, which leaves gaps of
    // 315. The last ends at 11670, 240 short of the window's edge, the same margin as on the left.
    const Button buttons[] = {
        {&m_dcBut旧测试, "dcBut旧测试", "继 续 原 模 拟 测 试", "LabelCeShi", "性 痴 则 其 志 凝", 240},
        {&m_dcBut保存, "dcBut保存", "保 存 信 息 并 退 出", "Label1", "书 痴 者 文 必 工", 4155},
        {&m_dcBut新模拟, "dcBut新模拟", "创 建 新 模 拟 测 试", "Label2", "艺 痴 者 技 必 良", 8070},
    };
    for (const Button& b : buttons) {
        // The motto first: it lies under its button and shows where the button is hidden.
        QLabel* motto = ui::make<QLabel>(this, QString::fromUtf8(b.mottoName))
                            .text(QString::fromUtf8(b.motto))
                            .twips(b.left, 6900, 3600, 720)
                            .font(ui::songTi(15.75))
                            .fore(kTitleColour);
        motto->setAlignment(Qt::AlignCenter);
        QPushButton* button = ui::make<QPushButton>(this, QString::fromUtf8(b.name))
                                  .text(QString::fromUtf8(b.caption))
                                  .twips(b.left, 6900, 3600, 720)
                                  .font(ui::songTi(15.75, true));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // another control could then trigger one of them.
        button->setAutoDefault(false);
        *b.slot = button;
    }

    m_txtSoftName = ui::make<QLineEdit>(this, QStringLiteral("txtSoftName"))
                        .text(QStringLiteral("点击右侧按钮，将本机的学习记录(答题数、答对数)清零，初始化难点学习。"))
                        .twips(240, 8070, 8280, 390)
                        .font(ui::songTi(10.5))
                        .tip(QStringLiteral("提示信息"));
    // A line edit used as a plain notice: it can't be edited, and without a focus policy the Tab
    // key passes it by.
    m_txtSoftName->setReadOnly(true);
    m_txtSoftName->setFocusPolicy(Qt::NoFocus);
    m_dcBut初始化 = ui::make<QPushButton>(this, QStringLiteral("dcBut初始化"))
                        .text(QStringLiteral("将学习记录全部清零"))
                        .twips(8640, 8040, 3030, 450)
                        .tip(QStringLiteral("将本机的学习记录（答题数、答对数）清零，影响难点学习。"));
    m_dcBut初始化->setAutoDefault(false);
}

FrmSetKS::DropBox FrmSetKS::dropBox(const QString& boxName, const QString& listName, int left, int top, int boxWidth,
                                    const QStringList& entries, const QString& tip)
{
    // The list is 300 twips wider than its box, so that its arrow alone shows.
    DropBox d;
    // Box and list share their left, top and height. A box 2220 wide gets a list of 2520, and the
    // uncovered 300 on the right hold the arrow.
    d.list = ui::make<QComboBox>(this, listName).twips(left, top, boxWidth + 300, 405).tip(tip);
    d.list->addItems(entries);
    d.list->setMaxVisibleItems(15);
    d.box = ui::make<QLineEdit>(this, boxName).twips(left, top, boxWidth, 405).tip(tip);
    d.box->setReadOnly(true);
    d.box->setAlignment(Qt::AlignCenter);
    d.box->setFocusPolicy(Qt::NoFocus);
    // The box has to stay above its list, or the list's own text would cover the value shown.
    d.box->raise();
    // A click on the box opens its list, as a click on the arrow does.
    d.box->installEventFilter(this);
    // eventFilter finds the list to open through this entry, so a box without one would not react
    // to a click.
    m_listOfBox.insert(d.box, d.list);
    return d;
}

void FrmSetKS::connectHandlers()
{
    // The four heading labels share one action, which is why they also carry the same tip.
    for (ClickLabel* l : {m_labBiaoTi, m_labTop1, m_labTop2, m_labTop3})
        connect(l, &ClickLabel::clicked, this, &FrmSetKS::togglePaperList);
    connect(m_listTop, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choosePaper(m_listTop->row(item)); });
    connect(m_listTop, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // choosePaper hides the list first. Where a click also activates the item, the activation
        // finds the list hidden and the paper is not set twice; Enter on a visible list still
        // works.
        if (m_listTop->isVisible())
            choosePaper(m_listTop->row(item));
    });
    // Only these three slots of m_comboDrop are filled by buildScope; the others hold null
    // pointers. The activated signal comes from a user's pick, so refilling the lists in code does
    // not call pickCode.
    for (int i : {2, 3, 5})
        connect(m_comboDrop[i].list, &QComboBox::activated, this, [this, i](int entry) { pickCode(i, entry); });
    // The bound is inclusive because m_tiShu has kKindCount + 1 entries.
    for (int i = 0; i <= kKindCount; ++i)
        connect(m_tiShu[i].list, &QComboBox::activated, this, [this, i](int entry) { pickCount(i, entry); });
    for (int i = 0; i < 6; ++i)
        connect(m_fen[i].list, &QComboBox::activated, this, [this, i](int entry) { pickPoints(i, entry); });
    connect(m_sourceGroup, &QButtonGroup::idClicked, this, [this](int) { ApplyScoreSource(); });
    // The labels count from 0 but the options from 1, so m_labelF[0] chooses option 1.
    for (int i = 0; i < 3; ++i)
        connect(m_labelF[i], &ClickLabel::clicked, this, [this, i] { chooseSource(i + 1); });
    connect(m_dcBut保存, &QPushButton::clicked, this, &FrmSetKS::saveAndClose);
    connect(m_dcBut初始化, &QPushButton::clicked, this, &FrmSetKS::resetStatistics);
    connect(m_dcBut新模拟, &QPushButton::clicked, this, &FrmSetKS::newTest);
    connect(m_dcBut旧测试, &QPushButton::clicked, this, &FrmSetKS::resumeTest);
}

// The scope is shown after the settings and the user have been read, since ShowTestScope works
// from the user's 试卷号 and, without one, from the code boxes.
void FrmSetKS::load()
{
    BusyPointer busy;
    LoadDropLists();
    LoadUserTestSettings();
    DuQuBenDiUser(app().MyUserInfo.用户号);
    ShowTestScope();
    // Resume only when the user has stored rows; a failed count counts as none.
    m_dcBut旧测试->setVisible(m_testMode && userTestRowCount() > 0);
    // eventFilter opens a list only while it is enabled. The tip is set here because buildScope
    // gives this box none.
    m_comboDrop[5].list->setEnabled(true);
    m_comboDrop[5].box->setToolTip(QStringLiteral("请点击下拉列表，输入辅助信息"));
}

void FrmSetKS::applyMode()
{
    m_dcBut保存->setVisible(!m_testMode);
    m_dcBut新模拟->setVisible(m_testMode);
    // Stays hidden until load() has counted the user's stored rows; meanwhile the motto beneath it
    // shows.
    m_dcBut旧测试->setVisible(false);
    m_txtSoftName->setVisible(!m_testMode);
    m_dcBut初始化->setVisible(!m_testMode);
    const int height = m_testMode ? kTestHeight : kSettingsHeight;
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(height));
    // The list starts at 1590 twips: 1590 + 6930 = 8520 reaches the bottom in settings mode, while
    // 1590 + 6180 = 7770 stays inside the 8030 of test mode.
    m_listTop->resize(m_listTop->width(), ui::twipsToPixels(m_testMode ? 6180 : 6930));
    // Centring uses rect(), so it must follow setFixedSize. Without a primary screen the window
    // keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// accept() and reject() both end here, and Esc and the window's close button go through reject(),
// so the mode word is cleared on those ways out too.
void FrmSetKS::done(int result)
{
    // Form_Unload: the mode word is spent; nothing else is saved here.
    app().ChuanDi_MoShi.clear();
    QDialog::done(result);
}

// Reached by presses that no child control takes, so a click on the bare window closes an open
// paper list without choosing.
void FrmSetKS::mousePressEvent(QMouseEvent* e)
{
    m_listTop->hide();
    QDialog::mousePressEvent(e);
}

bool FrmSetKS::eventFilter(QObject* watched, QEvent* event)
{
    // A watched object without an entry in m_listOfBox gives a null list, and a hidden or disabled
    // list is left alone; the press then takes its normal course. Returning true keeps the line
    // edit from handling a press that has already opened the list.
    if (event->type() == QEvent::MouseButtonPress) {
        QComboBox* list = m_listOfBox.value(watched);
        if (list && list->isVisible() && list->isEnabled()) {
            list->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx
