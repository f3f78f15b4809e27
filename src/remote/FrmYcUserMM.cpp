/*
 * Runs the password change of a server account as one pass behind a single button. The constructor
 * builds the boxes first, then opens or locks the ID box and the button by the current user's name
 * and level. A click tidies the boxes, tests them in turn, connects, sends the change and turns
 * its result code into a message. The first test that fails ends the pass, so bad input is stopped
 * before the server is contacted.
 */
#include "remote/FrmYcUserMM.h"

#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "core/Rights.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx {

namespace {

void label(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    // The 45 twips centre a label 300 high beside a box 390 high with the same top: (390 - 300) /
    // 2 = 45, so top 1200 puts the label at 1245.
    ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(left, top + 45, width, 300);
}

QLineEdit* passwordBox(QWidget* parent, const char* name, int top)
{
    QLineEdit* e = ui::make<QLineEdit>(parent, QString::fromUtf8(name)).twips(1560, top, 2400, 390);
    e->setEchoMode(QLineEdit::Password);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

} // namespace

FrmYcUserMM::FrmYcUserMM(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmYcUserMM"));
    setWindowTitle(QStringLiteral("修改远程用户的登陆密码："));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 6375, 3900).size());
    buildControls();

    // "Zol" and "Mek" at level 8 or more may change any account's password.
    const UserInfo& me = app().MyUserInfo;
    // Both parts must hold: a maker name below the level gets the same locked ID box and disabled
    // button as any other user.
    const bool maker = isMakerAccount(me.用户号) && me.信誉度 >= kMakerRightsLevel;
    m_textUser->setEnabled(maker);
    m_textUser->setReadOnly(!maker);
    m_cmdXiuGaiMM->setEnabled(maker);
    m_textUser->setText(me.用户号);
}

void FrmYcUserMM::buildControls()
{
    QLabel* top = ui::make<QLabel>(this, QStringLiteral("LabTop"))
                      .text(QStringLiteral("修 改 登 陆 密 码"))
                      .twips(240, 120, 5895, 450)
                      .font(ui::songTi(15.75, true))
                      .fore(0x00800000);
    top->setAlignment(Qt::AlignCenter);
    label(this, "Label1", QStringLiteral("用户号"), 480, 720, 1000);
    m_textUser = ui::make<QLineEdit>(this, QStringLiteral("TextUser")).twips(1560, 720, 2400, 390);
    label(this, "Label2", QStringLiteral("旧密码"), 480, 1200, 1000);
    m_textMiMa = passwordBox(this, "TextMiMa", 1200);
    label(this, "Label3", QStringLiteral("新密码"), 480, 1680, 1000);
    m_textNew1 = passwordBox(this, "TextNew1", 1680);
    label(this, "Label5", QStringLiteral("5 - 12 位字符"), 4080, 1680, 1900);
    label(this, "Label4", QStringLiteral("新密码"), 480, 2160, 1000);
    m_textNew2 = passwordBox(this, "TextNew2", 2160);
    label(this, "Label6", QStringLiteral("5 - 12 位字符"), 4080, 2160, 1900);
    m_cmdXiuGaiMM = ui::make<QPushButton>(this, QStringLiteral("CmdXiuGaiMM"))
                        .text(QStringLiteral("修 改 我 的 密 码"))
                        .twips(480, 2820, 5415, 540)
                        .font(ui::songTi(12, true));
    connect(m_cmdXiuGaiMM, &QPushButton::clicked, this, &FrmYcUserMM::onChange);
}

void FrmYcUserMM::onChange()
{
    WindowBusyPointer busy(this);
    const QString id = trimBlanks(m_textUser->text());
    m_textUser->setText(id);
    // The length is taken after trimming and the box shows the trimmed ID, so what is tested,
    // shown and sent is the same text.
    if (id.size() > 8 || id.size() < 3) {
        msgBox(QStringLiteral("要求用户名由3-8位汉字、数字或字母组成，请重新输入。"));
        return;
    }
    const QString old = trimBlanks(m_textMiMa->text());
    m_textMiMa->setText(old);
    if (old.size() > 20 || old.size() < 5) {
        msgBox(QStringLiteral("必须输入原始密码！要求密码由5-20位字符组成，严格区分大小写。"));
        return;
    }
    const QString new1 = GuoLvStr(m_textNew1->text());
    const QString new2 = GuoLvStr(m_textNew2->text());
    m_textNew1->setText(new1);
    m_textNew2->setText(new2);
    // Two empty boxes count as equal and pass here; the length test below stops them, since 0 is
    // less than 5.
    if (new1 != new2) {
        msgBox(QStringLiteral("两次输入的新密码不同，请重新输入密码！"));
        return;
    }
    if (new1.size() > 12 || new1.size() < 5) {
        msgBox(QStringLiteral("必须输入新密码！要求新密码由5-12位汉字、数字或字母组成，严格区分大小写。"));
        return;
    }
    // A count of 5 to 12 characters does not settle whether the server can take the password, so
    // this is a second test, still ahead of the connection.
    if (!fitsServerPassword(new1)) {
        msgBox(serverPasswordTooLongText());
        return;
    }
    if (!LianJieYcSql()) {
        msgBox(app().CuoWuXinXi);
        return;
    }
    LoginWait wait;
    // Only 2 means the password was changed. The wait details matter for result 1 alone, where
    // they go into the refusal text; a result outside 0 to 2 shows the message left in the
    // application state.
    switch (XiuGaiYcUserMM(id, old, new1, &wait)) {
    case 0:
        msgBox(QStringLiteral("出错了！远程用户不存在了，你输入了错误的用户名！"));
        break;
    case 1:
        msgBox(oldPasswordRefusedText(wait));
        break;
    case 2:
        XiuGai_MiMa(id, new1); // the server holds the new password whatever the local row does
        msgBox(QStringLiteral("远程用户已经存在，您成功修改了用户的远程登陆密码。"));
        break;
    default:
        msgBox(app().CuoWuXinXi);
        break;
    }
}

} // namespace vx
