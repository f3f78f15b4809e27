// The paper upload window against the test server: loading, the checks in their order,
// first and repeated uploads, taken question IDs, an interrupted copy and a stale list.
#include "AppSettings.h"
#include "core/MekUser.h"
#include "core/RecordIds.h"
#include "platform/net/NetState.h"
#include "remote/UploadWindowFixture.h"
#include "support/TestClock.h"

#include <QGuiApplication>
#include <QScreen>

using namespace vx;
using test::kAgainTitle1;
using test::kAgainTitle2;
using test::kCancelTitle;
using test::kConfirmTitle;

namespace {

// Drives the upload window against a real test server and reads the outcome from three places: the
// recorded messages, the numbered report lines and the data left on the server. A test puts a
// paper into the local database, opens the window, clicks upload through the fixture and then
// compares. Order matters throughout: what the window reads while loading must be arranged before
// open(), and what should go wrong at the click is changed after it. Tests of an undone upload
// share the helper below, and a notifier near the end changes local data while the window is
// asking its question.
struct UploadWindowPgTest : test::UploadWindowTest {
    // The report after a failed upload: nothing went up, every local question of the
    // paper stayed off the server, and the last line says what the server holds.
    void expectUndone(int localQuestions, const QString& serverHolds)
    {
        EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 0"));
        EXPECT_EQ(report(2), QStringLiteral("成功新修改试卷数为： 0"));
        EXPECT_EQ(report(3), QStringLiteral("新上传试题数为：0"));
        EXPECT_EQ(report(4), QStringLiteral("新修改试题数为：0"));
        EXPECT_EQ(report(5), QStringLiteral("更新带图片的试题数为：0"));
        EXPECT_EQ(report(6), QStringLiteral("更新试题中图片总数为：0"));
        EXPECT_EQ(report(7), QStringLiteral("上传试题出错数为：%1").arg(localQuestions));
        EXPECT_EQ(report(8), serverHolds);
        // 240 is also the value expected after a successful upload, so a broken run must leave the
        // progress element in the same place as a finished one.
        EXPECT_EQ(progressLeftTwips(), 240);
    }
};

const QString kQuotaFull = QStringLiteral("当前用户不能进行上传操作了，上传试卷总数已满，需提升你的信誉度了！");
// The limit is inclusive in practice: 29 questions get this text, while a paper of exactly 30 goes
// on to the confirmation.
const QString kTooFew = QStringLiteral("请注意，试题数超过30时，才能上传此试卷！-- 请录入30道试题后再来！");

} // namespace

// ---------------------------------------------------------------- loading

TEST_F(UploadWindowPgTest, ListsOwnPapersBelowLevelEightAndEveryPaperFromEight)
{
    // Written before open(), because LabelS3 is filled while the window loads; the 12.5 and the 40
    // come back in its text below.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 12.5, 积分数 = 40 WHERE 用户号 = ?"), {me}));
    const QString mine = paperWith(0);
    const QString theirs = paperWith(0, other);
    // Two papers on the server for this user give LabelS1 its 2 and leave 48 in LabelS2, so level
    // 5 allows 50. They exist apart from the local papers, which is why the list does not show
    // them.
    papers.add(me);
    papers.add(me);
    open();
    EXPECT_EQ(listed(), QStringList{mine});
    EXPECT_EQ(shown("LabelS1"), QStringLiteral("2"));
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("48"));
    EXPECT_EQ(shown("LabelS3"), QStringLiteral("用户 %1 信誉度为：5 级；现有 12.5 金币；积分数 40").arg(me));
    EXPECT_EQ(grid()->model()->columnCount(), 17);
    EXPECT_EQ(grid()->model()->headerData(14, Qt::Horizontal).toString(), QStringLiteral("总计题数"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(notes.messages.isEmpty());

    // A changed level takes effect in the list and the labels by opening again. The two server
    // papers still count, so the 78 below means an allowance of 80 at level 8.
    setLevel(me, 8);
    open();
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(listed().contains(theirs));
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("78"));
}

// Loading splits into a local and a server part: without a network the paper list is still filled
// from the local database, while the labels that need the server stay untouched.
TEST_F(UploadWindowPgTest, WithoutNetworkTheButtonIsOffAndTheLabelsKeepTheirDesign)
{
    paperWith(0);
    // The probe is replaced before open(), since the message and the disabled button are expected
    // from loading alone, without a click.
    test::ScopedSeam<NetProbe> probe(setNetProbe, [] { return false; });
    open();
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral(" 网络出现问题，退出后，请检查网络连接情况！")});
    // "000" is the label's design text. A 0 here would mean that a count had been written although
    // the server was never asked.
    EXPECT_EQ(shown("LabelS1"), QStringLiteral("000"));
    EXPECT_EQ(listed().size(), 1);
}

