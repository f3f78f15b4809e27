// The download of the selected paper through the browser, against the test server.
#include "core/MekUser.h"
#include "remote/BrowserFixture.h"

using namespace vx;

namespace {

// The kM constants are whole message texts and are compared with notes.texts(). The kQ constants
// are the titles of the questions, as returned by titles(), since the texts of some questions
// contain amounts.
const QString kM1 = QStringLiteral("当前用户不能进行下载试卷集的操作，请更换其他用户身份登录后再操作！");
const QString kM3 = QStringLiteral("你的下载数已满，不能再下载试卷了。请删除部分试卷，再来下载！");
const QString kM5 = QStringLiteral("你没有选择试卷，请选择【单个试卷】后再进行操作！");
const QString kM7 = QStringLiteral("你没能下载此试卷集，出现未知错误或网络连接出现问题！");
const QString kM8 = QStringLiteral("你没能下载此试卷集，出现未知错误或你的权限不足！");
const QString kM9 = QStringLiteral("程序运行错误，有可能是断线了或远程数据库没有启用，请仔细检查网络状态！");
const QString kQ1 = QStringLiteral("是否下载该试卷的【原有版本】？");
const QString kQ2 = QStringLiteral("是否下载该试卷的所有试题？");
const QString kQ3 = QStringLiteral("是否下载U币试卷？");
// Follows kM7 or kM9 when the copy fails after the coins were already taken, and tells the user
// that the next attempt is free.
const QString kPurchaseKept = QStringLiteral("\r\n\r\n此试卷已记入你的下载记录，再次下载时不再扣减 U 币。");

// Adds a paper owner to the browser fixture, and helpers that run one download and sum up what the
// user was told. The tests compare three places: the messages, the server's coins and records, and
// the local file.
struct DownloadPgTest : test::BrowserTest {
    void SetUp() override
    {
        BrowserTest::SetUp();
        owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    }
    // The pause has to end first, as it disables the button. clear() drops earlier messages, so
    // notes afterwards holds those of this download alone; answers queued before the call must
    // survive it, because the tests set them beforehand.
    void download(const QString& paperId)
    {
        endPause();
        select(paperId);
        notes.clear();
        button("Com下载数据")->click();
    }
    // Gives one list in the order shown: notes under the program's own title appear with their
    // text, questions with their title.
    QStringList titles() const
    {
        QStringList out;
        for (const auto& m : notes.messages)
            out << (m.title == kAppTitle ? m.text : m.title);
        return out;
    }
    // count local papers of other owners.
    void otherOwnersPapers(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(localPaper(QStringLiteral("OTHER%1").arg(i), QStringLiteral("someone")));
    }
    // A paper of another owner priced 3 coins, with the questions paper + "1" ... "6".
    QString sixQuestions()
    {
        const QString p = paper(owner, 6, 3, 6);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and so does not
        // compile in a function that returns a QString.
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(serverQuestion(p + QString::number(i), p));
        return p;
    }
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while shown() runs.
    QString info(int i) const { return shown(QStringLiteral("LabXinXi%1").arg(i).toUtf8().constData()); }
    QString owner;
};

} // namespace

// Checks the order of the refusals: first the account, then the number of local places, which
// depends on the user's level.
TEST_F(DownloadPgTest, AccountAndQuotaComeFirst)
{
    const QString p = paper(owner, 6, 0, 0);
    const QString me = logIn(0);
    open();
    {
        // With the network reported as down, a test of the connection made first would give some
        // other message than kM1.
        test::ScopedSeam<NetProbe> offline(setNetProbe, [] { return false; });
        app().YuanChengDengLu = false;
        download(p);
        EXPECT_EQ(notes.texts(), QStringList{kM1}) << "before any network test";
        app().YuanChengDengLu = true;
        // The login flag alone is not enough: the standalone user is refused even with it set.
        app().MyUserInfo.用户号 = kStandaloneUser;
        download(p);
        EXPECT_EQ(notes.texts(), QStringList{kM1});
        app().MyUserInfo.用户号 = me;
    }
    download(p);
    EXPECT_EQ(notes.texts(), QStringList{kM3}) << "level 0 has no place";

    logIn(3);
    // 60 papers of others fill all places of level 3. Deleting one leaves 59, the download takes
    // the last place, and LabelS2 goes to 0.
    otherOwnersPapers(60);
    open();
    download(p);
    EXPECT_EQ(notes.texts(), QStringList{kM3});
    ASSERT_TRUE(local.exec(QStringLiteral("Delete From 试卷库 Where 编号 = 'OTHER0'")));
    download(p);
    EXPECT_EQ(notes.messages.size(), 0) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(localValue("用户号", "试卷库", "编号", p).toString(), owner);
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("0"));
    download(p);
    EXPECT_EQ(notes.texts(), QStringList{kM3}) << "a re-download needs a place too";
}

