/*
 * Builds and runs the hub window. The constructor creates the controls, connects them, centres the
 * window and calls onLoad for the start values; the first show event then runs
 * refreshOnActivation, which fills in the paper, user and remote state. Title, user and login
 * state are read from app() at each refresh, so the settings must be in place before the window is
 * built. XianShi_JiaZai(true) and XianShi_JiaZai(false) bracket slow work, and closing this window
 * closes the other visible ones too.
 */
#include "mainwindow/FrmLogin.h"

#include "core/AppState.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/ConnectionLoan.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "mainwindow/HelpOpener.h"
#include "mainwindow/MainWindowOpener.h"
#include "mainwindow/MainWindowSeams.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVersionNumber>

#include <charconv>

namespace vx {

// One table serves the whole run, created at the first call. It is returned by reference, so an
// entry that a caller replaces is what the next reader gets.
MainWindowSeams& mainWindowSeams()
{
    static MainWindowSeams seams;
    return seams;
}

namespace {

// The program version as the window shows it: major "." minor revision (8, 0, 0 -> "8.00").
QString programVersionText()
{
    // Minor and revision stand together with no dot between them, so 8.1.2 shows as "8.12". An
    // unset application version gives "0.00".
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QString::number(v.majorVersion()) + QLatin1Char('.') + QString::number(v.minorVersion())
        + QString::number(v.microVersion());
}

// The settings row's version, a single-precision number: its shortest decimal text is
// read back first, so that single-precision noise (1.1 -> 1.10000002) does not show.
QString databaseVersionText(float number)
{
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float and adds no terminating
    // zero, hence the length taken from res.ptr. For 1.1 the text is "1.1" and the result "1.10
    // K".
    const auto res = std::to_chars(buf, buf + sizeof buf, number);
    const double shortest = QByteArray(buf, int(res.ptr - buf)).toDouble();
    return QString::number(shortest, 'f', 2) + QStringLiteral(" K");
}

} // namespace

FrmLogin::FrmLogin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmLogin"));
    // The window deletes itself when closed, so it has to be created with new, as showMainWindow
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui::songTi(14.25));
    setFixedSize(ui::twipsRect(0, 0, 11910, 8460).size());
    ui::setWindowColour(this, 0x00FAF3EE);
    // connectHandlers uses the pointers that buildControls sets, and onLoad writes into the
    // controls, so these calls must keep their order.
    buildControls();
    connectHandlers();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    onLoad();
}

FrmLogin::~FrmLogin() = default;