// On a screen 720 pixels high (the test run's own screen, see CMakeLists) the window is
// short enough for it with its title bar: the grid is shorter, the button bar at the bottom.
TEST_F(UploadWindowPgTest, OnAShortScreenTheWindowFitsWhole)
{
    // The layout under test depends on the real screen height, so on a taller screen the
    // expectations below would not apply and the test is skipped instead of failing.
    if (QGuiApplication::primaryScreen()->geometry().height() > 720)
        GTEST_SKIP() << "needs a screen at most 720 pixels high";
    paperWith(0);
    open();
    w->show();
    // QWidget::height() leaves out the window frame, so 21 pixels are added for the title bar
    // before comparing with the screen.
    EXPECT_LE(w->height() + 21, 720);
    const QWidget* bar = w->findChild<QWidget*>(QStringLiteral("picButtons"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), w->rect().bottom());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: the grid must end
    // exactly where the bar begins, with neither a gap nor an overlap.
    EXPECT_EQ(grid()->geometry().bottom() + 1, bar->y());
    // A child's geometry is relative to its parent, so the check is limited to direct children.
    // Deeper widgets would be measured in another coordinate system; those of the bar get their
    // own loop against the bar's rectangle.
    for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString();
    for (const QWidget* c : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(bar->rect().contains(c->geometry())) << c->objectName().toStdString();
}

// ---------------------------------------------------------------- the checks

TEST_F(UploadWindowPgTest, ChecksComeInTheirOrderAndWriteNothing)
{
    test::MakerAccounts makers(kPassword);
    ASSERT_TRUE(makers.ok());
    // One refusal per case. arrange runs after the login and level have been reset, so it may
    // override both, and it opens the window itself because some cases must change something after
    // loading. buttonStaysOn tells whether the upload button is still enabled after the refused
    // click.
    struct Case {
        const char* what;
        std::function<QString()> arrange; // returns the paper to select
        QString text, title;
        bool buttonStaysOn;
    };
    // Captured by reference by the probe, so a case can cut the network after the window has
    // opened; the loop sets it back to true before the next case.
    bool online = true;
    test::ScopedSeam<NetProbe> probe(setNetProbe, [&online] { return online; });
    const QString appTitle = kAppTitle;
    // Apart from the case with 29 questions, each paper here has 30, so the size check cannot
    // answer in place of the check that is meant.
    const Case cases[] = {
        {"quota spent below level 8",
         [&] {
             const QString p = paperWith(30);
             open();
             // Changed after open(), which fills this label. The check goes by the number shown
             // there, so no server papers are needed to use up the allowance.
             labelNamed(QStringLiteral("LabelS2"))->setText(QStringLiteral("0"));
             return p;
         },
         kQuotaFull, appTitle, false},
        {"the standalone user",
         [&] {
             app().MyUserInfo.用户号 = kStandaloneUser;
             const QString p = paperWith(30);
             open();
             return p;
         },
         QStringLiteral("当前用户不能进行上传操作，请更换其他用户身份登录后，再执行此操作！"), appTitle, false},
        {"another user's paper below level 8",
         [&] {
             // Level 8 is needed while loading, or the other user's paper would not be listed and
             // could not be selected. The level in memory then drops to 7, so the click meets a
             // foreign paper just below the threshold.
             setLevel(me, 8);
             const QString p = paperWith(30, other);
             open();
             app().MyUserInfo.信誉度 = 7;
             return p;
         },
         QStringLiteral("请注意，按权限只能上传自己的试卷，【不能上传他人的试卷】！"), kCancelTitle, true},
        {"29 questions",
         [&] {
             const QString p = paperWith(29);
             open();
             return p;
         },
         kTooFew, kCancelTitle, true},
        {"no network at the click",
         [&] {
             // The window loads with the network up; if it were already down, the button would be
             // off before the click and the message would come from loading.
             const QString p = paperWith(30);
             open();
             online = false;
             return p;
         },
         QStringLiteral("当前【无网络连接】，请检查后再执行此操作！"), appTitle, false},
        {"no selection",
         [&] {
             setLevel(me, 8);
             EXPECT_TRUE(localPaper(QStringLiteral(""), me, 30));
             open();
             return QString();
         },
         QStringLiteral("你没有选择试卷，请选择【单个试卷】后再操作！"), appTitle, true},
        {"a frozen server paper for Zol",
         [&] {
             // Zol gets level 9 both in the application and on the server and owns both copies of
             // the paper. Neither level nor ownership can then be the reason for the refusal,
             // which leaves the state of the server paper.
             loggedIn(QStringLiteral("Zol"), 9);
             EXPECT_TRUE(makers.setLevel(QStringLiteral("Zol"), 9));
             const QString p = papers.add(QStringLiteral("Zol"), 8);
             EXPECT_TRUE(localPaper(p, QStringLiteral("Zol"), 30));
             open();
             return p;
         },
         QStringLiteral("服务器内的【同名远程试卷】管理员已审核固化了，你无法上传新的试题了。\r\n\r\n如需重新上传，请联系管理员 -- QQ：")
             + QString::fromUtf8(settings::kAdminContact) + QStringLiteral(" ！"),
         appTitle, true},
        {"another user's server paper below level 8",
         [&] {
             // The local copy belongs to the current user, so the check on the local owner passes
             // and the conflict shows up only against the server's paper of the same ID.
             const QString p = papers.add(other, 5);
             EXPECT_TRUE(localPaper(p, me, 30));
             open();
             return p;
         },
         QStringLiteral("服务器中已有他人的【同名远程试卷】，你无权修改此试卷！"), appTitle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Network, login and level are put back before each case, because earlier cases change the
        // user, the level or the probe.
        online = true;
        loggedIn(me, 5);
        setLevel(me, 5);
        const QString p = c.arrange();
        // Cleared after arranging, so that the single message expected below can come from nothing
        // but the click.
        notes.clear();
        const QString before = serverState(p);
        upload(p);
        // Exactly one message also proves that the first failed check ends the click: no later
        // check speaks and no confirmation is asked.
        ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(notes.messages[0].text, c.text);
        EXPECT_EQ(notes.messages[0].title, c.title);
        EXPECT_EQ(button()->isEnabled(), c.buttonStaysOn);
        EXPECT_EQ(serverState(p), before);
        // This label becomes visible after a completed upload, so seeing it here would mean the
        // click had gone past the checks.
        EXPECT_FALSE(labelNamed(QStringLiteral("LabXinXi1"))->isVisibleTo(w.get()));
        // Both local tables are emptied so that the next case lists its own paper alone. An ASSERT
        // that fails earlier leaves the loop, so nothing runs on leftover rows.
        ASSERT_TRUE(local.exec(QStringLiteral("Delete From 试卷库")));
        ASSERT_TRUE(local.exec(QStringLiteral("Delete From 总题库")));
    }
}

// The counterpart of the quota and size cases above: reaching the confirmation proves that both
// checks let the paper through, and answering No keeps the test from uploading.
TEST_F(UploadWindowPgTest, QuotaBindsBelowLevelEightOnlyAndThirtyQuestionsPass)
{
    setLevel(me, 8);
    const QString p = paperWith(30);
    open();
    // Set below zero after open() has filled it. At level 5 a 0 here is already refused; at level
    // 8 even -3 must not stop the upload.
    labelNamed(QStringLiteral("LabelS2"))->setText(QStringLiteral("-3"));
    notes.answers = {false};
    upload(p);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, kConfirmTitle) << "past the quota and the size to the confirmation";
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("请确认：是否上传【本机试卷】试卷？"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(serverState(p), QString()) << "No writes nothing";
}

TEST_F(UploadWindowPgTest, ServerDownTurnsTheButtonOffAfterTheLinkTestsMessage)
{
    const QString p = paperWith(30);
    open();
    // All three connection strings are replaced after open(), so loading succeeds and the click is
    // the first to meet a server that cannot be reached.
    app().CnnSql = app().CnnSql1 = app().CnnSql2 = test::unreachableString();
    upload(p);
    // The number of messages is left open, but the last must be the error text the application
    // keeps in CuoWuXinXi.
    ASSERT_GE(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages.last().text, app().CuoWuXinXi);
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(serverState(p), QString());
}

// Same arrangement as the Zol case: level 9, own paper, server copy added with 8. Where Zol is
// refused, Mek gets as far as the replace question, so the exemption hangs on the user and not on
// the level.
TEST_F(UploadWindowPgTest, MekPassesTheFrozenPaperCheck)
{
    test::MakerAccounts makers(kPassword);
    ASSERT_TRUE(makers.ok());
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), 9));
    loggedIn(QStringLiteral("Mek"), 9);
    const QString p = papers.add(QStringLiteral("Mek"), 8);
    ASSERT_TRUE(localPaper(p, QStringLiteral("Mek"), 30));
    open();
    notes.answers = {false};
    upload(p);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, kAgainTitle1);
}