// 59 of 60 places are taken. The user's own paper is not counted, so one place is still free after
// the download; another owner's paper would have left 0.
TEST_F(DownloadPgTest, OwnPaperUsesNoPlace)
{
    const QString me = logIn(3);
    otherOwnersPapers(59);
    const QString mine = paper(me, 6, 0, 0);
    open();
    download(mine);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(localValue("用户号", "试卷库", "编号", mine).toString(), me);
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("1"));
}

// Walks through the questions that precede a download, which depend on the local copy's owner and
// date and on the price. A coin balance is carried from step to step, so the order of the steps
// matters.
TEST_F(DownloadPgTest, PricesCoinsAndVersions)
{
    const QString free = paper(owner, 6, 0, 0);
    const QString priced = paper(owner, 6, 10, 0, 1);
    const QString me = logIn(5, 30);
    open();
    // A value the server does not hold, as the account has 30 there. If the free download read the
    // user again, the 77 would be overwritten.
    app().YcUserInfo.虚拟金 = 77;
    download(free);
    EXPECT_TRUE(notes.messages.isEmpty()) << "a free paper asks nothing";
    EXPECT_EQ(app().YcUserInfo.虚拟金, 77) << "and reads no one again";

    download(priced);
    EXPECT_EQ(titles(), QStringList{kQ3});
    EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("下载该试卷将扣减你10个 U 币！\r\n\r\n")));
    EXPECT_EQ(coins(me).toDouble(), 20);

    // Present with the same date: Q1, Q2, then 1 coin named; 10 needed all the same.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 9 WHERE 用户号 = ?"), {me}));
    // 9 coins would cover the charge of 1, yet the download is refused because the full price of
    // 10 must be at hand. With 10 it goes ahead, and 10 - 1 = 9 remain.
    download(priced);
    EXPECT_EQ(titles(), (QStringList{kQ1, kQ2, QStringLiteral("你的虚拟金为：9 个 U 币")}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 10 WHERE 用户号 = ?"), {me}));
    download(priced);
    EXPECT_EQ(titles(), (QStringList{kQ1, kQ2, kQ3}));
    EXPECT_TRUE(notes.messages[2].text.startsWith(QStringLiteral("下载该试卷将扣减你1个 U 币！")));
    EXPECT_EQ(coins(me).toDouble(), 9) << "the server charges the re-download 1 coin";

    // An earlier local date asks Q2 only; a missing one counts as 2000-01-01.
    for (const char* localDate : {static_cast<const char*>("2024-03-04 23:59:59"), static_cast<const char*>(nullptr)}) {
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 审核日期 = ? Where 编号 = ?"),
                               {localDate ? QVariant(QString::fromUtf8(localDate)) : QVariant(), free}));
        download(free);
        EXPECT_EQ(titles(), QStringList{kQ2}) << (localDate ? localDate : "none");
    }
    // A No ends it with nothing charged.
    notes.answers = {true, false};
    // The No to kQ2 ends the download before the coins question, so the balance stays at 9.
    download(priced);
    EXPECT_EQ(titles(), (QStringList{kQ1, kQ2}));
    EXPECT_EQ(coins(me).toDouble(), 9);

    // An empty local owner is no local copy: nothing asked, flag 0, the row updated.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 用户号 = '', 名称 = '旧' Where 编号 = ?"), {free}));
    download(free);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(localValue("用户号", "试卷库", "编号", free).toString(), owner);
    EXPECT_EQ(info(2), QStringLiteral("成功新修改试卷数为：1"));
}

// The price and the balance that count are the server's, not those the browser read when it listed
// the papers.
TEST_F(DownloadPgTest, CoinsFromTheServerAndItsOwnPrice)
{
    const QString priced = paper(owner, 6, 5, 0);
    const QString other = paper(owner, 6, 1, 0, 1);
    const QString me = logIn(5, 20);
    open();
    // The server's price moved on since the listing: it charges its own.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 虚拟金 = 7 WHERE 编号 = ?"), {priced}));
    // The list was read while the price was 5. The question names 7, and 20 - 7 = 13 remain, with
    // one row in the download records.
    download(priced);
    EXPECT_EQ(titles(), QStringList{kQ3});
    EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("下载该试卷将扣减你7个 U 币！"))) << "the server's price, named";
    EXPECT_EQ(coins(me).toDouble(), 13);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 下载记录表 WHERE 用户号 = ?"), {me}).toInt(), 1);

    // An unreadable user row counts 0 coins.
    app().MyUserInfo.用户号 = QStringLiteral("nobody!");
    download(other);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("你的虚拟金为：0 个 U 币")});
}

