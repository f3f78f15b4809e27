// The main window's own display: title and versions, the remote state of the user
// line and its place in its frame, the network buttons, and the paper header or scope
// line with its counts.
#include "core/Openers.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QStyle>

using namespace vx;
using vx::test::MainWindowFixture;

namespace {
// The buttons that are disabled without a network. The tests below walk this list, so a new
// network button has to be added here to be covered.
const QStringList kNetButtons = {"dcBut联机服务", "dcBut服务器", "dcBut注册", "dcBut下载试题", "dcBut上传试题", "dcBut在线考试"};
}

TEST_F(MainWindowFixture, LoadShowsTitleVersionsAndDefaults)
{
    app().YuanChengDengLu = true; // a load always starts local
    app().BanBenInfo.软件显示 = QStringLiteral("我的题库");
    FrmLogin& w = window();
    // The title is a fixed beginning followed by the display name from the version data, which
    // also appears alone in LabTop01.
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Lumo题库　----　我的题库"));
    EXPECT_EQ(text("LabTop01"), QStringLiteral("我的题库"));
    EXPECT_EQ(text("LabSjk2"), QStringLiteral("1.10 K")); // no single-precision noise
    EXPECT_FALSE(app().YuanChengDengLu);
    // The global and the combo box must agree from the start: 60 in the one, " 60 秒" selected in
    // the other.
    EXPECT_EQ(app().JingSaiMiaoShu, 60);
    EXPECT_EQ(w.findChild<QComboBox*>("ComboJingSai")->currentText(), QStringLiteral(" 60 秒"));
    EXPECT_FALSE(w.findChild<QListWidget*>("ListTop")->isVisible());
    // At 15 twips to a pixel, 11910 gives 794 and 8460 gives 564.
    EXPECT_EQ(w.size(), QSize(794, 564)); // 11910 x 8460 twips
}

TEST_F(MainWindowFixture, RemoteStateTextsAndColours)
{
    struct Case { bool remote; QString net, button; QColor colour; };
    // User and level are the same in both rows, so the remote flag alone accounts for the
    // different texts and colours.
    const Case cases[] = {{false, "( 本地 )", "远程登录", QColor(128, 0, 0)},
                          {true, "( 远程 )", "远程编辑", QColor(0, 0, 128)}};
    FrmLogin& w = window();
    for (const Case& c : cases) {
        app().YuanChengDengLu = c.remote;
        app().MyUserInfo.用户号 = QStringLiteral("lily");
        app().MyUserInfo.信誉度 = 6;
        // Setting the globals changes nothing on screen; the labels and the button take the new
        // state from this call.
        w.refreshOnActivation();
        EXPECT_EQ(text("LabNet"), c.net);
        EXPECT_EQ(button("dcBut注册")->text(), c.button);
        EXPECT_EQ(text("LabUser"), QStringLiteral("lily"));
        EXPECT_EQ(text("LabXYD"), QStringLiteral("6"));
        // A label draws its text in the WindowText colour of its palette, so this is the colour
        // the user sees.
        EXPECT_EQ(label("LabNet")->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(label("LabXYD")->palette().color(QPalette::WindowText), c.colour);
    }
}

TEST_F(MainWindowFixture, TheUserLineIsDrawnInsideItsFrame)
{
    // Name and level need values, because the loop insists on some text in each label; an empty
    // one would have nothing to measure.
    app().MyUserInfo.用户号 = QStringLiteral("lily");
    app().MyUserInfo.信誉度 = 6;
    FrmLogin& w = window();
    w.refreshOnActivation();
    auto* frame = w.findChild<QFrame*>(QStringLiteral("Shape1"));
    ASSERT_NE(frame, nullptr);
    // Takes the frame's own line off each side. With a frame width of 1, a frame from y 10 to y 39
    // leaves 11 to 38 for the text.
    const QRect inside = frame->geometry().marginsRemoved(QMargins(1, 1, 1, 1) * frame->frameWidth());
    for (const char* name : {"Lab用户", "LabUser", "Lab信誉", "LabXYD", "LabNet"}) {
        QLabel* l = label(QString::fromUtf8(name));
        ASSERT_FALSE(l->text().isEmpty()) << name;
        // Measures where the style places the text, not the label's box, which may reach over the
        // frame line without harm. The result is in the label's own coordinates, hence the shift
        // by its position before the comparison.
        const QRect drawn = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()), true,
                                                     l->text());
        // Between the frame's top and bottom lines (the line starts at the frame's left edge).
        const QRect text = drawn.translated(l->pos());
        EXPECT_GE(text.top(), inside.top()) << name;
        EXPECT_LE(text.bottom(), inside.bottom()) << name;
    }
}

