/*
 * Shows the local and remote versions of the program and of the base database, and updates the
 * local database on request. The constructor builds all controls first; load() then fills them
 * from app() and lets versionVerdict() decide which buttons are enabled. onUpdate() checks the
 * connection, asks the user, runs two synchronising steps and refreshes the window from the
 * settings read anew. Extra buttons for connection tests, upload and reset are created hidden, and
 * load() shows them only when mayUseDeveloperButtons() agrees.
 */
#include "remote/FrmFar.h"

#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/MekSqlKu.h"
#include "core/WebAddress.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"
#include "remote/MekTongBu.h"
#include "remote/VersionVerdict.h"

#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

// Shared by the upload and reset handlers, which both check the right again on the click.
const QString kNeedsRight = QStringLiteral("需要特殊权限！");

// Three decimals hide the rounding of a float: 4.1f widens to about 4.0999999 and shows as 4.100.
QString versionText(float v) { return QString::number(static_cast<double>(v), 'f', 3); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 300)
{
    return ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(left, top, width, height);
}

// The wrapped verdict texts share one left edge, width and height (660 twips), so only the top
// differs between callers.
QLabel* verdictLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    QLabel* l = label(parent, name, text, 240, top, 7920, 660);
    l->setWordWrap(true);
    l->setFont(ui::songTi(9));
    ui::setForeColour(l, 0x00C00000);
    return l;
}

// The step's name goes into the brackets: 同步版本参数 gives 进行【同步版本参数】过程中出现错误？ and then the advice to
// try later.
QString failedStep(const QString& step)
{
    return QStringLiteral("进行【%1】过程中出现错误？\r\n\r\n-- 请过会儿再进行该项操作？").arg(step);
}

} // namespace

FrmFar::FrmFar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmFar"));
    setWindowTitle(QStringLiteral("远程连接服务器  ---  更新本地程序软件及基础参数数据库"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 8400, 6420).size());
    // load() writes through the control pointers and walks m_developer, so buildControls() must
    // have run before it.
    buildControls();
    load();
}

void FrmFar::buildControls()
{
    QLabel* heading = label(this, "LabBiaoTi", QStringLiteral("主程序及基础数据库 远程更新"), 240, 120, 7920, 480);
    heading->setFont(ui::songTi(15.75, true));
    ui::setForeColour(heading, 0x00800000);
    heading->setAlignment(Qt::AlignCenter);

    // Placeholder for the four version labels; load() overwrites it before the constructor
    // returns.
    const QString zero = QStringLiteral("000");
    label(this, "Label1", QStringLiteral("本地程序代码版本："), 240, 780, 2460);
    m_labPrgVer = label(this, "LabPrgVer", zero, 2700, 780, 1200);
    label(this, "Label2", QStringLiteral("远程最新程序版本："), 4200, 780, 2460);
    m_labFarPrgVer = label(this, "LabFarPrgVer", zero, 6660, 780, 1200);
    label(this, "Label3", QStringLiteral("本地基础数据库版本："), 240, 1200, 2460);
    m_labSqlVer = label(this, "LabSqlVer", zero, 2700, 1200, 1200);
    label(this, "Label4", QStringLiteral("远程基础数据库版本："), 4200, 1200, 2460);
    m_labFarSqlVer = label(this, "LabFarSqlVer", zero, 6660, 1200, 1200);

    m_labelRead1 = verdictLabel(this, "LabelRead1", newerProgramText(), 1620);
    m_butKafo = ui::make<QPushButton>(this, QStringLiteral("dcButWwwKafo"))
                    .text(QStringLiteral("访问官网 - 下载新软件"))
                    .twips(240, 2340, 3840, 480);
    m_butBaiDu = ui::make<QPushButton>(this, QStringLiteral("dcButWwwBaiDu"))
                     .text(QStringLiteral("去百度 - 搜索最新软件"))
                     .twips(4320, 2340, 3840, 480);
    m_labelRead2 = verdictLabel(this, "LabelRead2", QStringLiteral("安装最新程序软件包后，再升级本地的基础数据库。"), 2940);
    m_butUpdate = ui::make<QPushButton>(this, QStringLiteral("dcButUpdate"))
                      .text(QStringLiteral("升级 本地基础数据库"))
                      .twips(240, 3660, 7920, 540)
                      .font(ui::songTi(12, true));
    m_labelRead3 = ui::make<ClickLabel>(this, QStringLiteral("LabelRead3"))
                       .twips(240, 4320, 7920, 600)
                       .font(ui::songTi(9))
                       .fore(0x00C00000)
                       .cursor(Qt::PointingHandCursor);
    m_labelRead3->setWordWrap(true);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // open a web page or start the update.
    for (QPushButton* b : {m_butKafo, m_butBaiDu, m_butUpdate})
        b->setAutoDefault(false);

    // These lambdas read the address at the click, not now, so they follow a settings row that
    // onUpdate() has read anew.
    connect(m_butKafo, &QPushButton::clicked, this, [] { DaKai_WangZhi(app().BanBenInfo.升级地址); });
    connect(m_butBaiDu, &QPushButton::clicked, this, [] { DaKai_WangZhi(programSearchAddress()); });
    connect(m_labelRead3, &ClickLabel::clicked, this, [] { DaKai_WangZhi(app().BanBenInfo.链接域名); });
    connect(m_butUpdate, &QPushButton::clicked, this, &FrmFar::onUpdate);
    buildDeveloperButtons();
}

