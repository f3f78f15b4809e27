// The main window's buttons and labels: the checks each runs before it opens a window
// of another area, the messages of those checks and the hand-over globals it sets.
#include "core/LocalFileKeeper.h"
#include "core/WebAddress.h"
#include "mainwindow/HelpOpener.h"
#include "support/MainWindowFixture.h"
#include "support/OtherProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>

using namespace vx;
using vx::test::MainWindowFixture;

namespace {

const QString kNoNetwork = QStringLiteral("无网络连接，请查看电脑的网络连接是否正常？");
const QString kNoPaper = QStringLiteral("管理试题前，必须设置{当前试卷}，试题必须归属于试卷。\r\n\r\n"
                                        "---- 强烈建议您，设置{当前试卷}，之后再{管理试题}！");
const QString kNothingToUpload = QStringLiteral("本地[试卷库]中没有你可上传的试卷，请进行其它操作！\r\n\r\n"
                                                "请尝试执行{编辑试卷}--[把单机试题全归属给注册用户]命令！");

// Writes only the globals and repaints nothing. The handlers under test read these values at the
// click, so a case can change the user without a new activation.
void setUser(const QString& id, quint8 level, bool remote)
{
    app().MyUserInfo.用户号 = id;
    app().MyUserInfo.信誉度 = level;
    app().YuanChengDengLu = remote;
}

} // namespace