// ---------------------------------------------------------------- uploads

TEST_F(UploadWindowPgTest, FirstUploadSendsEveryQuestionAsNew)
{
    const QString p = paperWith(40);
    // A Null level is planted in question 7 to show that it is counted as 0 and does not break the
    // upload.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 总题库 Set 信誉度 = Null Where 发表号 = ?"), {test::UploadWindowTest::questionId(p, 7)}));
    open();
    upload(p);
    ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(notes.messages[0].title, kConfirmTitle);
    EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 1"));
    EXPECT_EQ(report(2), QStringLiteral("成功新修改试卷数为： 0"));
    EXPECT_EQ(report(3), QStringLiteral("新上传试题数为：40"));
    EXPECT_EQ(report(4), QStringLiteral("新修改试题数为：0"));
    EXPECT_EQ(report(5), QStringLiteral("更新带图片的试题数为：4"));
    EXPECT_EQ(report(6), QStringLiteral("更新试题中图片总数为：6"));
    EXPECT_EQ(report(7), QStringLiteral("上传试题出错数为：0"));
    EXPECT_EQ(report(8), QStringLiteral("完成处理的总题数为：40"));
    EXPECT_EQ(progressLeftTwips(), 240);
    EXPECT_TRUE(labelNamed(QStringLiteral("LabXinXi1"))->isVisibleTo(w.get()));
    // The labels are refreshed after the upload without reopening: one paper used and 49 of the 50
    // left at level 5.
    EXPECT_EQ(shown("LabelS1"), QStringLiteral("1"));
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("49"));

    EXPECT_EQ(serverQuestions(p), 40);
    EXPECT_EQ(paperValue("总题数", p).toInt(), 40);
    EXPECT_EQ(paperValue("图片题数", p).toInt(), 4);
    EXPECT_EQ(paperValue("用户号", p).toString(), me);
    const QString q1 = test::UploadWindowTest::questionId(p, 1);
    EXPECT_EQ(questionValue("用户号", q1).toString(), me) << "the local row's owner";
    // The level is raised by 4 on the way up: 1 becomes 5 here, and the Null of question 7, taken
    // as 0, becomes 4.
    EXPECT_EQ(questionValue("信誉度", q1).toInt(), 5) << "level 1 arrives as 5";
    EXPECT_EQ(questionValue("信誉度", test::UploadWindowTest::questionId(p, 5)).toInt(), 5);
    EXPECT_EQ(questionValue("信誉度", test::UploadWindowTest::questionId(p, 7)).toInt(), 4) << "a Null level is 0";
    EXPECT_EQ(questionValue("上传数", q1).toInt(), 1);
    // Question 20 has two pictures, and the second travels in a column of its own; comparing the
    // bytes shows that it arrives unchanged.
    EXPECT_EQ(questionValue("位图2", test::UploadWindowTest::questionId(p, 20)).toByteArray(), QByteArray("pic2"));
    // An upload also writes to the local database: the paper's own count goes from 4 to 5, while a
    // question new to the server starts there at 1.
    EXPECT_EQ(localValue("上传数", "试卷库", "编号", p).toInt(), 5) << "raised by one";
}

