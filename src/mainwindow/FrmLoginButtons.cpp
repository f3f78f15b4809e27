// The main window's buttons and the labels that open other windows: each runs its own
// checks (rights, current paper, network, remote login, link test), sets the hand-over
// globals and calls the opener of the window's area.
#include "mainwindow/FrmLogin.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/LocalDatabase.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "core/Openers.h"
#include "core/PaperCounts.h"
#include "core/Rights.h"
#include "core/StatementRunners.h"
#include "core/WebAddress.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "mainwindow/HelpOpener.h"
#include "mainwindow/MainWindowSeams.h"
#include "display/ScreenTwips.h"
#include "core/QuestionScope.h"

#include <QListWidget>
#include <QPushButton>

namespace vx {

namespace {

const QString kNoNetwork = QStringLiteral("无网络连接，请查看电脑的网络连接是否正常？");

void showNoPaperMessage()
{
    msgBox(QStringLiteral("管理试题前，必须设置{当前试卷}，试题必须归属于试卷。\r\n\r\n"
                          "---- 强烈建议您，设置{当前试卷}，之后再{管理试题}！"),
           QStringLiteral("没有设置{当前试卷}！"));
}

void showUnreadablePaperMessage()
{
    msgBox(QStringLiteral("原设置的{当前试卷}无法读取，请重新设置{当前试卷}。"), QStringLiteral("读{当前试卷}错误！"));
}

bool hasCurrentPaper()
{
    return scopeTextPresent(app().MyUserInfo.试卷号);
}

// Logged in remotely with a registered account (the standalone user always logs in first).
bool remoteAccountReady()
{
    return app().YuanChengDengLu && app().MyUserInfo.用户号 != kStandaloneUser;
}

// A test set in the seams takes the place of the real one. After a false result remoteProcedure
// shows app().CuoWuXinXi, so a replacement has to fill in that text itself.
bool linkTest()
{
    const auto& seam = mainWindowSeams().linkTest;
    return seam ? seam() : LianJieYcSql();
}

// These values go to remoteProcedure as plain int, because the class declaration does not know
// this enum.
enum RemoteButton { Register, Upload, Download, Exam };

} // namespace

// The refresh after the opener picks up what the other window changed, such as the user, the paper
// or the login. The hub may have been closed in the meantime, hence the visibility test. An empty
// opener would throw std::bad_function_call, so each one passed in must be set.
void FrmLogin::openOther(const std::function<void()>& opener)
{
    opener();
    if (isVisible())
        refreshOnActivation();
}

void FrmLogin::connectHandlers()
{
    const auto onClick = [this](QPushButton* b, auto&& fn) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            m_listTop->hide(); // every button closes the paper list first
            fn();
        });
    };
    // Labels do not close the paper list first, since five of them are there to open it.
    const auto onLabel = [this](ClickLabel* l, auto&& fn) { connect(l, &ClickLabel::clicked, this, fn); };

    onClick(m_dcBut设置, [this] { onTestSettings(QStringLiteral("设置参数")); });
    onClick(m_dcBut模拟测试, [this] { onTestSettings(QStringLiteral("模拟测试")); });
    onClick(m_dcBut编辑试卷, [this] { onEditPapers(); });
    onClick(m_dcBut导入试题, [this] { onImportExport(); });
    onClick(m_dcBut录入试题, [this] { onEditQuestions(); });
    onClick(m_dcBut顺序学习, [this] { onStudy(int(StudyOrder::Sequential)); });
    onClick(m_dcBut难点学习, [this] { onStudy(int(StudyOrder::DifficultFirst)); });
    onClick(m_dcBut随机学习, [this] { onStudy(int(StudyOrder::Random)); });
    onClick(m_dcButYaSuo, [this] { onCompact(); });
    onClick(m_dcBut帮助, [this] { onHelp(); });
    onClick(m_dcBut联机服务, [this] { onWebsite(); });
    onClick(m_dcBut服务器, [this] { onServerAddress(); });
    onClick(m_dcBut注册, [this] { remoteProcedure(Register); });
    onClick(m_dcBut上传试题, [this] { remoteProcedure(Upload); });
    onClick(m_dcBut下载试题, [this] { remoteProcedure(Download); });
    onClick(m_dcBut在线考试, [this] { remoteProcedure(Exam); });

    onLabel(m_labelLx[0], [this] { onTestSettings(QStringLiteral("设置参数")); });
    onLabel(m_labelLx[1], [this] { onTestSettings(QStringLiteral("设置参数")); });
    const std::pair<ClickLabel*, ReservedLabel> reserved[] = {{m_labelJingSai, ReservedLabel::JingSai},
                                                              {m_lab用户, ReservedLabel::User},
                                                              {m_labUser, ReservedLabel::UserId},
                                                              {m_lab信誉, ReservedLabel::Level},
                                                              {m_labXYD, ReservedLabel::LevelValue}};
    // The handler needs its own copy of which, because the reserved array is gone by the time a
    // click comes.
    for (const auto& [l, which] : reserved)
        onLabel(l, [this, which = which] { onReservedLabel(which); });
    for (ClickLabel* l : {m_lab标题, m_labTop01, m_labTop02, m_labSjk1, m_labSjk2})
        onLabel(l, [this] { XianShi_ShiJuanLieBiao(); });

    connect(m_listTop, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        chooseListEntry(m_listTop->row(item));
    });
    // Enter activates an entry, and on some platforms a mouse click does so as well. If the click
    // has already closed the list, the visibility test keeps the entry from being chosen twice.
    connect(m_listTop, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (m_listTop->isVisible())
            chooseListEntry(m_listTop->row(item));
    });
    connectScreenHandlers();
}