// Places are given in twips as left, top, width and height. Among siblings, a control created
// later lies above an earlier one, so the order of creation here is also the stacking order, and
// moving a block can cover or uncover something.
void FrmLogin::buildControls()
{
    // A label of the window; with points 0 it keeps the window's font.
    const auto label = [this](const char* name, const QString& text, int l, int t, int wd, int h, double points,
                              bool bold, const QString& tip = {}) -> ClickLabel* {
        auto c = ui::make<ClickLabel>(this, QString::fromUtf8(name)).text(text).twips(l, t, wd, h).tip(tip);
        if (points > 0)
            c.font(ui::songTi(points, bold));
        return c;
    };
    const auto button = [this](const char* name, const QString& text, const QString& tip, int l, int t, int wd,
                               int h, double points, bool bold) -> QPushButton* {
        QPushButton* b = ui::make<QPushButton>(this, QString::fromUtf8(name))
                             .text(text)
                             .twips(l, t, wd, h)
                             .font(ui::songTi(points, bold))
                             .tip(tip);
        b->setAutoDefault(false);
        return b;
    };

    // Decoration first, so that every control lies above it.
    for (const auto& [name, l, t, wd, h] :
         {std::tuple{"AniGIF1", 120, 6240, 735, 615}, std::tuple{"AniGIF2", 7440, 5760, 6000, 4500}}) {
        QLabel* gif = ui::make<QLabel>(this, QString::fromUtf8(name)).twips(l, t, wd, h);
        // AniGIF2 spans 7440 to 13440 across and 5760 to 10260 down, behind the lower buttons of
        // the right column. With this attribute the mouse acts as if the picture were not there.
        gif->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QFrame* shape1 = ui::make<QFrame>(this, QStringLiteral("Shape1")).twips(1920, 6960, 7215, 540);
    shape1->setFrameShape(QFrame::Box);
    shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_labTop01 = label("LabTop01", QString(), 240, 360, 7215, 615, 26.25, true,
                       QStringLiteral("点击此标题 --- 设置我的默认试卷"));
    m_lab版本 = label("Lab版本", QStringLiteral("程序版本："), 7200, 450, 2895, 435, 18, true,
                      QStringLiteral("程序代码的版本号"));
    m_labTop02 = label("LabTop02", QStringLiteral("设置当前试卷："), 360, 1200, 2415, 480, 15.75, true,
                       QStringLiteral("点击此标题 --- 设置我的当前试卷"));
    m_labSjk1 = label("LabSjk1", QStringLiteral("当前数据库版本："), 4560, 1200, 2655, 480, 15.75, false,
                      QStringLiteral("点击此处 --- 设置我的当前试卷"));
    m_labSjk2 = label("LabSjk2", QString(), 7200, 1200, 2535, 480, 15.75, true, QStringLiteral("数据库的版本号"));
    m_lab标题 = label("Lab标题", QString(), 360, 1680, 11415, 900, 21.75, false,
                      QStringLiteral("点击此标题 --- 设置我的当前试卷"));

    const int lxLeft[6] = {360, 1200, 5160, 6030, 7560, 8700};
    const int lxWidth[6] = {975, 3855, 975, 1575, 1215, 1455};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "LabelLx0" + QByteArray::number(i + 1);
        m_labelLx[i] = label(name.constData(), QString(), lxLeft[i], 2640, lxWidth[i], 300, 0, false);
    }
    m_labGeYan = label("LabGeYan", QString(), 0, 3360, 10095, 345, 18, false, QStringLiteral("治 学 格 言"));
    m_labGeYan->setAlignment(Qt::AlignCenter);

    m_dcBut联机服务 = button("dcBut联机服务", QStringLiteral("访问 官网"), QStringLiteral("访问官方网站，了解、下载相关软件。"),
                             10200, 720, 1590, 420, 12, false);
    m_dcBut服务器 = button("dcBut服务器", QStringLiteral("指定服务器"), QStringLiteral("指定专用服务器的网络地址。"), 10200,
                           2640, 1590, 540, 12, false);
    m_dcBut注册 = button("dcBut注册", QStringLiteral("远程登录"), QStringLiteral("连接到互联网数据库，进行用户远程管理。"),
                         10200, 3360, 1590, 540, 12, false);
    m_dcBut下载试题 = button("dcBut下载试题", QStringLiteral("下载试卷"), QStringLiteral("连接网络上的服务器，下载相关试卷。"),
                             10200, 4080, 1590, 540, 12, false);
    m_dcBut上传试题 = button("dcBut上传试题", QStringLiteral("上传试卷"), QStringLiteral("连接网络上的服务器，上传相关试卷。"),
                             10200, 4800, 1590, 540, 12, false);
    m_dcBut在线考试 = button("dcBut在线考试", QStringLiteral("远程考试"),
                             QStringLiteral("连接网络上的服务器，进行在线正规考试。"), 10200, 5520, 1590, 540, 12, false);
    m_dcButYaSuo = button("dcButYaSuo", QStringLiteral("优化数据"), QStringLiteral("优化数据库，缩减文件大小。"), 10200, 6240,
                          1590, 540, 14.25, false);
    m_dcBut帮助 = button("dcBut帮助", QStringLiteral("帮助文档"), QStringLiteral("F1按键 -- 帮助文档"), 10200, 6960, 1590,
                         540, 14.25, false);

    label("LabelTiShi", QStringLiteral("设定学习界面的显示参数："), 360, 4200, 4215, 360, 0, false);
    // Entry i takes its caption from xsCaptions and its place from xsLeft and xsTop, so the three
    // arrays change together. The same i is the button's id in the group and the index in
    // m_optionXS and m_labelXS.
    static const char* const xsCaptions[8] = {" 自动最大化", " 1024 * 768", " 1280 * 720", " 1280 * 768",
                                              " 1366 * 768", " 1440 * 810", " 1600 * 900", " 1920 * 1080"};
    static const int xsLeft[8] = {360, 2640, 360, 4920, 7200, 2640, 4920, 7200};
    static const int xsTop[8] = {4800, 4800, 5380, 4800, 4800, 5380, 5380, 5380};
    m_optionGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        QRadioButton* opt = ui::make<QRadioButton>(this, QStringLiteral("OptionXS%1").arg(i))
                                .twips(xsLeft[i], xsTop[i], 240, 285)
                                .font(ui::songTi(15));
        // At first only choice 0 can be picked. Its label gets the same test below, so that button
        // and caption agree.
        opt->setEnabled(i == 0);
        m_optionGroup->addButton(opt, i);
        m_optionXS[i] = opt;
        // The columns stand 2280 apart: 240 for the button and 1800 for the caption leave 240
        // free. Entries 4 and 7 are in the last column, at 7200, where 1920 ends at 9360, clear of
        // the buttons at 10200.
        const int w = (i == 4 || i == 7) ? 1920 : 1800;
        auto* lab = label(("LabelXS" + QByteArray::number(i)).constData(), QString::fromUtf8(xsCaptions[i]),
                          xsLeft[i] + 240, xsTop[i], w, 360, 15, false);
        lab->setEnabled(i == 0);
        // The substituted Chinese font runs wider than the design's; never clip a caption.
        lab->resize(qMax(lab->width(), lab->sizeHint().width()), lab->height());
        m_labelXS[i] = lab;
    }
    m_optionXS[0]->setChecked(true);

    m_labelJingSai = label("LabelJingSai", QStringLiteral("1024 * 768 分辨率竞赛计时："), 1920, 5970, 4095, 360, 0, false,
                           QStringLiteral("此分辨率适合投影，供团队进行知识竞赛。"));
    m_comboJingSai = ui::make<QComboBox>(this, QStringLiteral("ComboJingSai")).twips(5880, 5940, 1575, 405);
    // The position in this list is what counts elsewhere: onLoad picks index 5, which is 60
    // seconds. An entry inserted above it would change the start value.
    for (const char* s : {" 180 秒", " 150 秒", " 120 秒", " 90 秒", " 75 秒", " 60 秒", " 45 秒", " 30 秒", " 20 秒",
                          " 15 秒", " 10 秒"})
        m_comboJingSai->addItem(QString::fromUtf8(s));

    m_labelJiaZai = label("LabelJiaZai", QString(), 7680, 4080, 2415, 360, 15, true);
    m_labelJiaZai->hide();
    m_aniGif3 = ui::make<QLabel>(this, QStringLiteral("AniGIF3")).twips(4800, 2880, 2775, 2175).hidden();

    m_lab用户 = label("Lab用户", QStringLiteral("当前用户："), 1920, 7080, 1695, 480, 15, true);
    m_labUser = label("LabUser", QString(), 3360, 7080, 2055, 480, 15, true);
    m_lab信誉 = label("Lab信誉", QStringLiteral("信誉度："), 5400, 7080, 1455, 480, 15, true);
    m_labXYD = label("LabXYD", QString(), 6840, 7080, 615, 480, 15, true);
    m_labNet = label("LabNet", QString(), 7560, 7080, 1455, 480, 15, true);
    // The user line stands at the top of its places, inside its frame Shape1; centred in
    // the taller places it would sit on the frame's bottom edge.
    for (QLabel* l : {m_lab用户, m_labUser, m_lab信誉, m_labXYD, m_labNet})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_dcBut设置 = button("dcBut设置", QStringLiteral("设置参数"), QStringLiteral("设置本机用户的基本参数"), 120, 6960, 1590,
                         540, 14.25, false);
    m_dcBut编辑试卷 = button("dcBut编辑试卷", QStringLiteral("编辑试卷"), QStringLiteral("多谢您支持，新建、修改试卷与大家分享"),
                             120, 7680, 1590, 630, 15, true);
    m_dcBut导入试题 = button("dcBut导入试题", QStringLiteral("导入导出"), QStringLiteral("智能导入或导出试题"), 1800, 7680,
                             1590, 630, 15, true);
    m_dcBut录入试题 = button("dcBut录入试题", QStringLiteral("编辑试题"), QStringLiteral("多谢您支持，录入、修改试题与大家分享"),
                             3480, 7680, 1590, 630, 15, true);
    m_dcBut顺序学习 = button("dcBut顺序学习", QStringLiteral("顺序学习"), QStringLiteral("根据系统设置，顺序地出题进行学习"),
                             5160, 7680, 1590, 630, 15, true);
    m_dcBut难点学习 = button("dcBut难点学习", QStringLiteral("难点学习"),
                             QStringLiteral("根据回答情况，按答错的次数（答对数）排序"), 6840, 7680, 1590, 630, 15, true);
    m_dcBut随机学习 = button("dcBut随机学习", QStringLiteral("随机学习"), QStringLiteral("根据系统设置，电脑随机地出题"), 8520,
                             7680, 1590, 630, 15, true);
    m_dcBut模拟测试 = button("dcBut模拟测试", QStringLiteral("模拟测试"), QStringLiteral("在本机上，进行自我模拟测试。"), 10200,
                             7680, 1590, 630, 15, true);

    // Last, so that it lies above everything when shown.
    m_listTop = ui::make<QListWidget>(this, QStringLiteral("ListTop"))
                    .twips(60, 2160, 11775, 420)
                    .font(ui::songTi(18))
                    .tip(QStringLiteral("请选择当前试卷"))
                    .hidden();

    m_timerGY = new QTimer(this);
    m_timerGY->setObjectName(QStringLiteral("TimerGY"));
    m_timerGY->setInterval(60000);
}