// Replacing means deleting the server's questions and inserting the local ones. One old question
// has an ID the local paper lacks and one shares an ID with it, so a leftover row and a merged row
// would both be noticed.
TEST_F(UploadWindowPgTest, RepeatedUploadReplacesTheOldServerQuestions)
{
    const QString p = paperWith(30);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 总题数) VALUES (?, '旧卷', ?, 5, 2)"), {p, me}));
    // The 7 in 答题数 is a marker: if question 3 were updated in place it would survive, while a
    // fresh row shows 0.
    for (const QString& old : {p + QStringLiteral("OLD1"), test::UploadWindowTest::questionId(p, 3)})
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题, 答题数) VALUES (?, ?, ?, '旧题', 7)"), {old, p, me}));
    open();
    upload(p);
    // Replacing asks twice with the same text under two titles, and both must be answered Yes; the
    // plain confirmation of a first upload does not appear.
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(QLatin1Char('|')).toStdString();
    const QString ask = QStringLiteral("在远程服务器中，已保存有同名试卷：旧卷（用户号：%1）\r\n\r\n本机试卷：本机试卷（用户号：%1）"
                                       "\r\n\r\n如选择【是】按钮，将删除原试卷(包含 2 题)，重新上传此试卷！"
                                       "\r\n\r\n点击【否】，将取消本次操作，不上传、修改任何信息。")
                            .arg(me);
    // The 2 in this text is the total from the server's paper row inserted above, not the 30
    // questions of the local paper.
    EXPECT_EQ(notes.messages[0].text, ask);
    EXPECT_EQ(notes.messages[0].title, kAgainTitle1);
    EXPECT_EQ(notes.messages[1].text, ask);
    EXPECT_EQ(notes.messages[1].title, kAgainTitle2);
    EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 0"));
    EXPECT_EQ(report(2), QStringLiteral("成功新修改试卷数为： 1"));
    EXPECT_EQ(report(3), QStringLiteral("新上传试题数为：0"));
    // All 30 count as modified although only one of their IDs was on the server before: the count
    // follows the paper being a replacement, not each single question.
    EXPECT_EQ(report(4), QStringLiteral("新修改试题数为：30"));
    EXPECT_EQ(serverQuestions(p), 30);
    EXPECT_TRUE(questionValue("试卷号", p + QStringLiteral("OLD1")).isNull()) << "the old question is gone";
    EXPECT_EQ(questionValue("答题数", test::UploadWindowTest::questionId(p, 3)).toInt(), 0) << "replaced, not completed";
    EXPECT_EQ(paperValue("总题数", p).toInt(), 30);
}

