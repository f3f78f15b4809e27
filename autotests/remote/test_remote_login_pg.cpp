// The remote login window against the test server.
#include "core/MekUser.h"
#include "core/MekYcUser.h"
#include "remote/LoginWindowFixture.h"

using namespace vx;

namespace {

struct LoginWindowPgTest : test::LoginWindowTest {
    void SetUp() override
    {
        LoginWindowTest::SetUp();
        app().MyUserInfo.用户号 = kStandaloneUser;
        id = accounts.add(QStringLiteral("Secret-9"), 9);
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 12.5, 积分数 = 40, 位关联 = '单位乙' WHERE 用户号 = ?"), {id}));
    }
    QVariant localColumn(const char* column) const
    {
        return local.scalar(QStringLiteral("Select %1 From 用户表 Where 用户号 = ?").arg(QString::fromUtf8(column)), {id});
    }
    QString id;
};

} // namespace

TEST_F(LoginWindowPgTest, LoginWithBlanksAroundMakesTheServerAccountCurrent)
{
    // An ID of 5 characters leaves room for blanks in the box of 8.
    const QString longId = id;
    id = test::freshId(QStringLiteral("s"), 5);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 用户号 = ? WHERE 用户号 = ?"), {id, longId}));
    struct Rename {
        QString from, to;
        ~Rename() { test::serverExec(QStringLiteral("UPDATE 用户表 SET 用户号 = ? WHERE 用户号 = ?"), {to, from}); }
    } back{id, longId};
    open();
    type(QStringLiteral("  ") + id + QStringLiteral(" "), QStringLiteral(" Secret-9  "));
    button()->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(user()->text(), id);
    EXPECT_EQ(password()->text(), QStringLiteral("Secret-9"));
    EXPECT_EQ(shown("LabXinYu"), QStringLiteral("9"));
    EXPECT_EQ(shown("LabJiFen"), QStringLiteral("41")); // this login's point
    EXPECT_EQ(shown("LabUbi"), QStringLiteral("12.5"));
    EXPECT_TRUE(app().YuanChengDengLu);
    const UserInfo& me = app().MyUserInfo;
    EXPECT_EQ(me.用户号, id);
    EXPECT_EQ(me.信誉度, 9) << "the server level survives the reload";
    EXPECT_EQ(me.位关联, QStringLiteral("单位乙"));
    EXPECT_EQ(test::sessionAccount(remoteSession()), id) << "the login's session is this run's";
    EXPECT_EQ(me.密码, QString()) << "the typed password is not kept";
    EXPECT_EQ(localColumn("信誉度").toInt(), 9);
    EXPECT_EQ(localColumn("密码").toString(), QString()) << "the local row keeps no server password";
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(LoginWindowPgTest, RefusedLoginsDisableTheButtonForThisOpening)
{
    ASSERT_TRUE(test::forgetLoginAttempts()); // no account here waits after earlier tests' tries
    const QString cases[][2] = {
        {id, QStringLiteral("Secret-8")},
        {id, QStringLiteral("secret-9")},
        {QStringLiteral("nobody!"), QStringLiteral("Secret-9")},
        {id.toUpper(), QStringLiteral("Secret-9")},
        {QStringLiteral("' OR 1=1"), QStringLiteral("' OR '1'='1")},
    };
    for (const auto& c : cases) {
        notes.clear();
        open();
        type(c[0], c[1]);
        button()->click();
        EXPECT_EQ(notes.texts(), QStringList{test::kLoginRefused}) << c[0].toStdString();
        EXPECT_FALSE(button()->isEnabled());
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_FALSE(app().YuanChengDengLu);
        EXPECT_EQ(app().MyUserInfo.用户号, kStandaloneUser);
        EXPECT_FALSE(localColumn("用户号").isValid());
    }
}

// Once the account must wait, the wait is all it is told, whatever was typed: the
// right password is refused by the wait as well, so nothing may cast doubt on it.
TEST_F(LoginWindowPgTest, AnAccountThatMustWaitIsToldOnlyTheWait)
{
    const struct {
        const char* what;
        int earlierFailures;
        QString password, told;
    } cases[] = {
        {"the right password while it waits", 5, QStringLiteral("Secret-9"), test::kLoginWait15},
        {"a wrong password while it waits", 5, QStringLiteral("Secret-8"), test::kLoginWait15},
        {"the wrong password that starts the wait", 4, QStringLiteral("Secret-8"), test::kLoginWait15},
        {"a wrong password without a wait", 3, QStringLiteral("Secret-8"), test::kLoginRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test::forgetLoginAttempts());
        for (int i = 0; i < c.earlierFailures; ++i)
            EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Wrong-%1").arg(i)), 0);
        notes.clear();
        open();
        type(id, c.password);
        button()->click();
        EXPECT_EQ(notes.texts(), QStringList{c.told});
        EXPECT_FALSE(button()->isEnabled());
        EXPECT_FALSE(app().YuanChengDengLu);
    }
    ASSERT_TRUE(test::forgetLoginAttempts());
}

TEST_F(LoginWindowPgTest, LoggedInAccountSeesItsServerRowWithoutASwitch)
{
    loggedIn(id, 9);
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_FALSE(user()->isEnabled());
    EXPECT_EQ(user()->text(), id);
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_EQ(shown("LabXinYu"), QStringLiteral("9"));
    EXPECT_EQ(shown("LabJiFen"), QStringLiteral("40")) << "read, not a new login";
    EXPECT_EQ(shown("LabUbi"), QStringLiteral("12.5"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1")) << "nothing was switched";
    EXPECT_FALSE(localColumn("用户号").isValid());
}

TEST_F(LoginWindowPgTest, AccountNotLoggedInIsNeverTriedOnOpening)
{
    // Even a password left in memory is not tried: the window asks for it.
    app().MyUserInfo.用户号 = id;
    app().MyUserInfo.密码 = QStringLiteral("Secret-9");
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(remoteSession().isEmpty());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 积分数 FROM 用户表 WHERE 用户号 = ?"), {id}).toInt(), 40);
}

TEST_F(LoginWindowPgTest, AccountWithoutAPasswordInMemoryLogsInWithTheTypedOne)
{
    const QString other = accounts.add(QStringLiteral("Other-1"), 7);
    app().MyUserInfo.用户号 = other;
    app().MyUserInfo.密码.clear();
    app().MyUserInfo.信誉度 = 6;
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    password()->setText(QStringLiteral("Other-1"));
    button()->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.用户号, other);
    EXPECT_EQ(app().MyUserInfo.信誉度, 7);
}