// Covers a refusal by the server, a paper whose id looks like a zero value, and a click with no
// paper to select. A refused download must leave no local row, no result box and no pause.
TEST_F(DownloadPgTest, RefusalsAndMissingSelection)
{
    const QString p = paper(owner, 6, 0, 0);
    logIn(6);
    open();
    // The paper fell below what the user may list after the listing: the server refuses.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 信誉度 = 2 WHERE 编号 = ?"), {p}));
    download(p);
    EXPECT_EQ(notes.texts(), QStringList{kM8});
    EXPECT_FALSE(localValue("编号", "试卷库", "编号", p).isValid());
    // isHidden() reports the state of the box itself; isVisible() would also be false just because
    // its window is not shown.
    EXPECT_TRUE(control<QGroupBox>("FrameXinXi")->isHidden());
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("类别：")) << "no pause";

    // A returned 编号 of "0" is a paper like any other.
    papers.track(QStringLiteral("0"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 类别, 排序, 总题数) "
                                                "VALUES ('0', '零', ?, 6, ?, -1, 0)"),
                                 {owner, category}));
    endPause();
    button("cmdRefresh")->click();
    download(QStringLiteral("0"));
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(localValue("名称", "试卷库", "编号", QStringLiteral("0")).toString(), QStringLiteral("零"));

    endPause();
    control<QComboBox>("ComboDrop")->setCurrentIndex(2); // a category without papers
    // The pause must be over before the click, or the disabled button would ignore it and kM5
    // would not appear.
    endPause();
    notes.clear();
    button("Com下载数据")->click();
    EXPECT_EQ(notes.texts(), QStringList{kM5});
}

// Mixes new and existing questions, with and without pictures, so that each counter in the result
// box has a value that can be worked out. It then checks which local columns the copy replaces and
// which it keeps.
TEST_F(DownloadPgTest, TheCopyCountsAndResetsTheCounters)
{
    const QString p = paper(owner, 6, 0, 20);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 名称 = '新名', 排序 = 33 WHERE 编号 = ?"), {p}));
    for (int i = 1; i <= 20; ++i) {
        const QString q = p + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        // Question 1 has two picture types. Question 2 has a single blank, which does not count as
        // a picture. That gives 1 question with pictures and 2 pictures in all.
        ASSERT_TRUE(i == 1 ? serverQuestion(q, p, 5, QStringLiteral("jpg"), QStringLiteral("gif"))
                    : i == 2 ? serverQuestion(q, p, 5, QStringLiteral(" "))
                             : serverQuestion(q, p));
        // Five of the 20 exist locally, hence 5 changed and 15 new. The fifth is filed under
        // another paper; it counts as changed and is moved to this one, which brings the local
        // total for the paper to 20.
        if (i <= 5) { // present locally, one of them in another paper, answered
            ASSERT_TRUE(localQuestion(q, i == 5 ? QStringLiteral("ELSEWHERE") : p, 3));
        }
    }
    ASSERT_TRUE(local.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 排序, 上传数, 总分钟数) "
                                          "Values (?, '旧名', '', 12, 4, 90)"),
                           {p}));
    // A value other than 0 in all local questions, so that the reset of this column by the copy
    // can be seen.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 总题库 Set 随机数 = 0.5")));
    const QString fresh = paper(owner, 6, 0, 0, 40);
    logIn(5);
    open();
    download(p);
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(control<QGroupBox>("FrameXinXi")->isHidden());
    EXPECT_EQ(info(1), QStringLiteral("成功新下载试卷数为：0"));
    EXPECT_EQ(info(2), QStringLiteral("成功新修改试卷数为：1"));
    EXPECT_EQ(info(3), QStringLiteral("新下载试题数为：15"));
    EXPECT_EQ(info(4), QStringLiteral("新修改试题数为：5"));
    EXPECT_EQ(info(5), QStringLiteral("更新带图片的试题数为：1"));
    EXPECT_EQ(info(6), QStringLiteral("更新试题中图片总数为：2"));
    EXPECT_EQ(info(7), QStringLiteral("下载试题出错数为：0"));
    EXPECT_EQ(info(8), QStringLiteral("完成处理的总题数为：20"));
    EXPECT_EQ(control<QLabel>("LabXinXi8")->x(), ui::twipsToPixels(240));
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("10 秒")) << "the pause starts";

    // The paper row: updated, its own other columns kept.
    EXPECT_EQ(localValue("名称", "试卷库", "编号", p).toString(), QStringLiteral("新名"));
    // The server's row says 33; the local 12 is the user's own and must survive the update.
    EXPECT_EQ(localValue("排序", "试卷库", "编号", p).toInt(), 12);
    EXPECT_EQ(localValue("总分钟数", "试卷库", "编号", p).toInt(), 90);
    EXPECT_EQ(localValue("总题数", "试卷库", "编号", p).toInt(), 20);
    EXPECT_EQ(local.scalar(QStringLiteral("Select Count(*) From 总题库 Where 试卷号 = ?"), {p}).toInt(), 20);
    // Counting the rows that meet all the conditions at once covers every question: a single one
    // not reset or not copied would make it 19.
    EXPECT_EQ(local.scalar(QStringLiteral("Select Count(*) From 总题库 Where 试卷号 = ? And 答题数 = 0 And 答对数 = 0 "
                                          "And 随机数 = 0 And 信誉度 = 5 And 答案 = 'B'"),
                           {p})
                  .toInt(),
              20);
    const QString first = p + QStringLiteral("0001");
    EXPECT_EQ(localValue("位图2", "总题库", "发表号", first).toByteArray(), QByteArray("srv2"));
    EXPECT_EQ(localValue("发表日期", "总题库", "发表号", first).toString(), QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_EQ(localValue("得分数", "总题库", "发表号", first).toDouble(), 2.5);

    // A new paper row gets 排序 0.
    download(fresh);
    EXPECT_EQ(info(1), QStringLiteral("成功新下载试卷数为：1"));
    EXPECT_EQ(info(8), QStringLiteral("完成处理的总题数为：0"));
    EXPECT_EQ(localValue("排序", "试卷库", "编号", fresh).toInt(), 0);
}