// The question before a server paper of the same ID is replaced names that paper as the
// server holds it wherever it is not the local one by name or owner; the same paper is
// asked of as before. No answers No and writes nothing.
TEST_F(UploadWindowPgTest, TheReplaceQuestionNamesTheServerPaperWhereItDiffers)
{
    // The 7 comes from the 总题数 column of the server's paper row; this test inserts no questions on
    // the server, so counting them would give 0.
    const QString tail = QStringLiteral("\r\n\r\n如选择【是】按钮，将删除原试卷(包含 7 题)，重新上传此试卷！"
                                        "\r\n\r\n点击【否】，将取消本次操作，不上传、修改任何信息。");
    // The column named holds the part of the text between the fixed opening and the tail. When
    // name and owner agree it is the name alone; otherwise it gives both papers with their owners.
    // The foreign owner needs level 8, because below that the upload is refused before the
    // question.
    const struct {
        const char* what;
        QString serverName, serverOwner;
        int level; // the uploader's
        QString named;
    } cases[] = {
        {"the same paper", QStringLiteral("本机试卷"), me, 5, QStringLiteral("本机试卷")},
        {"another name", QStringLiteral("另一台电脑的试卷"), me, 5,
         QStringLiteral("另一台电脑的试卷（用户号：%1）\r\n\r\n本机试卷：本机试卷（用户号：%1）").arg(me)},
        {"another owner, for a reviewer", QStringLiteral("本机试卷"), other, 8,
         QStringLiteral("本机试卷（用户号：%1）\r\n\r\n本机试卷：本机试卷（用户号：%2）").arg(other, me)},
        {"an empty name", QString(), me, 5, QStringLiteral("（用户号：%1）\r\n\r\n本机试卷：本机试卷（用户号：%1）").arg(me)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(me, c.level);
        const QString p = paperWith(30);
        // A null QString in the table is bound as a typed null value, so that case stores NULL as
        // the paper's name and the question must still be built from it.
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 总题数) VALUES (?, ?, ?, 5, 7)"),
                                     {p, c.serverName.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.serverName),
                                      c.serverOwner}));
        open();
        notes.clear();
        notes.answers = {false};
        const QString before = serverState(p);
        upload(p);
        ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(notes.messages[0].title, kAgainTitle1);
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("在远程服务器中，已保存有同名试卷：") + c.named + tail);
        // The first question is answered No, so the second is never asked and the server's data
        // must be identical.
        EXPECT_EQ(serverState(p), before);
    }
}

// One account on two PCs (two program folders) within one clock hour. Logged in, the
// second PC's new paper ID skips the one the first PC has uploaded (offline, logged out
// or with the server silent, the local file alone decides, as before); a paper the second
// PC numbered alike meanwhile is replaced only after a question that names the first
// PC's paper as the server holds it.
TEST_F(UploadWindowPgTest, TwoPcsOfOneAccountInOneHourNumberApartAndAreToldWhatIsReplaced)
{
    // The clock is held still because the ID depends on the time. With one account and one hour
    // both PCs get the same prefix, and only the last two digits can keep their papers apart.
    test::TestClock clock(QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9)));
    const QString prefix = me + QStringLiteral("K128NE");
    const QString first = prefix + QStringLiteral("01");
    papers.track(first);
    papers.track(prefix + QStringLiteral("02"));

    // PC 1 numbers its paper and uploads it.
    ASSERT_EQ(XinBianHao_ShiJuan(me), first);
    // Asking for a new ID reserves nothing, so the row is inserted by hand under the ID just
    // returned.
    ASSERT_TRUE(local.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 总题数, 信誉度) Values (?, 'PC1 试卷甲', ?, 30, 5)"),
                           {first, me}));
    for (int i = 1; i <= 30; ++i)
        ASSERT_TRUE(localQuestion(questionId(first, i), first, 1, QVariant(), QVariant(), me));
    open();
    upload(first);
    ASSERT_EQ(notes.texts(), QStringList{QStringLiteral("请确认：是否上传【PC1 试卷甲】试卷？")});
    ASSERT_EQ(serverQuestions(first), 30);
    // Snapshot of the first PC's paper, compared at the very end after the second PC has answered
    // No.
    const QString uploaded = serverState(first);

    // PC 2, the same account: its own program folder, no paper of the hour yet (a new
    // folder starts from a fresh state, so the run's is put back first).
    const AppState run = app();
    test::TempLocalDb pc2;
    ASSERT_TRUE(pc2.ok());
    app() = run;
    // Comes after the saved state is put back, since that copy still belongs to the first PC and
    // its program folder.
    pc2.use();
    notes.clear();
    // The second folder holds no paper, so by itself it would give 01; the server already has 01,
    // and the number moves on to 02.
    EXPECT_EQ(XinBianHao_ShiJuan(me), prefix + QStringLiteral("02")) << "free on the server too";
    {
        // The block limits the missing network to this one call. When it ends the former probe is
        // back, so the next two checks fail to reach the server for their own reasons: logged out,
        // then an unreachable address.
        test::ScopedSeam<NetProbe> offline(setNetProbe, [] { return false; });
        EXPECT_EQ(XinBianHao_ShiJuan(me), first);
    }
    app().YuanChengDengLu = false;
    EXPECT_EQ(XinBianHao_ShiJuan(me), first);
    app().YuanChengDengLu = true;
    // Kept so that it can be restored: the upload further down needs the working connection again.
    const QString serverString = app().CnnSql;
    app().CnnSql = test::unreachableString();
    EXPECT_EQ(XinBianHao_ShiJuan(me), first);
    app().CnnSql = serverString;
    // Falling back to the local file is silent; neither the missing network nor the dead server
    // may raise a message when a number is chosen.
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();

    // A paper PC 2 numbered while it was offline meets PC 1's on the upload.
    ASSERT_TRUE(pc2.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 总题数, 信誉度) Values (?, 'PC2 试卷乙', ?, 31, 5)"),
                         {first, me}));
    // 31 questions against the server's 30, so that the number in the replace question shows which
    // of the two papers was counted.
    for (int i = 1; i <= 31; ++i)
        ASSERT_TRUE(pc2.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 性质, 问题, 答案) Values (?, ?, ?, '1', '乙题', 'A')"),
                             {questionId(first, i), first, me}));
    open();
    notes.answers = {false};
    upload(first);
    ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(notes.messages[0].title, kAgainTitle1);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("在远程服务器中，已保存有同名试卷：PC1 试卷甲（用户号：%1）\r\n\r\n本机试卷：PC2 试卷乙（用户号：%1）"
                             "\r\n\r\n如选择【是】按钮，将删除原试卷(包含 30 题)，重新上传此试卷！"
                             "\r\n\r\n点击【否】，将取消本次操作，不上传、修改任何信息。")
                  .arg(me));
    EXPECT_EQ(serverState(first), uploaded) << "No keeps PC 1's paper";
}