TEST_F(MainWindowFixture, RemoteButtonsCheckNetworkThenLinkThenLogin)
{
    // An empty opener means that no window may open, an empty message that no notice may appear.
    // net and link are the answers of the faked network and link test for that row.
    struct Case { QString button, user; bool remote, net, link; QString opener, message; };
    const Case cases[] = {
        {"dcBut注册", "lily", true, false, true, "", kNoNetwork},
        {"dcBut下载试题", "lily", true, true, false, "", "连接服务器失败"},
        {"dcBut在线考试", "单机用户", false, true, false, "", "连接服务器失败"},
        {"dcBut注册", "lily", true, true, true, "openRemoteProfile", ""},
        {"dcBut注册", "lily", false, true, true, "openRemoteLogin", ""},
        {"dcBut注册", "单机用户", true, true, true, "openRemoteLogin", ""}, // standalone always logs in first
        {"dcBut下载试题", "lily", true, true, true, "openPaperDownload", ""},
        {"dcBut下载试题", "单机用户", true, true, true, "openRemoteLogin", ""},
        {"dcBut上传试题", "单机用户", true, true, true, "openRemoteLogin", ""},
        {"dcBut上传试题", "lily", false, true, true, "openRemoteLogin", ""},
        {"dcBut在线考试", "单机用户", false, true, true, "openExamLogin", ""}, // no login needed
    };
    // Rows with net true and link false expect this text as their only message, so it stands in
    // the global before the first click.
    app().CuoWuXinXi = QStringLiteral("连接服务器失败");
    window();
    for (const Case& c : cases) {
        const std::string what = (c.button + "/" + c.user).toStdString();
        opened.clear();
        notes.clear();
        linkTests = 0;
        // The refresh runs while connected so that the buttons are enabled. Refreshing with the
        // row's own net value would disable them for the offline row, the click would be
        // swallowed, and the handler's own network check would never run.
        netConnected = true;
        window().refreshOnActivation();
        setUser(c.user, 5, c.remote);
        netConnected = c.net; // the network may drop after the last activation
        linkOk = c.link;
        click(c.button);
        EXPECT_EQ(openers(), c.opener.isEmpty() ? QStringList() : QStringList{c.opener}) << what;
        EXPECT_EQ(notes.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << what;
        // The link is tried once when the network is up, even if the try then fails, and not at
        // all when the network check has already refused. The first row therefore expects 0 tests,
        // the second expects 1.
        EXPECT_EQ(linkTests, c.net ? 1 : 0) << what;
        // The loading label and the animation have to be hidden again on each path: after a
        // refusal, after a failed link and after a window was opened. An early return that skips
        // the clean-up fails here.
        EXPECT_FALSE(label("LabelJiaZai")->isVisible()) << what;
        EXPECT_EQ(text("LabelJiaZai"), QStringLiteral("加载完毕了！")) << what;
        EXPECT_FALSE(window().findChild<QWidget*>("AniGIF3")->isVisible()) << what;
    }
}

TEST_F(MainWindowFixture, UploadCountsOwnPapersOrEveryPaperForTheMakersAndLevelEight)
{
    // The single paper belongs to another user, so the number of papers a case can upload is
    // either 0 or 1, depending on whether its owner is taken into account.
    ASSERT_TRUE(db->exec("INSERT INTO 试卷库 (编号, 名称, 用户号) VALUES ('P1', '甲', 'other')"));
    struct Case { QString user; quint8 level; bool opens; };
    // lily at level 5 owns nothing and is refused; at level 8 the owner no longer matters and P1
    // counts. Zol and Mek get the same at level 1. "other" passes as the owner, while "OTHER" at
    // level 7 does not, so the owner is matched with its case.
    const Case cases[] = {{"lily", 5, false}, {"lily", 8, true}, {"Zol", 1, true}, {"Mek", 1, true},
                          {"other", 5, true}, {"OTHER", 7, false}};
    window();
    for (const Case& c : cases) {
        opened.clear();
        notes.clear();
        // The user is remote here because a local one would be sent to the login window before any
        // papers are counted.
        setUser(c.user, c.level, true);
        click("dcBut上传试题");
        const std::string what = c.user.toStdString() + "/" + std::to_string(c.level);
        EXPECT_EQ(openers(), c.opens ? QStringList{"openPaperUpload"} : QStringList()) << what;
        EXPECT_EQ(notes.texts(), c.opens ? QStringList() : QStringList{kNothingToUpload}) << what;
        EXPECT_FALSE(label("LabelJiaZai")->isVisible());
    }
}

TEST_F(MainWindowFixture, ServerAddressNeedsOnlyTheNetwork)
{
    // The window opens before the network is switched off, so the button is still enabled when it
    // is clicked. Set the other way round, the button would be disabled and no message would come.
    window();
    netConnected = false;
    click("dcBut服务器");
    EXPECT_EQ(notes.texts(), QStringList{kNoNetwork});
    EXPECT_TRUE(opened.isEmpty());
    netConnected = true;
    click("dcBut服务器");
    EXPECT_EQ(openers(), QStringList{"openServerAddress"});
    // Neither click runs a link test, so the address can still be changed when the present server
    // does not answer.
    EXPECT_EQ(linkTests, 0);
}

TEST_F(MainWindowFixture, ReservedAccountLabelsOpenOnlyForTheirAccounts)
{
    struct Case { QString user; quint8 level; QString label, opener; };
    // LabelJingSai asks for Mek and for level 8 as well: Mek at 7 and Zol at 9 both get nothing.
    // The other four labels go by the account alone, which is why level 1 is enough there and
    // level 9 does not help lily.
    const Case cases[] = {
        {"Mek", 8, "LabelJingSai", "openDbConsole"},
        {"Mek", 7, "LabelJingSai", ""},
        {"Zol", 9, "LabelJingSai", ""},
        {"Zol", 1, "Lab用户", "openFormatTool"},
        {"Mek", 1, "LabUser", "openRemoteLogin"},
        {"Zol", 1, "Lab信誉", "openSync"},
        {"Mek", 1, "LabXYD", "openHelpWindow"},
        {"zol", 9, "Lab用户", ""}, // exact comparison: case counts
        {"lily", 9, "LabUser", ""},
        {"lily", 9, "Lab信誉", ""},
        {"Ｍek", 9, "LabXYD", ""}, // width counts too
    };
    window();
    for (const Case& c : cases) {
        opened.clear();
        setUser(c.user, c.level, false);
        click(c.label);
        EXPECT_EQ(openers(), c.opener.isEmpty() ? QStringList() : QStringList{c.opener})
            << (c.user + "/" + c.label).toStdString();
    }
    EXPECT_TRUE(notes.messages.isEmpty()); // other users get no message
}

TEST_F(MainWindowFixture, TestSettingsAndSimulatedTestHandOverTheirMode)
{
    struct Case { QString control, mode; };
    const Case cases[] = {{"dcBut设置", "设置参数"}, {"LabelLx01", "设置参数"}, {"LabelLx02", "设置参数"},
                          {"dcBut模拟测试", "模拟测试"}};
    window();
    for (const Case& c : cases) {
        opened.clear();
        // The four controls share one opener, so the mode is all that tells the settings window
        // which of its two uses is wanted.
        click(c.control);
        ASSERT_EQ(opened.size(), 1) << c.control.toStdString();
        EXPECT_EQ(opened[0].opener, QStringLiteral("openTestSettings"));
        EXPECT_EQ(opened[0].moShi, c.mode) << c.control.toStdString();
    }
}

TEST_F(MainWindowFixture, PaperEditorGetsTheCurrentPaperOrNone)
{
    // A mode left over from an earlier hand-over. The editor has to see an empty one, so the
    // handler must overwrite this global before it opens the window.
    app().ChuanDi_MoShi = QStringLiteral("添加");
    window();
    click("dcBut编辑试卷");
    // No row P7 is inserted in this test and the editor still opens. Unlike import and question
    // entry, this button passes the number on without loading the paper first.
    app().MyUserInfo.试卷号 = QStringLiteral("P7");
    click("dcBut编辑试卷");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].moShi, QString());
    EXPECT_EQ(opened[0].shiJuanHao, QString());
    EXPECT_EQ(opened[1].shiJuanHao, QStringLiteral("P7"));
}