void FrmFar::buildDeveloperButtons()
{
    AppState& s = app();
    // The table holds the addresses of the strings in app(), not their text, so each test uses the
    // string as it stands at the click, for example after deriveRemoteStrings() has run.
    const struct {
        const char* name;
        const char* caption;
        QString* connection;
    } tests[] = {
        {"dcButTest0", "测试Cnn0", &s.CnnSql1},
        {"dcButTest1", "测试Cnn1", &s.CnnSql2},
        {"dcButTest2", "测试Cnn2", &s.CnnMoRen1},
        {"dcButTest3", "测试Cnn3", &s.CnnMoRen2},
    };
    int left = 240;
    for (const auto& t : tests) {
        QPushButton* b = ui::make<QPushButton>(this, QString::fromUtf8(t.name))
                             .text(QString::fromUtf8(t.caption))
                             .twips(left, 5040, 1900, 420)
                             .hidden();
        // Copied out of the table because the lambda outlives it; the pointer itself stays good as
        // long as the AppState object does.
        QString* connection = t.connection;
        connect(b, &QPushButton::clicked, this, [this, connection] { testConnection(*connection); });
        m_developer << b;
        // The lefts become 240, 2246, 4252 and 6258: buttons of 1900 twips with gaps of 106. The
        // row below uses the first three of these columns.
        left += 2006;
    }
    QPushButton* current =
        ui::make<QPushButton>(this, QStringLiteral("dcButTest4")).text(QStringLiteral("当前连接")).twips(240, 5580, 1900, 420).hidden();
    // Shows only what connectionLead() returns, in place of the remark that load() put into this
    // label; a click on the label still opens the same link.
    connect(current, &QPushButton::clicked, this,
            [this] { m_labelRead3->setText(QStringLiteral("前导字串为：") + connectionLead(app().CnnSql)); });
    QPushButton* upload =
        ui::make<QPushButton>(this, QStringLiteral("dcButTest6")).text(QStringLiteral("上传四参")).twips(2246, 5580, 1900, 420).hidden();
    connect(upload, &QPushButton::clicked, this, &FrmFar::onUploadSettings);
    QPushButton* reset = ui::make<QPushButton>(this, QStringLiteral("dcBut初始化版本表"))
                             .text(QStringLiteral("发布软件前 -- 初始化版本表"))
                             .twips(4252, 5580, 3908, 420)
                             .hidden();
    connect(reset, &QPushButton::clicked, this, &FrmFar::onResetSettings);
    m_developer << current << upload << reset;
    for (QPushButton* b : std::as_const(m_developer))
        b->setAutoDefault(false);
}

// Makes no remote call of its own: the remote versions are those already held in app() when the
// window is built.
void FrmFar::load()
{
    const AppState& s = app();
    // Program local and remote, then database local and remote, the order in which
    // versionVerdict() is given them. All four are floats, so the compiler would not notice a
    // swap.
    const float p = s.BenDiVerUx4, rp = s.YuanChengVerUx4, d = s.BanBenInfo.新版号, rd = s.YuanChengVerSql;
    m_labPrgVer->setText(versionText(p));
    m_labFarPrgVer->setText(versionText(rp));
    m_labSqlVer->setText(versionText(d));
    m_labFarSqlVer->setText(versionText(rd));
    m_labelRead3->setText(s.BanBenInfo.备注);
    const VersionVerdict v = versionVerdict(p, rp, d, rd);
    m_butKafo->setEnabled(v.kafoEnabled);
    m_butBaiDu->setEnabled(v.baiduEnabled);
    m_labelRead1->setText(v.read1);
    m_butUpdate->setEnabled(v.updateEnabled);
    m_labelRead2->setText(v.read2);
    // The right is looked at once here for visibility, and the buttons are not hidden again later;
    // upload and reset therefore check it themselves.
    if (mayUseDeveloperButtons(s.MyUserInfo))
        for (QPushButton* b : std::as_const(m_developer))
            b->setVisible(true);
    setCursor(Qt::ArrowCursor);
}