// The replacement is refused after both questions have been answered Yes. Since the old questions
// must still be there, deleting them and writing the new row have to succeed or fail together.
TEST_F(UploadWindowPgTest, RepeatedUploadRefusedByTheServerKeepsTheOldQuestions)
{
    // The list says 30, but ten questions went since: the recount sends 20.
    const QString p = paperWith(30);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 总题数) VALUES (?, '旧卷', ?, 5, 1)"), {p, me}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题) VALUES (?, ?, ?, '旧题')"), {p + QStringLiteral("OLD1"), p, me}));
    open();
    // Deleted after open(), because the check at the click goes by the listed 30. Deleted earlier,
    // the paper would show 20 and be stopped there, never reaching the server's own limit.
    ASSERT_TRUE(local.exec(QStringLiteral("Delete From 总题库 Where 试卷号 = ? And 发表号 > ?"), {p, test::UploadWindowTest::questionId(p, 20)}));
    const QString before = serverState(p);
    upload(p);
    // Two replace questions and then the refusal. Exactly 20 is still too few for the server,
    // whose text asks for more than 20.
    ASSERT_EQ(notes.messages.size(), 3);
    EXPECT_EQ(notes.messages[2].text, QStringLiteral("请注意，试题数超过20时，才能上传此试卷集！--请录入多道试题后再来！"));
    EXPECT_EQ(notes.messages[2].title, kCancelTitle);
    EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 0"));
    EXPECT_EQ(report(2), QStringLiteral("成功新修改试卷数为： 0"));
    EXPECT_EQ(serverState(p), before) << "the old questions stay when the server refuses the row";
}

// Question IDs are unique across papers, so an ID held by a foreign paper cannot be used again.
// The question gets the next free number of its own paper, 31 after 30, and the change is made in
// the local database too, so that both sides keep the same ID.
TEST_F(UploadWindowPgTest, IdTakenByAnotherPaperIsRenumberedSilently)
{
    const QString foreign = papers.add(other);
    const QString p = paperWith(30);
    const QString clash = test::UploadWindowTest::questionId(p, 4);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题) VALUES (?, ?, ?, '别人的题')"), {clash, foreign, other}));
    open();
    upload(p);
    // The confirmation is the one message; renumbering is neither asked about nor reported, and
    // the question counts as uploaded, not as an error.
    ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(report(3), QStringLiteral("新上传试题数为：30"));
    EXPECT_EQ(report(7), QStringLiteral("上传试题出错数为：0"));
    const QString renumbered = test::UploadWindowTest::questionId(p, 31);
    // Looking up the ID by itself tests for existence: the row answers with its own ID, a missing
    // row with Null. The new ID must exist locally and the old one must be gone.
    EXPECT_EQ(localValue("发表号", "总题库", "发表号", renumbered).toString(), renumbered);
    EXPECT_TRUE(localValue("发表号", "总题库", "发表号", clash).isNull());
    EXPECT_EQ(questionValue("试卷号", renumbered).toString(), p);
    // The foreign question keeps its text, so the clash was not settled by overwriting it.
    EXPECT_EQ(questionValue("问题", clash).toString(), QStringLiteral("别人的题"));
    EXPECT_EQ(serverQuestions(p), 30);
}