void FrmLogin::onTestSettings(const QString& mode)
{
    setBusyPointer(false);
    app().ChuanDi_MoShi = mode;
    openOther(openers().openTestSettings);
}

// Unlike import and question editing, this goes on without a current paper. The hand-over number
// is then cleared, so that one left by an earlier call is not passed on.
void FrmLogin::onEditPapers()
{
    setBusyPointer(true);
    app().ChuanDi_MoShi.clear();
    if (!hasCurrentPaper()) {
        app().ChuanDi_ShiJuanHao.clear();
    } else {
        app().ChuanDi_ShiJuanHao = app().MyUserInfo.试卷号;
        TongJi_TiShu(app().MyUserInfo.试卷号);
    }
    setBusyPointer(false);
    openOther(openers().openPaperEditor);
}

// Callers switch the busy pointer on before the call. Each way out with false has shown a message
// and switched the pointer off, so the caller just returns; after true the pointer is still busy
// and the caller resets it.
bool FrmLogin::loadCurrentPaperForWork(const QString& work)
{
    if (!hasCurrentPaper()) {
        showNoPaperMessage();
        setBusyPointer(false);
        return false;
    }
    // Held by another program, the recount below would wait out its busy time-out with
    // the window frozen and no word, and the window then open on a file it cannot write.
    if (localDatabaseHeld(app().CnnLocal, kLocalHeldWaitSeconds)) {
        setBusyPointer(false);
        reportLocalDatabaseHeld(work);
        return false;
    }
    // A copy is needed, because a failed load clears the current paper in app() while this number
    // is still in use.
    const QString paper = app().MyUserInfo.试卷号;
    TongJi_TiShu(paper);
    if (!DuRu_DangQianShiJuan(paper)) {
        setBusyPointer(false);
        showUnreadablePaperMessage();
        XianShi_DangQianShiJuan(); // the loader has cleared the current paper
        return false;
    }
    return true;
}

void FrmLogin::onImportExport()
{
    setBusyPointer(true);
    if (!loadCurrentPaperForWork(QStringLiteral("导入或导出试题")))
        return;
    setBusyPointer(false);
    openOther(openers().openImportExport);
}

void FrmLogin::onEditQuestions()
{
    // The limits are in twips: at 15 to the pixel, 18600 by 10800 is the 1240 by 720 that the
    // message names, and a screen of exactly that size passes. The test comes before anything is
    // changed, so this return has nothing to undo.
    const QSize screen = screenTwips();
    if (screen.width() < 18600 || screen.height() < 10800) {
        msgBox(QStringLiteral("编辑试题时，屏幕分辨率需大于1240*720。\r\n\r\n请调整屏幕分辨率！"),
               QStringLiteral("注意屏幕分辨率："));
        return;
    }
    m_listTop->hide();
    setBusyPointer(true);
    app().ChuanDi_FaBiaoHao.clear(); // the editor works on the whole current paper
    if (!loadCurrentPaperForWork(QStringLiteral("编辑试题")))
        return;
    setBusyPointer(false);
    // The paper was reloaded just above, so its owner is up to date. A paper of another user
    // brings only this notice; the editor opens all the same.
    if (app().DangQianShiJuan.用户号 != app().MyUserInfo.用户号) {
        msgBox(QStringLiteral("你欲查看并修改他人的已有试卷。\r\n\r\n如要新录入自己的试题，需要先创建自己的试卷。"),
               QStringLiteral("提示:"));
    }
    openOther(openers().openQuestionEditor);
}