// The charge is committed on the server before the questions are read, while the local copy is all
// or nothing. A failure in between must leave the local file untouched and the purchase on record,
// so that the next attempt costs nothing.
TEST_F(DownloadPgTest, ALocalFailureHalfWayKeepsThePurchaseAndTheNextDownloadIsFree)
{
    const QString p = sixQuestions();
    // The local file refuses the fourth question.
    ASSERT_TRUE(local.exec(QStringLiteral("Create Trigger refuse Before Insert On 总题库 When new.发表号 = '%1' "
                                          "Begin Select Raise(Abort, 'refused'); End")
                               .arg(p + QStringLiteral("4"))));
    const QString me = logIn(5, 10);
    open();
    // Taken after the trigger was created, so the comparison below covers only what the download
    // itself changes.
    const QString localBefore = local.digest();
    notes.answers = {true};
    download(p);
    EXPECT_EQ(titles(), (QStringList{kQ3, kM9 + kPurchaseKept}));
    EXPECT_EQ(info(1), QStringLiteral("成功新下载试卷数为：0")) << "the paper row was undone";
    EXPECT_EQ(info(2), QStringLiteral("成功新修改试卷数为：0"));
    EXPECT_EQ(info(3), QStringLiteral("新下载试题数为：0"));
    EXPECT_EQ(info(7), QStringLiteral("下载试题出错数为：1"));
    EXPECT_EQ(local.digest(), localBefore) << "neither the paper row nor any question";
    // 10 - 3 = 7: the local failure does not return the coins.
    EXPECT_EQ(coins(me).toDouble(), 7) << "the charge was committed before the read";
    EXPECT_TRUE(shown("LabelS3").contains(QStringLiteral("现有 7 金币"))) << shown("LabelS3").toStdString();
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("10 秒"));

    // Mended, the next download names no coins and charges none.
    ASSERT_TRUE(local.exec(QStringLiteral("Drop Trigger refuse")));
    download(p);
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coins(me).toDouble(), 7);
    EXPECT_EQ(info(3), QStringLiteral("新下载试题数为：6"));
    EXPECT_EQ(local.scalar(QStringLiteral("Select Count(*) From 总题库 Where 试卷号 = ?"), {p}).toInt(), 6);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 下载记录表 WHERE 用户号 = ? AND 试卷号 = ?"), {me, p}).toInt(), 1);
}

