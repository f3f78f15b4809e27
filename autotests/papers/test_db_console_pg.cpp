// The developer console on the server: "远程链接串" reads, writes and runs statements
// through the server's checked functions, for a verified "Mek" of level 9 only.
#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "core/WritePassword.h"
#include "papers/FrmMekSQL.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

// Runs the console with the server entry chosen and checks its boxes against rows fetched from the
// server directly. Two identities are in play: the application state decides what the window lets
// through, and the remote session what the server accepts, so the tests vary the session or server
// level while the local user stays Mek at level 9. The fixture sets the connection string and
// session first; open() then picks the server entry and types the write password. A target account
// made for the test gives the reads and writes a row of their own.
class RemoteDbConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so nothing is sent
        // to the server on a half-made setup.
        ASSERT_TRUE(local.ok());
        ASSERT_TRUE(makers.ok());
        target = accounts.add(QStringLiteral("Target-pw"), 3);
        ASSERT_FALSE(target.isEmpty());
        app().CnnSql = test::serverString();
        app().MyUserInfo.用户号 = QStringLiteral("Mek");
        app().MyUserInfo.信誉度 = 9;
        setRemoteSession(test::userSession(QStringLiteral("Mek")));
    }
    void open()
    {
        window = std::make_unique<FrmMekSQL>();
        window->show();
        auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboCnn"));
        combo->setCurrentIndex(1);
        // Changing the index from code does not emit activated, so the choice of the server entry
        // has to be announced by hand.
        emit combo->activated(1);
        type("TextMm", QStringLiteral("Mek-写-9"));
    }
    void type(const char* box, const QString& text) { window->findChild<QLineEdit*>(QString::fromUtf8(box))->setText(text); }
    void press(const char* name) { window->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
    QString plain(const char* name) { return window->findChild<QPlainTextEdit*>(QString::fromUtf8(name))->toPlainText(); }
    void read(const QString& field, const QString& condition)
    {
        window->findChild<QComboBox*>(QStringLiteral("ComboBiao"))->setCurrentText(QStringLiteral("用户表"));
        type("TextZiDuan", field);
        type("TextTiaoJian", condition);
        press("CommandRead");
    }
    // Returns the variant rather than a text, so that a caller can tell Null from an empty 说明.
    QVariant note() { return test::serverScalar(QStringLiteral("SELECT 说明 FROM 用户表 WHERE 用户号 = ?"), {target}); }

    test::TempLocalDb local;
    test::RecordingNotifier notes;
    test::TempAccounts accounts;
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    test::ScopedSeam<std::optional<WritePasswordHash>> hash{setWritePasswordHash,
                                                            writePasswordHashOf("s", QStringLiteral("Mek-写-9"))};
    // Declared after the database, accounts and hash, so it is destroyed before them.
    std::unique_ptr<FrmMekSQL> window;
    QString target;
};

} // namespace