void FrmLogin::onLoad()
{
    // 1. The countdown choice: entry 5, 60 seconds.
    m_comboJingSai->setCurrentIndex(5);
    // Setting the index in code does not emit the combo's activated signal, so the choice is
    // applied by a direct call with the same index.
    chooseCountdown(5);
    // 2. Screen classes.
    JianCe_XianShiMoShi();
    // 3. The paper list's open height.
    QRect g = m_listTop->geometry();
    // The list was created 420 high. At 6180 it reaches from 2160 down to 8340, just inside the
    // window's height of 8460. It stays hidden until it is asked for.
    g.setHeight(ui::twipsToPixels(6180));
    m_listTop->setGeometry(g);
    // 4. A motto at once, then one a minute.
    TimerGY_Tick();
    m_timerGY->start();
    // 5 - 8.
    app().YuanChengDengLu = false;
    m_labSjk2->setText(databaseVersionText(app().BanBenInfo.新版号));
    ShuaXin_BiaoTou();
    setBusyPointer(false);
}

void FrmLogin::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends further show events, for example when a minimised window is restored, and m_loaded
    // lets only the first one refresh. Later refreshes come from openOther.
    if (!m_loaded) {
        m_loaded = true;
        refreshOnActivation();
    }
}

void FrmLogin::refreshOnActivation()
{
    XianShi_DangQianShiJuan();
    ShuaXin_BiaoTou();
    const UserInfo& u = app().MyUserInfo;
    m_labUser->setText(u.用户号);
    m_labXYD->setText(QString::number(u.信誉度));
    const bool remote = app().YuanChengDengLu;
    // The colour numbers hold blue, green and red from the high byte to the low one, so 0x00800000
    // is blue 128 and 0x00000080 is red 128.
    const quint32 colour = remote ? 0x00800000 : 0x00000080; // dark blue : dark red
    for (QLabel* lab : {static_cast<QLabel*>(m_labNet), static_cast<QLabel*>(m_labXYD)})
        ui::setForeColour(lab, colour);
    m_labNet->setText(remote ? QStringLiteral("( 远程 )") : QStringLiteral("( 本地 )"));
    // The caption follows the login flag alone; which window a click opens is decided in
    // remoteProcedure.
    m_dcBut注册->setText(remote ? QStringLiteral("远程编辑") : QStringLiteral("远程登录"));
}