TEST_F(MainWindowFixture, ImportAndQuestionEditorNeedAReadableCurrentPaper)
{
    window();
    for (const QString b : {"dcBut导入试题", "dcBut录入试题"}) {
        notes.clear();
        // A number made only of blanks counts as no paper at all and gets the "not set" message,
        // not the "cannot be read" one.
        app().MyUserInfo.试卷号 = QStringLiteral(" ");
        click(b);
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, kNoPaper);
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("没有设置{当前试卷}！"));

        notes.clear();
        app().MyUserInfo.试卷号 = QStringLiteral("GONE"); // no such row
        click(b);
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("原设置的{当前试卷}无法读取，请重新设置{当前试卷}。"));
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("读{当前试卷}错误！"));
        EXPECT_EQ(app().MyUserInfo.试卷号, QString()) << "the loader clears a vanished paper";
    }
    // The record is not cleared inside the loop, so this covers the four refused clicks together.
    EXPECT_TRUE(opened.isEmpty());
    // A refusal must also give the normal pointer back; leaving early with a busy pointer would
    // show here.
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowFixture, QuestionEditorNeedsAScreenOf1240By720)
{
    struct Case { QSize twips; bool refused; };
    // Sizes are in twips, 15 to a pixel: 18585 is 1239 pixels and 10785 is 719, each one short on
    // a single side, while 18600 by 10800 is exactly 1240 by 720 and is accepted.
    const Case cases[] = {{{18585, 16200}, true}, {{28800, 10785}, true}, {{18600, 10800}, false}};
    window();
    for (const Case& c : cases) {
        notes.clear();
        screenTwips = c.twips;
        click("dcBut录入试题");
        // No current paper is set, so a refused case would have two reasons to complain. Exactly
        // one message shows that the screen is checked first and that its refusal ends the
        // handler.
        ASSERT_EQ(notes.messages.size(), 1);
        if (c.refused) {
            EXPECT_EQ(notes.messages[0].text, QStringLiteral("编辑试题时，屏幕分辨率需大于1240*720。\r\n\r\n请调整屏幕分辨率！"));
            EXPECT_EQ(notes.messages[0].title, QStringLiteral("注意屏幕分辨率："));
        } else {
            EXPECT_EQ(notes.messages[0].text, kNoPaper); // passed on to the next check
        }
    }
}

TEST_F(MainWindowFixture, StudyButtonsStartTheirOrder)
{
    window();
    click("dcBut顺序学习");
    click("dcBut难点学习");
    click("dcBut随机学习");
    EXPECT_EQ(openers(), (QStringList{"startStudy:顺序", "startStudy:难点", "startStudy:随机"}));
}

TEST_F(MainWindowFixture, ButtonsCloseThePaperListReservedLabelsDoNot)
{
    FrmLogin& w = window();
    auto* list = w.findChild<QListWidget*>("ListTop");
    // Zol may use Lab信誉, so the click below really runs its handler and the list stays open in
    // spite of it.
    setUser(QStringLiteral("Zol"), 9, false);
    w.XianShi_ShiJuanLieBiao();
    ASSERT_TRUE(list->isVisible());
    click("Lab信誉");
    EXPECT_TRUE(list->isVisible());
    click("dcBut顺序学习");
    EXPECT_FALSE(list->isVisible());
    // This call toggles the list. It shows it again only because the button click before it has
    // closed it.
    w.XianShi_ShiJuanLieBiao();
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); // a click on the window itself
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MainWindowFixture, HelpButtonAndF1OpenTheHelpFileBesideTheProgram)
{
    QList<QUrl> shown;
    // Declared after the list that its lambda fills: locals are destroyed in reverse order, so the
    // seam object goes before the list does.
    const test::ScopedSeam opener(setHelpFileOpener, [&](const QUrl& u) { shown << u; return true; });
    app().HelpFile = db->programDir() + QStringLiteral("ZOL帮助.html");
    window();
    click("dcBut帮助");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("程序目录下缺少帮助文件《ZOL帮助.html》，请重新安装该软件。")});
    // An empty file is enough, since the handler looks only for its presence.
    QFile f(app().HelpFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    click("dcBut帮助");
    QTest::keyClick(&window(), Qt::Key_F1);
    // Two entries, one from the button and one from F1. The earlier click, made while the file was
    // missing, must have added none.
    EXPECT_EQ(shown, (QList<QUrl>{QUrl::fromLocalFile(app().HelpFile), QUrl::fromLocalFile(app().HelpFile)}));
}

