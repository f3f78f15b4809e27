// The version window's verdicts and its developer buttons, without a server.
#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "remote/FrmFar.h"
#include "remote/VersionVerdict.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The expected text comes from a function call, so the cases using it check which message is
// chosen, not how it is worded. The constants below spell their messages out and pin every
// character.
const QString kNewerProgram = newerProgramText();
const QString kRefusedFar = QStringLiteral("无法升级：因本地数据库版本与远程版本相差太大了！数据库格式不同？\r\n"
                                           "请先升级主程序文件，必须覆盖旧的数据库文件后，再来升级本地数据库！");
const QString kUpgradeProgramFirst = QStringLiteral("无法升级本地基础数据库。请先升级主程序文件，再升级本地数据库！");
const QString kDataNewer = QStringLiteral("远程数据库中有较新版本了，可以升级本地基础参数数据库。");
const QString kDataLatest = QStringLiteral("本地基础数据库已经是最新的版本了，OK！");

// Each test puts its inputs into the shared app() state, builds a window from them with open(),
// then reads the child widgets back by name. Members are destroyed in reverse order, so the window
// goes before the notifier and the local database.
struct VersionWindowTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(local.ok()); }
    // Takes the local and remote program versions, then the local and remote database versions.
    // They are stored before the window is built, and every call builds a new window, so a table
    // of cases can run in one test.
    void open(float p, float rp, float d, float rd)
    {
        AppState& s = app();
        s.BenDiVerUx4 = p;
        s.YuanChengVerUx4 = rp;
        s.BanBenInfo.新版号 = d;
        s.YuanChengVerSql = rd;
        w = std::make_unique<FrmFar>();
    }
    // The name must be the Qt object name of a child button; findChild returns null for any other
    // name, and callers use the result directly.
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromUtf8(name)); }
    QString shown(const char* name) const { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    test::TempLocalDb local;
    test::RecordingNotifier notes;
    std::unique_ptr<FrmFar> w;
};

} // namespace

TEST_F(VersionWindowTest, VerdictsOfTheFourVersions)
{
    // Program versions are judged first: with 1.2 against 1.3, or 1.3 against 1.2, the step from
    // 1.0 to 1.1 in the database is refused. With equal programs, 1.05 to 1.1 may update, but 1.9
    // to 2.0 may not, although 1.0 to 1.1 is as large a step and passes in the eighth row. A
    // remote version of 0 means no connection, so the last row does not report 0 against 0 as up
    // to date.
    const struct {
        float p, rp, d, rd;
        bool kafo, update;
        QString read1, read2;
    } cases[] = {
        {1.2f, 1.3f, 1.0f, 1.1f, true, false, kNewerProgram, kUpgradeProgramFirst},
        {1.3f, 1.2f, 1.0f, 1.1f, false, false, QStringLiteral("请留意：本地主程序版本比远程的还要新！！！"), kUpgradeProgramFirst},
        {1.2f, 1.2f, 1.05f, 1.1f, false, true, QStringLiteral("本地主程序已是最新的版本了， OK！"), kDataNewer},
        {1.2f, 1.2f, 1.9f, 2.0f, false, false, QStringLiteral("本地主程序已是最新的版本了， OK！"), kRefusedFar},
        {1.2f, 1.2f, 1.1f, 1.1f, false, false, QStringLiteral("本地主程序已是最新的版本了， OK！"), kDataLatest},
        {1.2f, 1.2f, 1.2f, 1.1f, false, false, QStringLiteral("本地主程序已是最新的版本了， OK！"), kDataLatest},
        {1.2f, 0.0f, 1.0f, 0.0f, true, false, QStringLiteral("未能连接远程服务器，无法获知主程序的最新版本！"),
         QStringLiteral("未能连接远程服务器，无法升级本地基础参数数据库！")},
        {0.0f, 0.0f, 1.0f, 1.1f, true, true, QStringLiteral("未能连接远程服务器，无法获知主程序的最新版本！"), kDataNewer},
        {1.2f, 1.2f, 0.0f, 0.0f, false, false, QStringLiteral("本地主程序已是最新的版本了， OK！"),
         QStringLiteral("未能连接远程服务器，无法升级本地基础参数数据库！")},
    };
    for (const auto& c : cases) {
        open(c.p, c.rp, c.d, c.rd);
        // Names the four versions in a failure message, since all rows share the same assertions.
        const std::string at = QStringLiteral("%1 %2 %3 %4").arg(c.p).arg(c.rp).arg(c.d).arg(c.rd).toStdString();
        EXPECT_EQ(button("dcButWwwKafo")->isEnabled(), c.kafo) << at;
        EXPECT_TRUE(button("dcButWwwBaiDu")->isEnabled()) << at;
        EXPECT_EQ(button("dcButUpdate")->isEnabled(), c.update) << at;
        EXPECT_EQ(shown("LabelRead1"), c.read1) << at;
        EXPECT_EQ(shown("LabelRead2"), c.read2) << at;
    }
}

