/*
 * Logs a server account in and makes it the current user, showing its level, points and coins on
 * the way. The constructor builds the controls and then fills them from the application state,
 * which decides whether the ID can be typed and whether a server row is read at once. A login
 * click tidies and tests the two boxes, tries the account, switches the current user and closes
 * the window, in that order. Both the opening read and the login end in the same display step,
 * which takes its values from the shared YcUserInfo.
 */
#include "remote/FrmYcZhuCe.h"

#include "core/AppState.h"
#include "core/MekUser.h"
#include "core/MekYcUser.h"
#include "core/WebAddress.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx {

namespace {

// Points and coins as plain numbers: 12, 7.5.
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    return ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(left, top, width, height);
}

// The height of 480 leaves room for wrapped text. Callers place the notices 540 apart (3225, 3765,
// 4305), which keeps a gap of 60 between them; a taller notice needs a wider step.
QLabel* notice(QWidget* parent, const char* name, const QString& text, int top)
{
    QLabel* l = label(parent, name, text, 600, top, 6855, 480);
    l->setFont(ui::songTi(9));
    l->setWordWrap(true);
    return l;
}

} // namespace

FrmYcZhuCe::FrmYcZhuCe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmYcZhuCe"));
    setWindowTitle(QStringLiteral("远程用户登录"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 8055, 5775).size());
    ui::setWindowColour(this, 0x00F5EBE1);
    // The controls must exist before load(), which writes into them through the member pointers.
    buildControls();
    load();
}

void FrmYcZhuCe::buildControls()
{
    QLabel* title = label(this, "Lab标题", QStringLiteral("欢迎您进行远程用户登录"), 240, 180, 7575, 480);
    title->setFont(ui::songTi(15.75, true));
    ui::setForeColour(title, 0x00800000);
    title->setAlignment(Qt::AlignCenter);

    // The caption stays empty here because load() sets it. The ID box likewise starts disabled,
    // and load() opens it for the standalone user only.
    m_labUser = label(this, "Lab用户", QString(), 600, 945, 1500, 300);
    m_textUser = ui::make<QLineEdit>(this, QStringLiteral("Text用户")).twips(2160, 885, 2520, 390);
    m_textUser->setMaxLength(8);
    m_textUser->setEnabled(false);
    m_labPassword = label(this, "Lab密码", QStringLiteral("注册密码"), 600, 1485, 1500, 300);
    m_textPassword = ui::make<QLineEdit>(this, QStringLiteral("Text密码")).twips(2160, 1425, 2520, 390);
    m_textPassword->setMaxLength(12);
    m_textPassword->setEchoMode(QLineEdit::Password);
    m_textPassword->setAttribute(Qt::WA_InputMethodEnabled, false);

    label(this, "LabTs1", QStringLiteral("信誉:"), 5040, 885, 660, 300);
    m_labLevel = label(this, "LabXinYu", QString(), 5700, 885, 2055, 300);
    label(this, "LabTs2", QStringLiteral("积分:"), 5040, 1245, 660, 300);
    m_labPoints = label(this, "LabJiFen", QString(), 5700, 1245, 2055, 300);
    label(this, "LabTs3", QStringLiteral("U币:"), 5040, 1605, 660, 300);
    m_labCoins = label(this, "LabUbi", QString(), 5700, 1605, 2055, 300);

    m_butLogin = ui::make<QPushButton>(this, QStringLiteral("dcBut注册"))
                     .text(QStringLiteral("远 程 用 户 登 录"))
                     .tip(QStringLiteral("连接到互联网数据库，注册新用户。"))
                     .twips(600, 2100, 6855, 540)
                     .font(ui::songTi(12, true));
    // As the default button it also answers Enter pressed in either box.
    m_butLogin->setDefault(true);

    QLabel* heading = label(this, "Label2", QStringLiteral("郑 重 声 明 ："), 600, 2865, 3000, 300);
    heading->setFont(ui::songTi(10.5, true));
    notice(this, "Lab05", QStringLiteral("1、严禁输入违反法规、攻击他人的信息；管理员有权修编您上传的相关试题。"), 3225);
    notice(this, "Lab06", QStringLiteral("2、您编制试题集时，请勿侵犯他人的版权；如发生侵权相关行为，由上传人负责。"), 3765);
    notice(this, "Label1", QStringLiteral("3、此为学生、技术人员共享的培训平台；企业用户组织考试、培训可联系管理员。"), 4305);

    m_labelRead = ui::make<ClickLabel>(this, QStringLiteral("LabelRead"))
                      .twips(600, 4905, 6855, 600)
                      .font(ui::songTi(9))
                      .fore(0x00C00000)
                      .cursor(Qt::PointingHandCursor);
    m_labelRead->setWordWrap(true);

    connect(m_butLogin, &QPushButton::clicked, this, &FrmYcZhuCe::onLogin);
    // The address is read from the application state at the click, not when the window is built.
    connect(m_labelRead, &ClickLabel::clicked, this, [] { DaKai_WangZhi(app().BanBenInfo.链接域名); });
}