// In the only batch, and in the second of three (sent while the third is being read).
TEST_F(UploadWindowPgTest, FailedCopyStopsWithItsNumberAndLeavesTheServerAsBefore)
{
    // Batches hold 200 questions: 30 fit into one, while 450 make 200, 200 and 50. Question 312
    // therefore lies in the second batch, after a first one that was already sent and must be
    // undone too.
    for (const auto& [questions, badAt] : {std::pair{30, 12}, std::pair{450, 312}}) {
        const QString p = paperWith(questions);
        const QString bad = test::UploadWindowTest::questionId(p, badAt);
        // PostgreSQL text cannot contain a NUL character, so the server rejects exactly this row
        // while the local database stores it without complaint.
        ASSERT_TRUE(local.exec(QStringLiteral("Update 总题库 Set 问题 = ? Where 发表号 = ?"), {QStringLiteral("题干") + QChar(0) + QStringLiteral("尾"), bad}));
        open();
        notes.clear();
        // Taken over all tables and not just this paper, so a stray write anywhere on the server
        // would show.
        const QString before = test::allTablesDigest();
        upload(p);
        ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(QLatin1Char('|')).toStdString();
        const test::RecordedMessage& stop = notes.messages[1];
        EXPECT_EQ(stop.title, QStringLiteral("中断上传错误"));
        // A rejected row is named exactly, 312 and its ID, not by the start of its batch as with a
        // lost connection.
        EXPECT_TRUE(stop.text.startsWith(QStringLiteral("上传第 %1 道试题（编号：%2）时出现错误! \r\n\r\n").arg(badAt).arg(bad)))
            << stop.text.toStdString();
        EXPECT_EQ(test::allTablesDigest(), before) << "neither the paper row nor any question";
        expectUndone(questions, QStringLiteral("服务器内没有此试卷"));
    }
}

// The server lost while it takes question k: the whole upload is undone, whether the
// paper is new or replaces a reviewed one (whose level stays), and the message says that
// the connection was lost, naming the first question of the batch in flight (of three
// batches, the third's), never the question's text.
TEST_F(UploadWindowPgTest, ServerLostAtAQuestionLeavesTheServerAsBefore)
{
    // named is the first question of the batch being sent, because a broken connection does not
    // tell which row was reached. Question 25 lies in 1 to 200 and gives 1; question 449 lies in
    // 401 to 450 and gives 401.
    const struct {
        bool onServer;
        int questions, lostAt, named;
    } cases[] = {{false, 40, 25, 1}, {true, 40, 25, 1}, {false, 450, 449, 401}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onServer << " " << c.questions);
        const QString p = paperWith(c.questions);
        // The local level 3 differs from the 7 on the server, so the digest would change if the
        // undone upload had touched the server paper's level.
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 信誉度 = 3 Where 编号 = ?"), {p}));
        if (c.onServer) {
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 总题数) VALUES (?, '旧卷', ?, 7, 1)"), {p, me}));
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题) VALUES (?, ?, ?, '旧题')"),
                                         {p + QStringLiteral("OLD1"), p, me}));
        }
        // The connection is lost when the row with this ID is inserted, which fixes the moment by
        // question and not by time. The object lives for one pass of the loop, so each case sets
        // its own.
        const test::ServerLostWhen lost(QStringLiteral("总题库"), QStringLiteral("INSERT"),
                                        QStringLiteral("NEW.发表号 = '%1'").arg(test::UploadWindowTest::questionId(p, c.lostAt)));
        ASSERT_TRUE(lost.ok());
        open();
        notes.clear();
        const QString before = test::allTablesDigest();
        upload(p);
        // A new paper asks once and a replacement twice before the failure, so the last message is
        // checked and not their number.
        ASSERT_FALSE(notes.messages.isEmpty());
        EXPECT_EQ(notes.messages.last().title, QStringLiteral("中断上传错误"));
        EXPECT_EQ(notes.messages.last().text,
                  QStringLiteral("上传第 %1 道试题（编号：%2）时，与服务器的网络连接断开了，中断上传！\r\n\r\n"
                                 "请检查网络连接后，再重新上传此试卷。")
                      .arg(c.named)
                      .arg(test::UploadWindowTest::questionId(p, c.named)));
        EXPECT_EQ(test::allTablesDigest(), before);
        expectUndone(c.questions, c.onServer ? QStringLiteral("服务器内此试卷现有试题数为：1") : QStringLiteral("服务器内没有此试卷"));
    }
}