TEST_F(MainWindowFixture, NetworkButtonsFollowTheNetworkAtEachActivation)
{
    // Set before the window exists, so that its first display already meets a missing network.
    netConnected = false;
    FrmLogin& w = window();
    for (const QString& name : kNetButtons) {
        EXPECT_FALSE(button(name)->isEnabled()) << name.toStdString();
        EXPECT_TRUE(button(name)->isVisible());
    }
    netConnected = true;
    // The return of the network is noticed at an activation; without this call the buttons would
    // stay disabled.
    w.refreshOnActivation();
    for (const QString& name : kNetButtons)
        EXPECT_TRUE(button(name)->isEnabled()) << name.toStdString();
}

namespace {
// Looks for the name anywhere in the list of files mapped into this process, so part of a
// library's file name is enough. It also gives false when that list cannot be opened, as on a
// system without /proc.
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

// The platform's network backend (a thread, the system bus) is loaded by the first
// network action, not by showing the window: until then the buttons stand enabled
// (unknown counts as connected), afterwards every activation follows the platform.
// Printing is not mapped for a main window either.
TEST_F(MainWindowFixture, ThePlatformIsAskedForTheNetworkOnlyByANetworkAction)
{
    // Takes the fixture's faked network away for this test, so that the platform itself is asked.
    // It has to come before the window opens, and the type is spelled out because nullptr alone
    // does not tell it.
    const test::ScopedSeam<NetProbe> platform(setNetProbe, nullptr);
    FrmLogin& w = window();
    // Lets the work queued by showing the window run first; a library loaded by such a late step
    // would otherwise escape the check.
    QCoreApplication::processEvents();
    for (const char* library : {"libvx_netstate", "libQt6Network", "libvx_print", "libQt6PrintSupport"})
        EXPECT_FALSE(mapped(library)) << library;
    for (const QString& name : kNetButtons)
        EXPECT_TRUE(button(name)->isEnabled()) << "unknown counts as connected: " << name.toStdString();
    click("dcBut服务器");
    EXPECT_TRUE(mapped("libvx_netstate"));
    // The real network of the test machine is not known in advance, so the expectations below
    // follow whatever it reports: either the address window or the message, never both.
    const bool online = IsNetConnected();
    EXPECT_EQ(openers(), online ? QStringList{"openServerAddress"} : QStringList());
    EXPECT_EQ(notes.texts(), online ? QStringList() : QStringList{QStringLiteral("无网络连接，请查看电脑的网络连接是否正常？")});
    w.refreshOnActivation();
    for (const QString& name : kNetButtons)
        EXPECT_EQ(button(name)->isEnabled(), online) << name.toStdString();
}

TEST_F(MainWindowFixture, HeaderOfACurrentPaper)
{
    // The header takes its counts from this global. No paper and no questions are inserted, so 42
    // and 7 cannot come from counting.
    PaperInfo& p = app().DangQianShiJuan;
    p.编号 = QStringLiteral("P1");
    p.名称 = QStringLiteral("初中物理");
    p.总题数 = 42;
    p.图片题数 = 7;
    p.类别 = QStringLiteral("9901");
    // The paper carries only the category code. The name is looked up in this table and shown
    // without its surrounding blanks.
    ASSERT_TRUE(db->exec("INSERT INTO 列类别 (编号, 名称, 用否) VALUES ('9901', ' 物理学 ', 1)"));
    window();
    EXPECT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
    EXPECT_EQ(text("LabelLx01"), QStringLiteral("类别:"));
    EXPECT_EQ(text("LabelLx02"), QStringLiteral("物理学"));
    EXPECT_EQ(text("LabelLx03"), QStringLiteral("题数："));
    EXPECT_EQ(text("LabelLx04"), QStringLiteral("42 道"));
    EXPECT_EQ(text("LabelLx05"), QStringLiteral("图片题："));
    EXPECT_EQ(text("LabelLx06"), QStringLiteral("7 道"));
}

TEST_F(MainWindowFixture, HeaderOfAScopeCountsTheUsersCodes)
{
    // Q3 has a blank in its picture column, which counts as no picture, and Q4 has two pictures
    // but counts once. Q2 counts through its second column, so three of the four have pictures.
    ASSERT_TRUE(db->exec("INSERT INTO 总题库 (发表号, 难度, 阶段, 类别, 图片, 图片2) VALUES "
                         "('Q1','2','01','05','jpg',NULL),('Q2','21','01','0501',NULL,'gif'),"
                         "('Q3','2','02','05',' ',NULL),('Q4','3','01','05','png','png')"));
    UserInfo& u = app().MyUserInfo;
    u.LeiBieMing = QStringLiteral(" 物理 ");
    u.JieDuanMing = QStringLiteral("初中");
    struct Case { QString nanDu, jieDuan, leiBie, scope, all, pictures; };
    // In the second row difficulty 2 drops Q4 and leaves three questions, two with pictures, while
    // stage "0" limits nothing. In the third, stage 01 drops Q3 too and leaves Q1 and Q2, both
    // with pictures.
    const Case cases[] = {
        {"", "", "", "物理", "4 道", "3 道"},          // no code: every question
        {"2", "0", "05", "物理", "3 道", "2 道"},      // stage "0" shows no stage name
        {"2", "01", "05", "物理～初中", "2 道", "2 道"}, // prefixes: 21 and 0501 match
    };
    FrmLogin& w = window();
    for (const Case& c : cases) {
        u.难度 = c.nanDu;
        u.阶段 = c.jieDuan;
        u.类别 = c.leiBie;
        w.refreshOnActivation();
        EXPECT_EQ(text("Lab标题"), QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　"));
        EXPECT_EQ(text("LabelLx01"), QStringLiteral("范围:"));
        EXPECT_EQ(text("LabelLx02"), c.scope) << c.jieDuan.toStdString();
        EXPECT_EQ(text("LabelLx04"), c.all) << c.nanDu.toStdString();
        EXPECT_EQ(text("LabelLx06"), c.pictures) << c.nanDu.toStdString();
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(MainWindowFixture, AFailedScopeCountKeepsTheLabelAndSaysSo)
{
    FrmLogin& w = window();
    const QString before = text("LabelLx04");
    // Without the table the count must fail, while the window and its labels are already in place.
    ASSERT_TRUE(db->exec("DROP TABLE 总题库"));
    w.TongJi_XueXiFanWei();
    EXPECT_EQ(text("LabelLx04"), before);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("读取试卷的题数、图片数等信息时，出现异常！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("出错了："));
}

TEST_F(MainWindowFixture, AWindowThatLogsInShowsItsResultWhenItCloses)
{
    window();
    // The login window switches the current user and sets the remote flag before it closes.
    vx::openers().openRemoteLogin = [] {
        app().YuanChengDengLu = true;
        app().MyUserInfo.用户号 = QStringLiteral("lily");
        app().MyUserInfo.信誉度 = 7;
    };
    // There is no refresh after this click, so the handler itself has to repaint the user line
    // once the opener returns.
    click("dcBut注册");
    EXPECT_EQ(text("LabNet"), QStringLiteral("( 远程 )"));
    EXPECT_EQ(label("LabNet")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(text("LabUser"), QStringLiteral("lily"));
    EXPECT_EQ(text("LabXYD"), QStringLiteral("7"));
    EXPECT_EQ(button("dcBut注册")->text(), QStringLiteral("远程编辑"));
}

TEST_F(MainWindowFixture, ClosingTheMainWindowClosesEveryWindow)
{
    const bool quits = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false); // later tests still need the event loop
    // It has no parent and no tie to the main window, so only a close of the program's other
    // top-level windows can hide it.
    QWidget other;
    other.show();
    window().close();
    EXPECT_FALSE(other.isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(quits);
}