TEST_F(VersionWindowTest, LabelsShowTheVersionsAndTheRemark)
{
    app().BanBenInfo.备注 = QStringLiteral("欢迎使用！");
    // The values need padding to three decimals, and the remote database version of 0 must appear
    // as 0.000, not as an empty label.
    open(1.2f, 1.25f, 1.0f, 0.0f);
    EXPECT_EQ(shown("LabPrgVer"), QStringLiteral("1.200"));
    EXPECT_EQ(shown("LabFarPrgVer"), QStringLiteral("1.250"));
    EXPECT_EQ(shown("LabSqlVer"), QStringLiteral("1.000"));
    EXPECT_EQ(shown("LabFarSqlVer"), QStringLiteral("0.000"));
    EXPECT_EQ(shown("LabelRead3"), QStringLiteral("欢迎使用！"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("远程连接服务器  ---  更新本地程序软件及基础参数数据库"));
}

TEST_F(VersionWindowTest, DeveloperButtonsOnlyForMekAtLevelNine)
{
    const char* buttons[] = {"dcButTest0", "dcButTest1", "dcButTest2", "dcButTest3",
                             "dcButTest4", "dcButTest6", "dcBut初始化版本表"};
    // Both conditions must hold: level 8 fails for the right user, level 9 fails for other users,
    // and "mek" shows that the name is case-sensitive.
    const struct {
        const char* id;
        int level;
        bool shown;
    } cases[] = {{"Mek", 9, true}, {"Mek", 8, false}, {"Zol", 9, false}, {"mek", 9, false}, {"Gly", 9, false}};
    for (const auto& c : cases) {
        app().MyUserInfo.用户号 = QString::fromUtf8(c.id);
        app().MyUserInfo.信誉度 = static_cast<quint8>(c.level);
        open(1, 1, 1, 1);
        // The window is never shown here, so isVisible() would be false for every button;
        // isVisibleTo() tells whether a button would appear along with its window.
        for (const char* b : buttons)
            EXPECT_EQ(button(b)->isVisibleTo(w.get()), c.shown) << c.id << c.level << b;
    }
}

TEST_F(VersionWindowTest, DeveloperActionsCheckTheRightAgainAndShowNoPassword)
{
    AppState& s = app();
    s.MyUserInfo.用户号 = QStringLiteral("Mek");
    s.MyUserInfo.信誉度 = 9;
    s.CnnSql = QStringLiteral("Uid=zol;Pwd=secret-pw;Server=x");
    // The braces make the semicolon part of the password, so all five characters of the value must
    // be masked. The message keeps 30 characters, which ends it at the "C" of "Connect".
    s.CnnSql1 = QStringLiteral("Pwd={a;b};Server=127.0.0.1,1;Connect Timeout=1");
    open(1, 1, 1, 1);
    button("dcButTest4")->click();
    EXPECT_EQ(shown("LabelRead3"), QStringLiteral("前导字串为：Uid=zol;Pwd=*********;Server=x"));
    button("dcButTest0")->click();
    // The previous button wrote to a label, so this is the first notification. The fatal check
    // also keeps first() from running on an empty list.
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_EQ(notes.texts().first(), QStringLiteral("Pwd=*****;Server=127.0.0.1,1;C\r\n\r\nError  Error"));

    // The right is asked again on the click: the level may have changed since the opening.
    notes.clear();
    s.MyUserInfo.信誉度 = 8;
    // A nonzero mark makes a reset visible: it must still be 77 after the refused clicks and 0
    // after the permitted one.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 版本表 Set 本机计数 = 77")));
    button("dcButTest6")->click();
    button("dcBut初始化版本表")->click();
    EXPECT_EQ(notes.texts(), (QStringList{QStringLiteral("需要特殊权限！"), QStringLiteral("需要特殊权限！")}));
    EXPECT_EQ(local.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 77);

    notes.clear();
    s.MyUserInfo.信誉度 = 9;
    button("dcBut初始化版本表")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经初始化！")});
    EXPECT_EQ(local.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 0);

    // A reset that reaches no row is not reported as done.
    notes.clear();
    ASSERT_TRUE(local.exec(QStringLiteral("Delete From 版本表")));
    button("dcBut初始化版本表")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("初始化版本表失败！")});
}

TEST(VersionVerdict, ConnectionLeadMasksThePasswordWithinTheShownPart)
{
    // The result is at most 30 characters. In the third row the 17 characters up to the equals
    // sign leave room for 13 asterisks, although the password has 26. In the first row the
    // password lies beyond the cut. Keys match in any case and with spaces around the equals sign,
    // and a braced value ends at its closing brace, so the "c" after it stays.
    const struct {
        const char* cnn;
        const char* shown;
    } cases[] = {
        {"Provider=sqloledb;Server=127.0.0.1\\VOZER2008,3873;Pwd=x", "Provider=sqloledb;Server=127.0"},
        {"Uid=zol;PWD = abc;Server=h", "Uid=zol;PWD = ***;Server=h"},
        {"Uid=zol;Password=abcdefghijklmnopqrstuvwxyz", "Uid=zol;Password=*************"},
        {"Pwd={a;b}c;Uid=zol", "Pwd=*****c;Uid=zol"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(connectionLead(QString::fromUtf8(c.cnn)), QString::fromUtf8(c.shown)) << c.cnn;
}