void FrmLogin::ShuaXin_BiaoTou()
{
    // The platform's network backend (a thread, the system bus) is loaded by the first
    // network action, not by showing the window: until then the state is unknown, which
    // counts as connected.
    const bool online = IsNetConnectedIfKnown();
    // When the network is known to be down, the buttons are disabled but stay in place. Since an
    // unknown state passes here, remoteProcedure and onServerAddress ask again when clicked.
    for (QPushButton* b : {m_dcBut联机服务, m_dcBut服务器, m_dcBut注册, m_dcBut下载试题, m_dcBut上传试题, m_dcBut在线考试}) {
        b->setEnabled(online);
        b->setVisible(true);
    }
    const QString title = app().BanBenInfo.软件显示;
    setWindowTitle(QStringLiteral(" ") + kAppTitle + QStringLiteral("　----　") + title);
    m_labTop01->setText(title);
    m_lab版本->setText(programVersionText());
}

void FrmLogin::setBusyPointer(bool busy)
{
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        setCursor(Qt::ArrowCursor);
}

// Each call with true needs a call with false on every way out of the caller, or the busy pointer
// and the indicator stay. Calls are not counted: one false ends the display, however many calls
// with true came before.
void FrmLogin::XianShi_JiaZai(bool busy)
{
    if (busy) {
        // The paper list lies above all other controls and would cover the indicator.
        m_listTop->hide();
        setBusyPointer(true);
        m_aniGif3->show();
        m_labelJiaZai->setText(QStringLiteral("正跑呢，请稍等 ..."));
        m_labelJiaZai->show();
        repaint(); // the caller blocks next: show the indicator now
    } else {
        m_aniGif3->hide();
        m_labelJiaZai->setText(QStringLiteral("加载完毕了！"));
        m_labelJiaZai->hide();
        setBusyPointer(false);
    }
}