void FrmLogin::onStudy(int order)
{
    openOther([order] { openers().startStudy(StudyOrder(order)); });
}

void FrmLogin::onCompact()
{
    setBusyPointer(true);
    openOther(openers().openCompaction);
    setBusyPointer(false);
}

void FrmLogin::onHelp()
{
    setBusyPointer(false);
    openHelpFile();
}

void FrmLogin::onWebsite()
{
    DaKai_WangZhi(app().BanBenInfo.链接域名);
}

void FrmLogin::onServerAddress()
{
    XianShi_JiaZai(true);
    // Only the network is tested, not the link to the server: a link test would block the very
    // window in which a wrong server address can be corrected.
    if (IsNetConnected()) {
        openOther(openers().openServerAddress);
    } else {
        msgBox(kNoNetwork);
    }
    XianShi_JiaZai(false);
}

// The network is tested first, then the link, and only then does the button's own window open.
// Both failures switch the indicator off before their message, so it does not stay on while the
// user reads.
void FrmLogin::remoteProcedure(int button)
{
    XianShi_JiaZai(true);
    if (!IsNetConnected()) {
        XianShi_JiaZai(false);
        msgBox(kNoNetwork);
        return;
    }
    if (!linkTest()) {
        XianShi_JiaZai(false);
        msgBox(app().CuoWuXinXi);
        return;
    }
    switch (button) {
    case Register:
        if (remoteAccountReady())
            openOther(openers().openRemoteProfile);
        else
            openOther(openers().openRemoteLogin);
        break;
    case Upload:
        if (remoteAccountReady()) {
            uploadStep();
            return; // the upload step turns the indicator off itself
        }
        // Logging in does not continue the upload; the user presses the button again afterwards.
        openOther(openers().openRemoteLogin);
        break;
    case Download:
        if (remoteAccountReady())
            openOther(openers().openPaperDownload);
        else
            openOther(openers().openRemoteLogin);
        break;
    case Exam:
        openOther(openers().openExamLogin);
        break;
    }
    XianShi_JiaZai(false);
}

// Expects the indicator to be on and switches it off on both ways out. A user with maker rights is
// offered the upload if there is any paper at all; for others the query counts only their own, and
// the placeholder and its value are added together so that they match.
void FrmLogin::uploadStep()
{
    const UserInfo& u = app().MyUserInfo;
    const bool everyPaper = hasMakerRights(u);
    QString sql = QStringLiteral("Select 编号 From 试卷库 ");
    QVariantList values;
    if (!everyPaper) {
        sql += QStringLiteral(" where ( 用户号 = ? ) ");
        values << u.用户号;
    }
    if (JiLuShu(sql, values) > 0) {
        openOther(openers().openPaperUpload);
        XianShi_JiaZai(false);
        return;
    }
    XianShi_JiaZai(false);
    msgBox(QStringLiteral("本地[试卷库]中没有你可上传的试卷，请进行其它操作！\r\n\r\n"
                          "请尝试执行{编辑试卷}--[把单机试题全归属给注册用户]命令！"));
}

void FrmLogin::onReservedLabel(ReservedLabel label)
{
    const UserInfo& u = app().MyUserInfo;
    // This label has a right of its own and is settled before the maker test, which applies to the
    // other four. Without the right a click does nothing and shows no message.
    if (label == ReservedLabel::JingSai) {
        if (mayOpenDbConsole(u))
            openOther(openers().openDbConsole);
        return;
    }
    if (!isMakerAccount(u.用户号))
        return;
    switch (label) {
    case ReservedLabel::User:
        openOther(openers().openFormatTool);
        break;
    case ReservedLabel::UserId:
        openOther(openers().openRemoteLogin);
        break;
    case ReservedLabel::Level:
        openOther(openers().openSync);
        break;
    case ReservedLabel::LevelValue:
        openOther(openers().openHelpWindow);
        break;
    // Already handled above; the case is here so that the switch names each value of the enum.
    case ReservedLabel::JingSai:
        break;
    }
}

} // namespace vx