// The same promise as for a local failure, but here the server is lost while the questions are
// being read, and the paper already has a local row that must keep its old content.
TEST_F(DownloadPgTest, ServerLostAtAQuestionLeavesTheLocalFileAsItWasAndTheRetryFree)
{
    const QString p = sixQuestions();
    const QString me = logIn(5, 10);
    // The paper is on this PC already (its row only): the failed copy must not report it updated.
    ASSERT_TRUE(local.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 审核日期) Values (?, '旧名', ?, '2020-01-01 00:00:00')"),
                           {p, owner}));
    open();
    {
        // Holds for this block only: the read fails at question 4, and the retry below finds the
        // server working again.
        const test::ServerLostReading lost(QStringLiteral("总题库"), QStringLiteral("发表号 = '%1'").arg(p + QStringLiteral("4")));
        ASSERT_TRUE(lost.ok());
        const QString localBefore = local.digest();
        notes.answers = {true, true};
        download(p);
        EXPECT_EQ(titles(), (QStringList{kQ2, kQ3, kM7 + kPurchaseKept}));
        EXPECT_TRUE(notes.messages[1].text.startsWith(QStringLiteral("下载该试卷将扣减你3个 U 币！")))
            << "bought by no one here: the full price";
        EXPECT_EQ(local.digest(), localBefore);
        EXPECT_EQ(info(1), QStringLiteral("成功新下载试卷数为：0"));
        EXPECT_EQ(info(2), QStringLiteral("成功新修改试卷数为：0")) << "the local row is as it was";
        EXPECT_EQ(info(7), QStringLiteral("下载试题出错数为：1"));
        EXPECT_EQ(coins(me).toDouble(), 7);
    }
    // The retry costs nothing: the purchase was never handed out.
    notes.answers = {true};
    // kQ2 comes again because the old local date was kept. kQ3 does not, as nothing is to be
    // charged, and the balance stays at 7.
    download(p);
    EXPECT_EQ(titles(), QStringList{kQ2});
    EXPECT_EQ(coins(me).toDouble(), 7);
    EXPECT_EQ(info(2), QStringLiteral("成功新修改试卷数为：1"));
    EXPECT_EQ(local.scalar(QStringLiteral("Select Count(*) From 总题库 Where 试卷号 = ?"), {p}).toInt(), 6);
    EXPECT_EQ(localValue("名称", "试卷库", "编号", p).toString(), QStringLiteral("服务器试卷"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 下载记录表 WHERE 用户号 = ? AND 试卷号 = ?"), {me, p}).toInt(), 1);
}

// Three downloads of one paper, at 3, 1 and 5 coins, take the balance from 10 to 7, 6 and 1. After
// the first two the coin label must show the new balance without the window being opened again.
TEST_F(DownloadPgTest, TheAmountNamedIsTheServersAndTheCoinLabelFollowsTheCharge)
{
    const QString p = sixQuestions();
    const QString me = logIn(5, 10);
    // On this PC under another owner, never bought by this account: the full price.
    ASSERT_TRUE(localPaper(p, QStringLiteral("someone")));
    open();
    EXPECT_TRUE(shown("LabelS3").contains(QStringLiteral("现有 10 金币")));
    notes.answers = {true, true};
    download(p);
    EXPECT_EQ(titles(), (QStringList{kQ2, kQ3}));
    EXPECT_TRUE(notes.messages[1].text.startsWith(QStringLiteral("下载该试卷将扣减你3个 U 币！")));
    EXPECT_EQ(coins(me).toDouble(), 7);
    EXPECT_TRUE(shown("LabelS3").contains(QStringLiteral("现有 7 金币"))) << shown("LabelS3").toStdString();

    // Bought and handed out: the re-download is the 1 coin named.
    notes.answers = {true, true, true};
    // The first download brought the server's date, so the versions now match and kQ1 is asked as
    // well. 7 - 1 = 6 remain.
    download(p);
    EXPECT_EQ(titles(), (QStringList{kQ1, kQ2, kQ3}));
    EXPECT_TRUE(notes.messages[2].text.startsWith(QStringLiteral("下载该试卷将扣减你1个 U 币！")));
    EXPECT_EQ(coins(me).toDouble(), 6);
    EXPECT_TRUE(shown("LabelS3").contains(QStringLiteral("现有 6 金币")));

    // A price raised on the server after the listing is named as the server will charge it.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 虚拟金 = 0 WHERE 编号 = ?"), {p}));
    endPause();
    button("cmdRefresh")->click();
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 虚拟金 = 5 WHERE 编号 = ?"), {p}));
    // With the local row gone, kQ1 and kQ2 are not asked and the full price applies again: 6 - 5 =
    // 1.
    ASSERT_TRUE(local.exec(QStringLiteral("Delete From 试卷库 Where 编号 = ?"), {p}));
    notes.answers = {true};
    download(p);
    EXPECT_EQ(titles(), QStringList{kQ3});
    EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("下载该试卷将扣减你5个 U 币！")));
    EXPECT_EQ(coins(me).toDouble(), 1);
}