TEST_F(MainWindowFixture, ImportAndQuestionEditorOpenOnTheLoadedPaper)
{
    // The stored count of 99 is wrong on purpose: P1 has a single question, so a 1 read back later
    // can only come from a recount.
    ASSERT_TRUE(db->exec("INSERT INTO 试卷库 (编号, 名称, 用户号, 总题数) VALUES ('P1', '初中物理', 'other', 99)"));
    ASSERT_TRUE(db->exec("INSERT INTO 总题库 (发表号, 试卷号) VALUES ('Q1', 'P1')"));
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    // A question number left over from elsewhere. The editor must not open on it, so the handler
    // has to empty this global first.
    app().ChuanDi_FaBiaoHao = QStringLiteral("Q9");
    window();
    click("dcBut导入试题");
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(db->scalar("SELECT 总题数 FROM 试卷库 WHERE 编号 = 'P1'").toInt(), 1); // recounted first
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("初中物理"));

    click("dcBut录入试题"); // another user's paper: a hint, then the editor on the whole paper
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("你欲查看并修改他人的已有试卷。\r\n\r\n如要新录入自己的试题，需要先创建自己的试卷。"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("提示:"));
    // The import window is still in the record because nothing was cleared between the clicks, so
    // the editor is entry 1.
    ASSERT_EQ(openers(), (QStringList{"openImportExport", "openQuestionEditor"}));
    EXPECT_EQ(opened[1].faBiaoHao, QString());

    notes.clear();
    // Changing the global is enough, since the owner is compared at each click and not remembered
    // from the first.
    app().MyUserInfo.用户号 = QStringLiteral("other");
    click("dcBut录入试题"); // the owner gets no hint
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(MainWindowFixture, ImportAndQuestionEditorSayAtOnceWhenAnotherProgramHoldsTheFile)
{
    // The paper belongs to the standalone user, so no hint about another user's paper mixes with
    // the messages counted below. It has no questions, so a recount turns 99 into 0.
    ASSERT_TRUE(db->exec("INSERT INTO 试卷库 (编号, 名称, 用户号, 总题数) VALUES ('P1', '初中物理', '单机用户', 99)"));
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    keepLocalFileOpen(app().CnnLocal); // as the start-up leaves it
    window();
    const struct {
        const char* button;
        const char* work;
    } cases[] = {{"dcBut导入试题", "导入或导出试题"}, {"dcBut录入试题", "编辑试题"}};
    {
        // Holds the file until the end of this block. The clicks after the closing brace depend on
        // that release.
        test::OtherProgram other(db->path(), test::OtherProgram::Hold::OpenWrite);
        ASSERT_TRUE(other.held());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            notes.clear();
            QElapsedTimer waited;
            waited.start();
            click(QString::fromUtf8(c.button));
            EXPECT_LT(waited.elapsed(), 6000) << "asked briefly, not after the recount's busy time-out";
            ASSERT_EQ(notes.messages.size(), 1);
            EXPECT_EQ(notes.messages[0].text, QStringLiteral("本地数据库正被其他程序占用，暂时无法") + QString::fromUtf8(c.work)
                                                  + QStringLiteral("！\r\n\r\n请关闭正在使用数据库的其他程序后，再点击此按钮。"));
            EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库忙："));
            // The pointer must be back to normal after the short wait as well, not only after a
            // successful opening.
            EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
        }
        EXPECT_TRUE(opened.isEmpty());
    }
    // Once the other program lets go, the same buttons open their windows.
    notes.clear();
    click("dcBut导入试题");
    click("dcBut录入试题");
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(openers(), (QStringList{"openImportExport", "openQuestionEditor"}));
    EXPECT_EQ(db->scalar("SELECT 总题数 FROM 试卷库 WHERE 编号 = 'P1'").toInt(), 0) << "recounted once free";
    // Ends the hold taken by keepLocalFileOpen above, so that the connection is not kept open past
    // this test.
    releaseLocalFile();
}

TEST_F(MainWindowFixture, WebsiteButtonOpensTheSettingsAddress)
{
    QList<QUrl> shown;
    const test::ScopedSeam opener(setUrlOpener, [&](const QUrl& u) { shown << u; return true; });
    app().BanBenInfo.链接域名 = QStringLiteral("https://lumo.example.org/");
    window();
    click("dcBut联机服务");
    EXPECT_EQ(shown, QList<QUrl>{QUrl(QStringLiteral("https://lumo.example.org/"))});
    // The address goes to the seam alone; none of the program's own windows opens for it.
    EXPECT_TRUE(opened.isEmpty());
}