// Each step runs only if the one before it succeeded. Both connection checks come before the
// question, so the user is not asked to agree to an update that cannot start.
void FrmFar::onUpdate()
{
    // Lives until the function returns, so it also spans the question and the message boxes.
    WindowBusyPointer busy(this);
    if (!IsNetConnected()) {
        msgBox(QStringLiteral("请检查网络连接是否正常？等网络恢复正常后再操作！"));
        return;
    }
    if (!LianJieYcSql()) {
        // The text comes from a shared string in app(), so it is read directly after the failed
        // call, before other calls can replace it.
        msgBox(app().CuoWuXinXi);
        return;
    }
    if (!msgYesNo(QStringLiteral(" 是否要连接远程服务器，来同步本地的基础参数数据库？\r\n\r\n"
                                 " 参数同步后，如本地试卷运行出错，需删除此试卷后重新下载。\r\n\r\n"
                                 " 这需花费几分钟时间，请耐心等待，期间不要操作或中断程序！"),
                  QStringLiteral("同步公用参数？")))
        return;
    if (!TongBu_WuGeLieBiao()) {
        msgBox(failedStep(QStringLiteral("同步五个列表参数")));
        return;
    }
    // The settings row, which carries the version number, comes after the lists: a failure in the
    // lists returns before this step is tried.
    if (!XiaZai_BanBen()) {
        msgBox(failedStep(QStringLiteral("同步版本参数")));
        return;
    }
    msgBox(QStringLiteral("已顺利完成【同步公用参数】任务！（包括五个列表及版本表数据）\r\n\r\n"
                          "如本地某试卷运行出错，需删除此试卷后，重新下载此试卷。"),
           QStringLiteral("提示："));
    // If the row cannot be read, the version label and the button keep their earlier state and the
    // remote strings are not derived again.
    if (!DuQuBanBenBiao())
        return;
    // The new settings row names the servers for the rest of the run.
    deriveRemoteStrings();
    const float d = app().BanBenInfo.新版号;
    m_labSqlVer->setText(versionText(d));
    // Compares the raw floats, not the three-decimal texts. With 5.12 on both sides the button
    // goes off; with 5.13 on the server and 5.12 here it stays as it was.
    if (!(app().YuanChengVerSql > d)) {
        m_butUpdate->setEnabled(false);
        m_labelRead2->setText(QStringLiteral("OK OK OK !"));
    }
}

void FrmFar::testConnection(const QString& connectionString)
{
    WindowBusyPointer busy(this);
    const bool answered = CeShiYcSql(connectionString);
    // The lead of the string comes first so that the answer shows which of the four connections
    // was tested.
    msgBox(connectionLead(connectionString) + QStringLiteral("\r\n\r\n")
           + (answered ? QStringLiteral("OK OK OK OK") : QStringLiteral("Error  Error")));
}

void FrmFar::onUploadSettings()
{
    if (!mayUseDeveloperButtons(app().MyUserInfo)) {
        msgBox(kNeedsRight);
        return;
    }
    if (!msgYesNo(QStringLiteral("是否将本地版本表的几个主要参数，上传同步到服务器？"),
                  QStringLiteral("程序员：上传版本表的主要信息？")))
        return;
    // Created after the question, so the busy pointer covers the upload and its result message but
    // not the user's decision.
    WindowBusyPointer busy(this);
    const bool done = ShangChuan_BanBen();
    msgBox(QStringLiteral("上传版本表的四个主要信息： ") + (done ? QStringLiteral("True") : QStringLiteral("False")));
}

// Needs the same right as the upload but asks for no confirmation: the click itself starts the
// reset.
void FrmFar::onResetSettings()
{
    if (!mayUseDeveloperButtons(app().MyUserInfo)) {
        msgBox(kNeedsRight);
        return;
    }
    // A reset that did not reach the row is not reported as done.
    msgBox(ChuShiHuaBanBenBiao() ? QStringLiteral("已经初始化！") : QStringLiteral("初始化版本表失败！"));
}

} // namespace vx
