// The password window against the test server, constructed as a test does (no window
// opens it).
#include "core/MekYcUser.h"
#include "remote/FrmYcUserMM.h"
#include "remote/RemoteFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace vx;

namespace {

// Drives the window in which a password is changed on the server, by filling its four boxes,
// clicking its button and comparing the notes it shows. The fixture prepares the two maker
// accounts and one ordinary account, and each test logs a user in before it opens the window,
// because the window takes its ID and its enabled state from that user. The session can still be
// exchanged afterwards, as it counts at the click. Logins and queries then show whether the stored
// password really changed.
const QString kChanged = QStringLiteral("远程用户已经存在，您成功修改了用户的远程登陆密码。");

struct PasswordWindowTest : test::RemoteTest {
    void SetUp() override
    {
        // The base has to be set up first. A failed assertion here keeps the test body from
        // running, so the tests may take for granted that the makers and the other account exist.
        RemoteTest::SetUp();
        ASSERT_TRUE(makers.ok());
        other = accounts.add(QStringLiteral("Other-pw"), 3);
        ASSERT_FALSE(other.isEmpty());
    }
    // The old window is destroyed once the new one is built, so a pointer taken from box() or
    // button() must not be kept across a call.
    void open() { w = std::make_unique<FrmYcUserMM>(); }
    // The lookup needs both the object name and the widget type to match. Otherwise findChild
    // returns null, and the callers use the result without asking.
    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QPushButton* button() const { return w->findChild<QPushButton*>(QStringLiteral("CmdXiuGaiMM")); }
    void type(const QString& id, const QString& old, const QString& new1, const QString& new2)
    {
        box("TextUser")->setText(id);
        box("TextMiMa")->setText(old);
        box("TextNew1")->setText(new1);
        box("TextNew2")->setText(new2);
    }
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QString other;
    // Declared last and therefore destroyed first, while the accounts the window worked with are
    // still there.
    std::unique_ptr<FrmYcUserMM> w;
};

} // namespace

TEST_F(PasswordWindowTest, OnlyZolAndMekAtLevelEightOrMoreMayChange)
{
    // Both conditions have to hold, and the ID is compared with its case: zol at level 9 is
    // refused just as Zol at level 7 is.
    const struct {
        const char* id;
        int level;
        bool allowed;
    } cases[] = {{"Zol", 8, true}, {"Mek", 9, true}, {"Zol", 7, false}, {"zol", 9, false}, {"Gly", 9, false}};
    for (const auto& c : cases) {
        loggedIn(QString::fromUtf8(c.id), c.level);
        open();
        EXPECT_EQ(box("TextUser")->text(), QString::fromUtf8(c.id));
        EXPECT_EQ(box("TextUser")->isEnabled(), c.allowed) << c.id << c.level;
        EXPECT_EQ(box("TextUser")->isReadOnly(), !c.allowed) << c.id << c.level;
        EXPECT_EQ(button()->isEnabled(), c.allowed) << c.id << c.level;
        EXPECT_TRUE(box("TextMiMa")->text().isEmpty());
        EXPECT_EQ(box("TextNew1")->echoMode(), QLineEdit::Password);
    }
}

TEST_F(PasswordWindowTest, LengthAndMatchChecksInOrderSendNothing)
{
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    const QString badId = QStringLiteral("要求用户名由3-8位汉字、数字或字母组成，请重新输入。");
    const QString badOld = QStringLiteral("必须输入原始密码！要求密码由5-20位字符组成，严格区分大小写。");
    const QString differ = QStringLiteral("两次输入的新密码不同，请重新输入密码！");
    const QString badNew = QStringLiteral("必须输入新密码！要求新密码由5-12位汉字、数字或字母组成，严格区分大小写。");
    // Rows differ in what is wrong first. The ID is measured without its outer blanks, so " ab "
    // counts 2. The new passwords are cleaned before they are compared and measured: "a b'c d"
    // becomes "abcd", which equals the second box and fails only for its 4 characters. The last
    // row breaks the old password rule and the match as well, and hears of the old password alone.
    const struct {
        const char* id;
        const char* old;
        const char* new1;
        const char* new2;
        QString message;
    } cases[] = {
        {" ab ", "12345", "abcde", "abcde", badId},
        {"abcdefghi", "12345", "abcde", "abcde", badId},
        {" abc ", "1234", "abcde", "abcde", badOld},
        {"abcdefgh", "123456789012345678901", "abcde", "abcde", badOld},
        {"abc", "12345", "abcdef", "abcdeF", differ},
        {"abc", "12345", "abcd", "abcd", badNew},
        {"abc", "12345", "a b'c d", "abcd", badNew},
        {"abc", "12345", "1234567890123", "1234567890123", badNew},
        {"abc", "1234", "x", "y", badOld},
    };
    for (const auto& c : cases) {
        // Without the clearing, the exact comparison below would also see the notes of earlier
        // rows.
        notes.clear();
        type(QString::fromUtf8(c.id), QString::fromUtf8(c.old), QString::fromUtf8(c.new1), QString::fromUtf8(c.new2));
        button()->click();
        EXPECT_EQ(notes.texts(), QStringList{c.message}) << c.id << " " << c.old << " " << c.new1;
    }
    EXPECT_EQ(box("TextUser")->text(), QStringLiteral("abc")) << "the trimmed ID goes back into its box";
    // A refusal leaves the new password as typed, so the user can correct the box that was named.
    EXPECT_EQ(box("TextNew1")->text(), QStringLiteral("x"));
}