// Puts every control into its starting state before looking at the current user, so the zeros stay
// on display when no server row is read.
void FrmYcZhuCe::load()
{
    WindowBusyPointer busy(this);
    m_labLevel->setText(QStringLiteral("0"));
    m_labPoints->setText(QStringLiteral("0"));
    m_labCoins->setText(QStringLiteral("0"));
    m_labelRead->setText(app().BanBenInfo.备注);
    m_labUser->setText(QStringLiteral("注册用户名"));
    m_labPassword->setVisible(true);
    m_textPassword->setVisible(true);
    m_butLogin->setEnabled(true);

    const UserInfo& me = app().MyUserInfo;
    // The standalone user may type any ID, so both boxes start empty and the server is not asked
    // for a row.
    if (me.用户号 == kStandaloneUser) {
        m_textUser->setEnabled(true);
        m_textUser->clear();
        m_textPassword->clear();
        return;
    }
    // Only the current account can log in here, with its password typed again (neither
    // the local row nor this run keeps it). A logged-in account sees its server row at
    // once, read without a new login.
    m_textUser->setEnabled(false);
    m_textUser->setText(me.用户号);
    m_textPassword->clear();
    if (app().YuanChengDengLu)
        showServerRow();
}

// Reads the account from the boxes, so onLogin must have trimmed and tested them first. A positive
// result is a login, 0 a refusal explained from the wait details, and a negative one a failure
// whose text is in the application state. The last two both disable the button.
bool FrmYcZhuCe::tryAccount()
{
    LoginWait wait;
    const int result = YcUserDengLu(m_textUser->text(), m_textPassword->text(), &wait);
    if (result <= 0) {
        msgBox(result < 0 ? app().CuoWuXinXi : loginRefusedText(wait));
        m_butLogin->setEnabled(false);
        return false;
    }
    showAccount();
    return true;
}

// A failed read is silent: the zeros set by load() stay, and the button remains enabled for a
// login by password.
void FrmYcZhuCe::showServerRow()
{
    if (DuQuYcUser(app().MyUserInfo.用户号))
        showAccount();
}

void FrmYcZhuCe::showAccount()
{
    const RemoteUserInfo& server = app().YcUserInfo;
    // The box takes the ID as the server row holds it, replacing what was typed.
    m_textUser->setText(server.用户号);
    m_labLevel->setText(QString::number(server.信誉度));
    m_labPoints->setText(plainNumber(server.积分数));
    m_labCoins->setText(plainNumber(server.虚拟金));
    m_butLogin->setEnabled(true);
}

void FrmYcZhuCe::onLogin()
{
    // Declared outside the inner block so that the result outlives the busy pointer, which ends
    // with that block, before the window is accepted.
    bool loggedIn = false;
    {
        WindowBusyPointer busy(this);
        m_textUser->setText(trimBlanks(m_textUser->text()));
        m_textPassword->setText(trimBlanks(m_textPassword->text()));
        // An empty box returns before any login attempt, so it does not cost the user the button
        // as a failed try does.
        if (m_textUser->text().isEmpty()) {
            msgBox(QStringLiteral("用户名不能为空！"));
            return;
        }
        if (m_textPassword->text().isEmpty()) {
            msgBox(QStringLiteral("密码不能为空！"));
            return;
        }
        loggedIn = tryAccount();
        // The switch comes only after a successful try and before accept(), so whoever opened the
        // window finds the new current user in place when it closes.
        if (loggedIn)
            QieHuanYcUser();
    }
    if (loggedIn)
        accept();
}

} // namespace vx
