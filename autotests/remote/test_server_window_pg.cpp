// The server window against the test server: a private server that answers becomes the
// connection in use, one that does not sends the program back to the default server,
// and the default server is tested with a working link.
#include "remote/FrmCnnLocal.h"
#include "remote/RemoteFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace vx;

namespace {

// The fixture starts from a state in which no connection string works, so a working string found
// in app() after a save was put there by the window. Each test presses the window's own controls
// and then compares the recorded message, the strings and login in app(), the dialog result and,
// for a private address, the local 版本表.
struct ServerWindowPgTest : test::RemoteTest {
    void SetUp() override
    {
        RemoteTest::SetUp();
        // The first default reaches the test server and the second does not, so a return to the
        // defaults shows in CnnSql and CnnSql1 changing from unreachable to reachable.
        defaultStrings(test::serverString(), test::unreachableString());
        app().CnnSql = app().CnnSql1 = app().CnnSql2 = test::unreachableString();
        w = std::make_unique<FrmCnnLocal>();
    }
    void save(const QString& address)
    {
        w->findChild<QLineEdit*>("TextFwq")->setText(address);
        w->findChild<QPushButton*>("dcButSave")->click();
    }
    QString storedAddress() const
    {
        return local.scalar(QStringLiteral("Select 原版说明 From 版本表 Where 软件ID = 'ZolVexa100'")).toString();
    }
    std::unique_ptr<FrmCnnLocal> w;
};

} // namespace

TEST_F(ServerWindowPgTest, PrivateServerThatAnswersBecomesTheConnectionAndIsStored)
{
    loggedIn(QStringLiteral("abc"), 9);
    // The blanks around the address are deliberate: the string in use, 原版说明 and the stored row
    // must all hold it without them.
    save(QStringLiteral(" 127.0.0.1 "));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("专用网络连接正常，专用服务器运行正常，已存储该网址。\r\n\r\n请进行其他网络操作......"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("OK.OK.OK"));
    const QString expected = test::privateStringOnTestPort(QStringLiteral("127.0.0.1"), db::parseConnectionString(test::serverString()).password);
    EXPECT_EQ(app().CnnSql, expected);
    EXPECT_EQ(app().CnnSql1, expected);
    EXPECT_EQ(app().CnnSql2, expected);
    EXPECT_TRUE(app().YuanChengDengLu) << "the login and the level stay";
    EXPECT_EQ(app().MyUserInfo.信誉度, 9);
    EXPECT_EQ(app().BanBenInfo.原版说明, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(storedAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // The next opening offers the stored address, also after the default option.
    FrmCnnLocal again;
    auto* box = again.findChild<QLineEdit*>("TextFwq");
    EXPECT_EQ(box->text(), QStringLiteral("127.0.0.1"));
    // Going to the default option and back must bring the stored address into the box again.
    again.findChild<QRadioButton*>("OptionFwq1")->click();
    again.findChild<QRadioButton*>("OptionFwq0")->click();
    EXPECT_EQ(box->text(), QStringLiteral("127.0.0.1"));
}

TEST_F(ServerWindowPgTest, PrivateServerThatDoesNotAnswerRestoresTheDefaults)
{
    // A failed save ends the login and caps the level at 6, so every turn logs in afresh: 9 and 7
    // come down to 6, while 6 and 3 stay as they are.
    for (const int level : {9, 7, 6, 3}) {
        notes.clear();
        loggedIn(QStringLiteral("abc"), level);
        save(QStringLiteral("127.0.0.2"));
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("专用网络连接出现异常，无法登陆专用服务器？请修改网络地址！\r\n\r\n"
                                                         "已经改换为默认服务器，并请重新进行网络登录操作......"));
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("Error!"));
        EXPECT_EQ(app().CnnSql, test::serverString());
        EXPECT_EQ(app().CnnSql1, test::serverString());
        EXPECT_EQ(app().CnnSql2, test::unreachableString());
        EXPECT_FALSE(app().YuanChengDengLu);
        EXPECT_EQ(app().MyUserInfo.信誉度, std::min(level, 6));
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_TRUE(w->findChild<QRadioButton*>("OptionFwq0")->isChecked());
        // The option returns to the default server, but the typed address stays in the box so that
        // the user can correct it.
        EXPECT_EQ(w->findChild<QLineEdit*>("TextFwq")->text(), QStringLiteral("127.0.0.2"));
    }
    // A failed address must be kept neither in memory nor in the local database, or the next
    // opening would offer it.
    EXPECT_EQ(app().BanBenInfo.原版说明, QString());
    EXPECT_NE(storedAddress(), QStringLiteral("127.0.0.2"));
}

TEST_F(ServerWindowPgTest, DefaultServerThatAnswersEndsTheLoginAndCloses)
{
    loggedIn(QStringLiteral("abc"), 8);
    // SetUp left CnnSql unreachable, and the session below has to come from a server that answers.
    app().CnnSql = test::serverString(); // the server of the login
    // The session is copied before the save because the program forgets its own; with the copy the
    // server can still be asked whether the session lives.
    const QString session = remoteSession();
    ASSERT_EQ(test::sessionAccount(session), QStringLiteral("abc"));
    w->findChild<QRadioButton*>("OptionFwq1")->click();
    w->findChild<QPushButton*>("dcButSave")->click();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("默认网络连接正常，互联网默认服务器运行正常！\r\n\r\n请重新进行网络登录操作......"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("OK.OK.OK"));
    EXPECT_EQ(app().CnnSql, test::serverString());
    EXPECT_EQ(app().CnnSql2, test::unreachableString());
    EXPECT_FALSE(app().YuanChengDengLu);
    EXPECT_TRUE(remoteSession().isEmpty());
    EXPECT_TRUE(test::sessionAccount(session).isEmpty()) << "the server ended it too";
    EXPECT_EQ(app().MyUserInfo.信誉度, 6);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}