TEST_F(PasswordWindowTest, MakerChangesAnotherAccountWithoutTheOldPasswordAndKeepsTheOwn)
{
    loggedIn(QStringLiteral("Zol"), 8);
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Zol"), 8));
    open();
    // Six typed characters with a blank are five once cleaned.
    type(QStringLiteral(" ") + other + QStringLiteral(" "), QStringLiteral("wrong-old"), QStringLiteral("New p1"),
         QStringLiteral("N'ew p1"));
    button()->click();
    // The old password typed is wrong but 9 characters long, so it passes the length check and the
    // success shows that a maker's session does without it.
    EXPECT_EQ(notes.texts(), QStringList{kChanged});
    EXPECT_EQ(box("TextNew1")->text(), QStringLiteral("Newp1"));
    EXPECT_EQ(box("TextNew2")->text(), QStringLiteral("Newp1"));
    EXPECT_EQ(test::sessionAccount(remoteSession()), QStringLiteral("Zol")) << "the administrator keeps the own session";
    EXPECT_GT(YcUserDengLu(other, QStringLiteral("Newp1")), 0);
}

TEST_F(PasswordWindowTest, OwnChangeReachesMemoryAndUnknownOrUnverifiedCallersAreTold)
{
    loggedIn(QStringLiteral("Mek"), 9);
    open();
    // Seven characters pass the length check, so it is the lookup of the account that fails.
    type(QStringLiteral("nobody!"), QStringLiteral("12345"), QStringLiteral("abcde"), QStringLiteral("abcde"));
    button()->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("出错了！远程用户不存在了，你输入了错误的用户名！")});

    // A maker whose session the server no longer knows has no right to skip the old
    // password.
    notes.clear();
    setRemoteSession(test::expiredSession(QStringLiteral("Mek")));
    type(other, QStringLiteral("wrong-old"), QStringLiteral("abcde"), QStringLiteral("abcde"));
    button()->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("远程用户已经存在，但原始密码错误，未能完成修改？")});
    EXPECT_GT(YcUserDengLu(other, QStringLiteral("Other-pw")), 0);

    notes.clear();
    // Logging in again replaces the expired session set above. Without it the last part would run
    // as an unverified caller.
    loggedIn(QStringLiteral("Mek"), 9);
    type(QStringLiteral("Mek"), QStringLiteral("Maker-pw"), QStringLiteral("Maker-2"), QStringLiteral("Maker2"));
    button()->click();
    EXPECT_EQ(notes.texts(), QStringList{kChanged});
    EXPECT_TRUE(app().MyUserInfo.密码.isEmpty()) << "the new password is not kept either";
    EXPECT_EQ(test::sessionAccount(remoteSession()), QStringLiteral("Mek")) << "the session stays";
    // The hyphen is cleaned away like a blank, so "Maker-2" matches "Maker2" and the latter is
    // what gets stored.
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT vx_password_matches('Maker2', 密码) FROM 用户表 WHERE 用户号 = 'Mek'"))
                    .toBool());
}

// Once the account must wait, the wait is all the password change says of the old
// password, right or wrong; without a wait a wrong one is named as such.
TEST_F(PasswordWindowTest, AnAccountThatMustWaitIsToldOnlyTheWait)
{
    const struct {
        const char* what;
        int earlierFailures;
        QString old, told;
    } cases[] = {
        {"the right old password while it waits", 5, QStringLiteral("Other-pw"), test::kLoginWait15},
        {"a wrong old password while it waits", 5, QStringLiteral("Other-px"), test::kLoginWait15},
        {"a wrong old password without a wait", 0, QStringLiteral("Other-px"),
         QStringLiteral("远程用户已经存在，但原始密码错误，未能完成修改？")},
    };
    loggedIn(QStringLiteral("Mek"), 9);
    setRemoteSession(test::expiredSession(QStringLiteral("Mek"))); // no right to skip the old password
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The failures of the row before would otherwise count on, and the row without a wait
        // could run into one.
        ASSERT_TRUE(test::forgetLoginAttempts());
        for (int i = 0; i < c.earlierFailures; ++i)
            EXPECT_EQ(YcUserDengLu(other, QStringLiteral("Wrong-%1").arg(i)), 0);
        notes.clear();
        open();
        type(other, c.old, QStringLiteral("abcde"), QStringLiteral("abcde"));
        button()->click();
        EXPECT_EQ(notes.texts(), QStringList{c.told});
        // Holds for the first row too: the right old password changes nothing while the account
        // waits.
        EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT vx_password_matches('Other-pw', 密码) FROM 用户表 WHERE 用户号 = ?"),
                                       {other})
                        .toBool());
    }
    // Leaves no wait behind for later logins.
    ASSERT_TRUE(test::forgetLoginAttempts());
}

TEST_F(PasswordWindowTest, ServerDownShowsTheFailureText)
{
    loggedIn(QStringLiteral("Mek"), 9);
    // Done after the login and the account setup, which need the real server.
    app().CnnSql = app().CnnSql1 = app().CnnSql2 = test::unreachableString();
    open();
    type(other, QStringLiteral("12345"), QStringLiteral("abcde"), QStringLiteral("abcde"));
    button()->click();
    // last() must not be called on an empty list.
    ASSERT_FALSE(notes.texts().isEmpty());
    EXPECT_EQ(notes.texts().last(), app().CuoWuXinXi);
    app().CnnSql = test::serverString();
    EXPECT_GT(YcUserDengLu(other, QStringLiteral("Other-pw")), 0) << "nothing changed";
}