TEST_F(RemoteDbConsoleTest, ReadsWritesAndRunsOnTheServer)
{
    open();
    EXPECT_EQ(window->connectionString(), test::serverString());
    // Read: the first row only; the server's password column holds a hash.
    read(QStringLiteral("密码"), QStringLiteral("Where ( 用户号 = '%1' )").arg(target));
    // The account was made with "Target-pw"; a value opening with "$2", the prefix of a bcrypt
    // hash, cannot be that plain text.
    EXPECT_TRUE(plain("TextStrA").startsWith(QStringLiteral("$2"))) << plain("TextStrA").toStdString();
    // Both accounts match, and descending order puts "Zol" before "Mek", so the condition's own
    // order decides which row is first.
    read(QStringLiteral("用户号"), QStringLiteral("Where 用户号 In ('Mek', 'Zol') Order By 用户号 Desc"));
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("Zol"));
    read(QStringLiteral("说明"), QStringLiteral("Where ( 用户号 = '%1' )").arg(target)); // Null
    // A Null gives the bare error line, since the server refused nothing and has no reason to add.
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("ZolRtfA  Error!  Error！"));
    read(QStringLiteral("说明"), QStringLiteral("Where ( 用户号 = 'nobody!' )"));
    // No matching row is not an error: the box is simply empty.
    EXPECT_EQ(plain("TextStrA"), QString());
    // A read the server refuses shows the reason it gave under the error line.
    read(QStringLiteral("无此列"), QStringLiteral("Where ( 用户号 = 'Mek' )"));
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("ZolRtfA  Error!  Error！\ncolumn \"无此列\" does not exist"));
    // PostgreSQL has no operator between text and integer and does not convert on its own, so the
    // comparison itself is refused.
    read(QStringLiteral("用户号"), QStringLiteral("Where ( 用户号 = 1 )"));
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("ZolRtfA  Error!  Error！\noperator does not exist: text = integer"));
    // After a refused read the buffer is empty, so the earlier "Zol" cannot slip into a later
    // write.
    EXPECT_EQ(window->buffer(), QString());

    // Write: the edited buffer into every selected row.
    window->findChild<QPlainTextEdit*>(QStringLiteral("TextStrA"))->setPlainText(QStringLiteral("控制台写入"));
    // Without this step the buffer would still be empty from the refused read, and the edited text
    // would not reach the row.
    press("CommandRead2");
    window->findChild<QComboBox*>(QStringLiteral("ComboBiao2"))->setCurrentText(QStringLiteral("用户表"));
    type("TextZiDuan2", QStringLiteral("说明"));
    type("TextTiaoJian2", QStringLiteral("Where ( 用户号 = '%1' )").arg(target));
    press("CommandWrite");
    EXPECT_EQ(plain("TextJieLun"), QStringLiteral("顺利完成写入替换命令。影响了 1 行数据！"));
    // Read back past the window, so the count it reports is not taken on trust.
    EXPECT_EQ(note().toString(), QStringLiteral("控制台写入"));

    // A statement, then a failing one.
    window->findChild<QPlainTextEdit*>(QStringLiteral("TextMek"))
        ->setPlainText(QStringLiteral("Update 用户表 Set 说明 = 'stmt' Where 用户号 = '%1'").arg(target));
    press("CommandMek");
    EXPECT_EQ(plain("TextJieLun"), QStringLiteral("顺利完成该操作命令。影响了 1 行数据！"));
    EXPECT_EQ(note().toString(), QStringLiteral("stmt"));
    window->findChild<QPlainTextEdit*>(QStringLiteral("TextMek"))->setPlainText(QStringLiteral("Update 无此表 Set a = 1"));
    press("CommandMek");
    // The missing table's name shows that the server's own reason reaches the result line.
    EXPECT_TRUE(plain("TextJieLun").contains(QStringLiteral("无此表"))) << plain("TextJieLun").toStdString();
}

TEST_F(RemoteDbConsoleTest, ACallerWithoutALiveSessionIsRefusedAndADownServerFailsInTime)
{
    // The session of this run's login has expired: the server refuses everything.
    setRemoteSession(test::expiredSession(QStringLiteral("Mek")));
    // The local user and password are still valid, so the window lets the calls through and the
    // refusal comes from the server.
    open();
    read(QStringLiteral("用户号"), QStringLiteral("Where ( 用户号 = 'Mek' )"));
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("ZolRtfA  Error!  Error！\n身份Err！"));
    window->findChild<QPlainTextEdit*>(QStringLiteral("TextMek"))
        ->setPlainText(QStringLiteral("Update 用户表 Set 说明 = 'taken' Where 用户号 = '%1'").arg(target));
    press("CommandMek");
    EXPECT_EQ(plain("TextJieLun"), QStringLiteral("身份Err！"));
    type("TextZiDuan2", QStringLiteral("说明"));
    type("TextTiaoJian2", QStringLiteral("Where ( 用户号 = '%1' )").arg(target));
    press("CommandWrite");
    EXPECT_EQ(plain("TextJieLun"), QStringLiteral("身份Err！"));
    // 说明 is Null on a new account and still is, so neither the statement nor the write took
    // effect.
    EXPECT_TRUE(note().isNull());

    // Mek at level 8 on the server: reading is refused there too.
    setRemoteSession(test::userSession(QStringLiteral("Mek")));
    // The session is valid again and the local level is still 9; what changes is the level stored
    // on the server, which is the one that counts there.
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), 8));
    read(QStringLiteral("用户号"), QStringLiteral("Where ( 用户号 = 'Mek' )"));
    EXPECT_EQ(plain("TextStrA"), QStringLiteral("ZolRtfA  Error!  Error！\n身份Err！"));

    // The server down: an error within the connect time-out, a read's under its error line.
    app().CnnSql = test::unreachableString();
    // A new window chooses its connection again and so picks up the unreachable string.
    open();
    QElapsedTimer t;
    t.start();
    press("CommandMek");
    EXPECT_FALSE(plain("TextJieLun").isEmpty());
    EXPECT_FALSE(plain("TextJieLun").startsWith(QStringLiteral("顺利")));
    // The clock started after the window was open and is read before the next call, so the limit
    // covers this one press.
    EXPECT_LT(t.elapsed(), 16000);
    read(QStringLiteral("用户号"), QStringLiteral("Where ( 用户号 = 'Mek' )"));
    const QStringList lines = plain("TextStrA").split(QLatin1Char('\n'));
    // The reason's wording is left open: exactly one line, not empty, must follow the error line.
    ASSERT_EQ(lines.size(), 2) << plain("TextStrA").toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ZolRtfA  Error!  Error！"));
    EXPECT_FALSE(lines[1].isEmpty());
}