// A key arrives here only if the focused control has not used it, so F1 works from controls that
// leave it alone.
void FrmLogin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        openHelpFile();
        return;
    }
    QWidget::keyPressEvent(e);
}

// A press on a free part of the window closes the open paper list. A press that a child control
// accepts does not get here.
void FrmLogin::mousePressEvent(QMouseEvent* e)
{
    m_listTop->hide();
    QWidget::mousePressEvent(e);
}

void FrmLogin::closeEvent(QCloseEvent* e)
{
    // Closing the hub ends the program: every other window goes with it; nothing is saved.
    const auto windows = QApplication::topLevelWidgets();
    // topLevelWidgets returns its own list, so closing windows does not disturb the loop. This
    // window is skipped because its close is already under way. The result of close() is not used,
    // so a window that refuses to close does not keep the hub open.
    for (QWidget* w : windows) {
        if (w != this && w->isVisible())
            w->close();
    }
    QWidget::closeEvent(e);
}

QWidget* showMainWindow()
{
    // The first load's reads run on the connection that holds the file open.
    const db::ConnectionLoan oneConnection(keptLocalConnection());
    // The loan lasts until this function returns, so it covers the constructor with onLoad as well
    // as show(), which runs the first refreshOnActivation before it returns. The caller must not
    // delete the window it gets, and the pointer is no longer valid once the window has closed.
    auto* w = new FrmLogin;
    w->show();
    return w;
}

} // namespace vx
