// The remote login window where no server answers or none is asked.
#include "core/MekUser.h"
#include "remote/LoginWindowFixture.h"
#include "support/LogCapture.h"

#include <QTest>

using namespace vx;

namespace {

struct LoginWindowOfflineTest : test::LoginWindowTest {
    void SetUp() override
    {
        LoginWindowTest::SetUp();
        app().CnnSql = test::unreachableString();
        app().MyUserInfo.用户号 = kStandaloneUser;
    }
};

} // namespace

TEST_F(LoginWindowOfflineTest, StandaloneUserGetsEmptyBoxesAndNoServerIsAsked)
{
    app().BanBenInfo.备注 = QStringLiteral("公告");
    test::LogCapture db("vx.db");
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("远程用户登录"));
    EXPECT_TRUE(user()->isEnabled());
    EXPECT_EQ(user()->text(), QString());
    EXPECT_EQ(password()->text(), QString());
    EXPECT_EQ(user()->maxLength(), 8);
    EXPECT_EQ(password()->maxLength(), 12);
    EXPECT_EQ(password()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(shown("Lab用户"), QStringLiteral("注册用户名"));
    EXPECT_EQ(shown("LabXinYu"), QStringLiteral("0"));
    EXPECT_EQ(shown("LabJiFen"), QStringLiteral("0"));
    EXPECT_EQ(shown("LabUbi"), QStringLiteral("0"));
    EXPECT_EQ(shown("LabelRead"), QStringLiteral("公告"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(db.lines.isEmpty());
}

TEST_F(LoginWindowOfflineTest, AnAccountWithoutItsPasswordInMemoryIsNotTried)
{
    // A server account loaded from the local row at start-up: the row keeps no password.
    app().MyUserInfo.用户号 = QStringLiteral("abc");
    app().MyUserInfo.密码.clear();
    test::LogCapture db("vx.db");
    open();
    EXPECT_FALSE(user()->isEnabled());
    EXPECT_EQ(user()->text(), QStringLiteral("abc"));
    EXPECT_EQ(password()->text(), QString());
    EXPECT_TRUE(password()->isEnabled());
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(db.lines.isEmpty()) << "no server was asked";
}

TEST_F(LoginWindowOfflineTest, EmptyIdOrPasswordIsRefusedBeforeTheServer)
{
    open();
    const struct {
        QString id, pw, message;
    } cases[] = {
        {QString(), QStringLiteral("pw"), QStringLiteral("用户名不能为空！")},
        {QStringLiteral("   "), QStringLiteral("pw"), QStringLiteral("用户名不能为空！")},
        {QStringLiteral("abc"), QString(), QStringLiteral("密码不能为空！")},
        {QStringLiteral(" abc "), QStringLiteral("    "), QStringLiteral("密码不能为空！")},
    };
    for (const auto& c : cases) {
        notes.clear();
        type(c.id, c.pw);
        button()->click();
        EXPECT_EQ(notes.texts(), QStringList{c.message}) << c.id.toStdString();
        EXPECT_TRUE(button()->isEnabled());
        EXPECT_FALSE(app().YuanChengDengLu);
    }
    EXPECT_EQ(user()->text(), QStringLiteral("abc")) << "the boxes keep the trimmed texts";
    EXPECT_EQ(password()->text(), QString());
}

TEST_F(LoginWindowOfflineTest, ServerDownShowsTheFailureTextAndDisablesTheButton)
{
    ResetYcSqlInfo();
    test::LogCapture db("vx.db");
    open();
    type(QStringLiteral("abc"), QStringLiteral("Secret-9"));
    button()->click();
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_FALSE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.用户号, kStandaloneUser);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(db.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Secret-9")));
}

TEST_F(LoginWindowOfflineTest, EscLeavesWithoutAChange)
{
    open();
    w->show();
    type(QStringLiteral("abc"), QStringLiteral("pw"));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.用户号, kStandaloneUser);
    EXPECT_TRUE(notes.messages.isEmpty());
}