// A batch that would take the account's server questions past the quota of its level:
// the upload stops with the quota named and is undone whole.
TEST_F(UploadWindowPgTest, UploadPastTheQuotaIsUndoneWithItsMessage)
{
    const QString p = paperWith(30);
    // 30 pictures of 50 KB make 1500 KB, past the 1 MB allowed below; the 21st alone brings the
    // sum to 1050 KB, over 1024.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 总题库 Set 图片 = 'jpg', 位图 = ? Where 试卷号 = ?"), {QByteArray(50 * 1024, 'p'), p}));
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    open();
    const QString before = test::allTablesDigest();
    upload(p);
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("超出上传限额"));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("你在服务器中保存的试题已达到你的信誉度所允许的上限（1 MB），本次上传已全部撤销！\r\n\r\n"
                                                     "请联系管理员删除你在服务器中不再需要的试卷，或提升信誉度后再上传。"));
    EXPECT_EQ(test::allTablesDigest(), before);
    expectUndone(30, QStringLiteral("服务器内没有此试卷"));
}

// A second copy of the account uploads while the first holds the account's upload turn
// (a new paper's row sent, its transaction still open): the call that needs the turn
// waits out the server's lock time-out, and the upload stops with what is true, whether
// its paper is new (its row waits) or on the server already (its first batch waits);
// nothing of it is kept.
TEST_F(UploadWindowPgTest, AnUploadWhileAnotherOfTheAccountRunsIsToldToWaitForIt)
{
    test::ClientSession first;
    ASSERT_TRUE(first.isOpen());
    const QString firstPaper = papers.fresh();
    // The transaction stays open through both passes of the loop, because it holds the turn the
    // second upload waits for; ending it earlier would let that upload through.
    ASSERT_EQ(first.run(QStringLiteral("BEGIN")), QString());
    // The three-argument form of arg() fills all places in one pass, so a percent sign inside the
    // session value is not taken for another placeholder.
    ASSERT_EQ(first.scalar(QStringLiteral("SELECT 结果 FROM ShangChuan_ShiJuan('%1', '{\"编号\": \"%2\", \"用户号\": \"%3\", "
                                          "\"总题数\": 30}')")
                               .arg(test::userSession(me), firstPaper, me))
                  .toInt(),
              3);
    for (const bool onServer : {false, true}) {
        SCOPED_TRACE(onServer ? "paper on the server" : "new paper");
        const QString p = paperWith(30);
        if (onServer) {
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 总题数) VALUES (?, '本机试卷', ?, 5, 1)"),
                                         {p, me}));
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题) VALUES (?, ?, ?, '旧题')"),
                                         {p + QStringLiteral("OLD1"), p, me}));
        }
        open();
        notes.clear();
        // The first session's row is not committed, so other connections do not see it and the
        // digest is the same before and after.
        const QString before = test::allTablesDigest();
        upload(p);
        ASSERT_FALSE(notes.messages.isEmpty());
        // One confirmation for a new paper or two replace questions for a known one, then the
        // message that stops the upload.
        EXPECT_EQ(notes.messages.size(), onServer ? 3 : 2) << notes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(notes.messages.last().title, QStringLiteral("中断上传操作"));
        EXPECT_EQ(notes.messages.last().text, QStringLiteral("该账号的另一次上传正在进行，请等它完成后再上传。"));
        EXPECT_EQ(test::allTablesDigest(), before);
        expectUndone(30, onServer ? QStringLiteral("服务器内此试卷现有试题数为：1") : QStringLiteral("服务器内没有此试卷"));
    }
    // Gives up the turn and drops the first paper's row, so this test leaves nothing of it on the
    // server.
    EXPECT_EQ(first.run(QStringLiteral("ROLLBACK")), QString());
}

namespace {

// Answers Yes and, at the confirmation, deletes the paper's local questions: the list
// read at the click is then empty.
struct DeletingNotifier : test::RecordingNotifier {
    explicit DeletingNotifier(std::function<void()> f) : onAsk(std::move(f)) {}
    bool askYesNo(const QString& text, const QString& title) override
    {
        // Runs before the answer is returned, so the rows are gone by the time the window acts on
        // the Yes. The base class still records the message and supplies the answer.
        onAsk();
        return RecordingNotifier::askYesNo(text, title);
    }
    std::function<void()> onAsk;
};

} // namespace

// The size check at the click passes on the 30 questions listed at opening, and the rows vanish
// during the confirmation. The upload must cope with an empty read instead of relying on the
// earlier count.
TEST_F(UploadWindowPgTest, QuestionsDeletedAfterTheListWasReadLeaveNothingToUpload)
{
    const QString p = paperWith(30);
    open();
    // Created after open() and used for the click in place of the fixture's notes, so the question
    // is recorded in its own messages.
    DeletingNotifier deleting([&] { local.exec(QStringLiteral("Delete From 总题库 Where 试卷号 = ?"), {p}); });
    upload(p);
    EXPECT_EQ(deleting.messages.size(), 1);
    EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 1"));
    // The space before the 0 matters: after a run that handled questions these lines are written
    // without it, so the spaced form shows that they were not rewritten.
    for (int k = 3; k <= 7; ++k)
        EXPECT_TRUE(report(k).endsWith(QStringLiteral("： 0"))) << report(k).toStdString();
    EXPECT_EQ(report(8), QStringLiteral("没有试题可以上传！"));
    EXPECT_EQ(serverQuestions(p), 0);
}
