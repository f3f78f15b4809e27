// The program's windows against a server where a hostile client has stored every default
// it could for the shared role (no search path, time-outs of a millisecond, read-only
// transactions, odd date and number formats, a library that does not load): the remote
// login and the paper browser work as usual, since the program sets its own at login.
#include "core/MekUser.h"
#include "remote/BrowserFixture.h"
#include "remote/LoginWindowFixture.h"

using namespace vx;

namespace {

using HostileDefaultsLoginTest = test::LoginWindowTest;
using HostileDefaultsBrowserTest = test::BrowserTest;

} // namespace

TEST_F(HostileDefaultsLoginTest, TheRemoteLoginWorks)
{
    app().MyUserInfo.用户号 = kStandaloneUser;
    const QString id = accounts.add(QStringLiteral("Secret-9"), 9);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 12.5 WHERE 用户号 = ?"), {id}));
    test::HostileRoleDefaults hostile;
    ASSERT_TRUE(hostile.ok());

    open();
    type(id, QStringLiteral("Secret-9"));
    button()->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.用户号, id);
    EXPECT_EQ(shown("LabXinYu"), QStringLiteral("9"));
    EXPECT_EQ(shown("LabUbi"), QStringLiteral("12.5"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(HostileDefaultsBrowserTest, ThePaperBrowserListsWithItsDates)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString paperId = paper(owner, 6, 0, 0, 1);
    test::HostileRoleDefaults hostile;
    ASSERT_TRUE(hostile.ok());

    logIn(7);
    open();
    EXPECT_EQ(listed(), QStringList{paperId});
    EXPECT_EQ(model()->shownText(0, 19), QStringLiteral("2024-3-5"));
    EXPECT_TRUE(notes.messages.isEmpty());
}
