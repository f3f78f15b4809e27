// The server window without a server: the address box, the options, the refusals that
// never reach a server and the default server that does not answer.
#include "core/WebAddress.h"
#include "remote/FrmCnnLocal.h"
#include "remote/RemoteFixture.h"
#include "support/LogCapture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace vx;

namespace {

const QString kEmpty = QStringLiteral("服务器地址不能为空，请正确设置！");
const QString kPrivateFailed = QStringLiteral("专用网络连接出现异常，无法登陆专用服务器？请修改网络地址！\r\n\r\n"
                                              "已经改换为默认服务器，并请重新进行网络登录操作......");

struct ServerWindowTest : test::RemoteTest {
    void SetUp() override
    {
        RemoteTest::SetUp();
        defaultStrings(primary, backup);
        app().BanBenInfo.原版说明 = QStringLiteral("10.1.2.3");
        app().BanBenInfo.备注 = QStringLiteral("欢迎使用");
        app().BanBenInfo.链接域名 = QStringLiteral("https://lumo.example.org/");
        // A private server in use and a login on it, which a failure must end.
        app().CnnSql = app().CnnSql1 = app().CnnSql2 = QStringLiteral("Server=10.1.2.3,3873");
        loggedIn(QStringLiteral("abc"), 9, QString());
        w = std::make_unique<FrmCnnLocal>();
    }
    QLineEdit* box() { return w->findChild<QLineEdit*>("TextFwq"); }
    QRadioButton* option(int i) { return w->findChild<QRadioButton*>(QStringLiteral("OptionFwq%1").arg(i)); }
    void save() { w->findChild<QPushButton*>("dcButSave")->click(); }
    void expectDefaults()
    {
        EXPECT_EQ(app().CnnSql1, primary);
        EXPECT_EQ(app().CnnSql2, backup);
        EXPECT_EQ(app().CnnSql, primary);
        EXPECT_FALSE(app().YuanChengDengLu);
    }
    QString storedAddress() const
    {
        return local.scalar(QStringLiteral("Select 原版说明 From 版本表 Where 软件ID = 'ZolVexa100'")).toString();
    }

    const QString primary = test::unreachableString();
    const QString backup = QString(test::unreachableString()).replace(QStringLiteral(",1;"), QStringLiteral(",2;"));
    std::unique_ptr<FrmCnnLocal> w;
};

} // namespace

TEST_F(ServerWindowTest, OpensOnThePrivateOptionWithTheStoredAddress)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" 设置专用服务器的网络地址"));
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(box()->text(), QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(box()->isEnabled());
    EXPECT_EQ(box()->maxLength(), 16);
    EXPECT_EQ(w->findChild<QLabel*>("LabelRead")->text(), QStringLiteral("欢迎使用"));
    // Typing 17 characters leaves 16 in the box.
    box()->clear();
    QTest::keyClicks(box(), QStringLiteral("123456789.123456X"));
    EXPECT_EQ(box()->text(), QStringLiteral("123456789.123456"));
}

TEST_F(ServerWindowTest, OptionsSwapTheBoxAndTheStoredAddressComesBack)
{
    box()->setText(QStringLiteral("typed.example"));
    option(1)->click();
    EXPECT_EQ(box()->text(), QStringLiteral("使用互联网默认服务器网址"));
    EXPECT_FALSE(box()->isEnabled());
    option(0)->click();
    EXPECT_EQ(box()->text(), QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(box()->isEnabled());
}

TEST_F(ServerWindowTest, EmptyOrBlankAddressIsRefusedAndChangesNothing)
{
    for (const QString& typed : {QString(), QStringLiteral("    ")}) {
        notes.clear();
        box()->setText(typed);
        save();
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, kEmpty);
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("Lumo题库"));
        EXPECT_EQ(box()->text(), QString());
        EXPECT_EQ(app().CnnSql, QStringLiteral("Server=10.1.2.3,3873"));
        EXPECT_TRUE(app().YuanChengDengLu);
        EXPECT_EQ(app().MyUserInfo.信誉度, 9);
    }
}

TEST_F(ServerWindowTest, AnAddressThatIsNoHostIsNeverTriedAndFailsLikeADeadServer)
{
    test::LogCapture db("vx.db");
    for (const QString& typed : {QStringLiteral("x;database=y"), QStringLiteral("a b"), QStringLiteral("h\\i,5")}) {
        notes.clear();
        app().YuanChengDengLu = true;
        app().MyUserInfo.信誉度 = 9;
        box()->setText(QStringLiteral("  ") + typed + QStringLiteral(" "));
        save();
        ASSERT_EQ(notes.messages.size(), 1) << typed.toStdString();
        EXPECT_EQ(notes.messages[0].text, kPrivateFailed);
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("Error!"));
        expectDefaults();
        EXPECT_EQ(app().MyUserInfo.信誉度, 6);
        // The window stays, on the private option, with the trimmed address.
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_TRUE(option(0)->isChecked());
        EXPECT_EQ(box()->text(), typed);
        EXPECT_EQ(app().BanBenInfo.原版说明, QStringLiteral("10.1.2.3"));
    }
    EXPECT_TRUE(db.lines.isEmpty()) << "no connection was tried";
    EXPECT_NE(storedAddress(), QStringLiteral("x;database=y"));
}

TEST_F(ServerWindowTest, DefaultServerThatDoesNotAnswerKeepsTheWindow)
{
    box()->setText(QStringLiteral("whatever"));
    option(1)->click();
    save();
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("两个【远程数据库连接串】都无法使用?")));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("默认网络连接出现异常，无法登陆互联网默认服务器？"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("Error!"));
    EXPECT_EQ(app().CnnSql, backup) << "the link test moved to the backup";
    EXPECT_EQ(app().CnnSql1, primary);
    EXPECT_FALSE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.信誉度, 6);
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(ServerWindowTest, LeavingByEscOrTheRemarkChangesNothing)
{
    QList<QUrl> opened;
    test::ScopedSeam<UrlOpener> opener(setUrlOpener, [&](const QUrl& u) { opened << u; return true; });
    w->show();
    QTest::mouseClick(w->findChild<QLabel*>("LabelRead"), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://lumo.example.org/"))});
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(app().CnnSql, QStringLiteral("Server=10.1.2.3,3873"));
    EXPECT_TRUE(app().YuanChengDengLu);
    EXPECT_EQ(app().MyUserInfo.信誉度, 9);
    EXPECT_TRUE(notes.messages.isEmpty());
}
