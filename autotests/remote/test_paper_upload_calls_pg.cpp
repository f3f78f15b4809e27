// The upload's own server steps against the test server: the server paper's row, the
// removal of its questions and the reservation of question IDs, with every refusal.
#include "core/RecordIds.h"
#include "remote/ExchangeFixture.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperUploadCalls.h"
#include "remote/PaperUploadRun.h"
#include "remote/ServerTransaction.h"
#include "support/TestClock.h"

using namespace vx;
using test::BadCaller;
using test::badCallers;

namespace {

// The tests set up two kinds of paper: uploadedPaper has local questions and an empty server row,
// ready for an upload, while serverPaper exists on the server alone, with complete questions.
struct UploadCallsPgTest : test::ExchangeAccountsTest {
    // A local paper of the current user with the questions paper + "0001" ... "000n",
    // and its row on the server.
    QString uploadedPaper(int n)
    {
        const QString p = papers.fresh();
        EXPECT_TRUE(localPaper(p, me));
        EXPECT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 用户号, 信誉度) VALUES (?, ?, 5)"), {p, me}));
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(localQuestion(p + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), p, 1, QStringLiteral("jpg")));
        return p;
    }
    // Takes on the server, for another paper, the IDs a reservation of listed in paper
    // tries under a stopped clock: listed, the paper's next number, then the clock's
    // first `stamps` IDs. Gives them in that order.
    QStringList takeIds(const QString& listed, const QString& next, int stamps)
    {
        // The IDs are taken by a paper of another account, so they never count among the questions
        // of the paper under test.
        const QString foreign = serverPaper(other, 5, 0);
        QStringList ids{listed, next};
        for (int k = 0; k < stamps; ++k)
            ids << XinBianHao(me);
        // Drawing the IDs moved the generator on. Clearing its last ID and its counter makes the
        // reservation draw the same IDs again, which holds only while the caller's TestClock
        // stands still.
        app().ShangCiBianHao.clear();
        app().TongMiaoJiShu = 0;
        for (const QString& id : ids)
            EXPECT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号) VALUES (?, ?)"), {id, foreign}));
        return ids;
    }
    // A server paper of owner with n questions ID paper + "0001" ...
    QString serverPaper(const QString& owner, int level = 5, int n = 2)
    {
        // The questions have a text and an upload count, so they are complete questions and no
        // reserved stubs. With the default of two, "0003" is the first free number.
        const QString p = papers.add(owner, level);
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题, 上传数) VALUES (?, ?, ?, '旧题', 1)"),
                                         {p + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), p, owner}));
        return p;
    }
    // Counts every row of the paper, reserved stubs included.
    static int serverQuestions(const QString& paper)
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 总题库 WHERE 试卷号 = ?"), {paper}).toInt();
    }
    // Asks for the ID alone, whichever paper holds it.
    static bool onServer(const QString& id)
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 总题库 WHERE 发表号 = ?"), {id}).toInt() == 1;
    }
    bool localHas(const QString& id) const
    {
        return local.scalar(QStringLiteral("Select count(*) From 总题库 Where 发表号 = ?"), {id}).toInt() == 1;
    }

};

} // namespace

TEST_F(UploadCallsPgTest, ServerPaperRowIsReadOrReportedMissingOrFailed)
{
    // The paper has no questions, so the 42 set next can only come from the paper row's own
    // column, not from a count of questions.
    const QString p = serverPaper(other, 8, 0);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 总题数 = 42 WHERE 编号 = ?"), {p}));
    RemotePaper paper;
    EXPECT_EQ(ReadRemoteShiJuan(p, paper), 1);
    EXPECT_EQ(paper.owner, other);
    EXPECT_EQ(paper.questions, 42);
    EXPECT_EQ(paper.level, 8);

    // NULL numbers must read as 0 with the result still 1: a row with empty columns is a found
    // paper, not a missing one.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 总题数 = NULL, 信誉度 = NULL, 用户号 = '' WHERE 编号 = ?"), {p}));
    EXPECT_EQ(ReadRemoteShiJuan(p, paper), 1);
    EXPECT_EQ(paper.owner, QString());
    EXPECT_EQ(paper.questions, 0);
    EXPECT_EQ(paper.level, 0);

    paper.owner = QStringLiteral("stale");
    EXPECT_EQ(ReadRemoteShiJuan(papers.fresh(), paper), 0);
    EXPECT_EQ(paper.owner, QString()) << "each read starts from the reset state";
    // The three results are 1 for a row read, 0 for no such paper and -1 for a server that cannot
    // be reached. This step comes last because the connection string stays broken afterwards.
    app().CnnSql = test::unreachableString();
    EXPECT_EQ(ReadRemoteShiJuan(p, paper), -1);
}

TEST_F(UploadCallsPgTest, OwnPaperLosesEveryQuestionAndNoOtherPaperAny)
{
    const QString mine = serverPaper(me);
    const QString foreign = serverPaper(other);
    // Both counts start at 2, so the sum of 0 below shows that the removal itself brought them
    // down.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 总题数 = 2, 知识题数 = 2 WHERE 编号 = ?"), {mine}));
    EXPECT_TRUE(DeleteRemoteShiTi(mine));
    EXPECT_EQ(serverQuestions(mine), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 总题数 + 知识题数 FROM 试卷库 WHERE 编号 = ?"), {mine}).toInt(), 0)
        << "the paper's counts follow its questions, also when no batch follows";
    EXPECT_TRUE(DeleteRemoteShiTi(mine)) << "no question left is no failure";
    EXPECT_EQ(serverQuestions(foreign), 2);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(UploadCallsPgTest, RemovalAndReservationRefuseWhatTheCallerMayNotWrite)
{
    test::MakerAccounts makers(kPassword);
    ASSERT_TRUE(makers.ok());
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Zol"), 9));
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), 9));
    const QString level8 = accounts.add(kPassword, 8);
    ASSERT_FALSE(level8.isEmpty());
    struct Case {
        const char* what;
        QString caller;
        int level;
        QString paperOwner;
        int paperLevel;
        bool allowed;
    };
    // The cases sit on both sides of each limit. Another user's level-5 paper is refused at level
    // 7 and allowed at level 8, an owner must match in letter case, and from paper level 8 even
    // the owner is refused unless the account is Mek, who may write Zol's level-9 paper.
    const Case cases[] = {
        {"another user's paper at level 7", me, 7, other, 5, false},
        {"another user's paper at level 8", level8, 8, other, 5, true},
        {"the owner's case differs", me, 5, me.toUpper(), 5, false},
        {"a frozen paper of one's own", me, 5, me, 8, false},
        {"a frozen paper for Zol", QStringLiteral("Zol"), 9, QStringLiteral("Zol"), 8, false},
        {"a frozen paper for Mek", QStringLiteral("Mek"), 9, QStringLiteral("Zol"), 9, true},
    };
    for (const Case& c : cases) {
        // The same account appears with different levels, so its server row is set for each case
        // before the login.
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {c.level, c.caller}));
        loggedIn(c.caller, c.level);
        // A new paper for each case, because an allowed case ends with its questions removed.
        const QString p = serverPaper(c.paperOwner, c.paperLevel);
        const QString before = serverState(p);
        const QString fresh = p + QStringLiteral("0003");
        notes.clear();
        const Reservation r = ReserveFaBiaoHao(p, fresh);
        if (c.allowed) {
            EXPECT_EQ(r.outcome, Reservation::Outcome::Reserved) << c.what;
            // Taking the stub away again must restore the exact earlier state. This has to be
            // compared before the removal below empties the paper.
            EXPECT_TRUE(removeReservedStub(p, fresh)) << c.what;
            EXPECT_EQ(serverState(p), before) << c.what;
            EXPECT_TRUE(DeleteRemoteShiTi(p)) << c.what;
            EXPECT_EQ(serverQuestions(p), 0) << c.what;
        } else {
            EXPECT_EQ(r.outcome, Reservation::Outcome::Failed) << c.what;
            EXPECT_FALSE(DeleteRemoteShiTi(p)) << c.what;
            // The two refused calls together leave exactly one message, the text kept in
            // CuoWuXinXi.
            EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi}) << c.what;
            EXPECT_EQ(serverState(p), before) << c.what;
        }
    }
}

TEST_F(UploadCallsPgTest, BadCallersReserveAndRemoveNothing)
{
    // The paper belongs to the caller, so inside the loop the session is the only ground for a
    // refusal.
    const QString p = serverPaper(me);
    const QString before = serverState(p);
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        EXPECT_EQ(ReserveFaBiaoHao(p, p + QStringLiteral("0009")).outcome, Reservation::Outcome::Failed) << c.what;
        EXPECT_FALSE(removeReservedStub(p, p + QStringLiteral("0001"))) << c.what;
        EXPECT_FALSE(DeleteRemoteShiTi(p)) << c.what;
        EXPECT_EQ(serverState(p), before) << c.what;
    }
    EXPECT_EQ(ReserveFaBiaoHao(papers.fresh(), QStringLiteral("ZZTnopaper0001")).outcome, Reservation::Outcome::Failed)
        << "a paper the server does not hold";
}

TEST_F(UploadCallsPgTest, OnlyAStubOfThePaperIsRemovedAsAStub)
{
    const QString p = serverPaper(me);
    const QString foreign = serverPaper(other);
    const QString stub = p + QStringLiteral("0007");
    ASSERT_EQ(ReserveFaBiaoHao(p, stub).outcome, Reservation::Outcome::Reserved);
    EXPECT_TRUE(onServer(stub));
    // Both wrong removals are tried while the stub exists, so their refusal cannot be mistaken for
    // a row that was already gone. The stub goes only when the paper and the ID belong together.
    EXPECT_FALSE(removeReservedStub(p, p + QStringLiteral("0001"))) << "a complete question is no stub";
    EXPECT_FALSE(removeReservedStub(foreign, stub)) << "the stub belongs to another paper";
    EXPECT_TRUE(onServer(stub));
    EXPECT_TRUE(removeReservedStub(p, stub));
    EXPECT_FALSE(onServer(stub));
    EXPECT_EQ(serverQuestions(p), 2);
}

TEST_F(UploadCallsPgTest, TakenIdGivesTheQuestionANewIdOnBothSides)
{
    const QString foreign = serverPaper(other);
    const QString taken = foreign + QStringLiteral("0001");
    const QString p = uploadedPaper(1);
    // The local question carries an ID that another user's paper already holds on the server. With
    // "0001" the paper now has two local questions, so the next number is 2 + 1 = 3.
    ASSERT_TRUE(localQuestion(taken, p, 1));

    const Reservation r = ReserveFaBiaoHao(p, taken);
    ASSERT_EQ(r.outcome, Reservation::Outcome::Reserved);
    EXPECT_EQ(r.id, p + QStringLiteral("0003")) << "the paper's numbering after its two local questions";
    // The new ID must replace the old one locally as well, or the local question and its server
    // row would no longer match.
    EXPECT_TRUE(localHas(r.id));
    EXPECT_FALSE(localHas(taken));
    EXPECT_EQ(questionValue("试卷号", r.id).toString(), p);
    EXPECT_EQ(questionValue("试卷号", taken).toString(), foreign) << "the other paper's question stays";
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(UploadCallsPgTest, ThirtyOneTakenNewIdsGiveUpAndKeepTheLocalId)
{
    // The clock must stop before takeIds draws its IDs and stay stopped through both reservations,
    // otherwise they would draw other, free IDs.
    test::TestClock clock;
    const QString p = uploadedPaper(1);
    const QString listed = p + QStringLiteral("0001");
    // One local question makes "0002" the paper's next number. With 30 clock IDs that gives 31 new
    // IDs, all taken, besides the listed one.
    const QStringList takenIds = takeIds(listed, p + QStringLiteral("0002"), 30);

    const Reservation r = ReserveFaBiaoHao(p, listed);
    EXPECT_EQ(r.outcome, Reservation::Outcome::GaveUp);
    EXPECT_TRUE(localHas(listed));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(serverQuestions(p), 0);

    // One ID fewer taken: the 31st new ID is the question's.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 发表号 = ?"), {takenIds.last()}));
    // Starts the generator over, so the second try walks through the same clock IDs and reaches
    // the one just freed, the 30th, as its 31st new ID.
    app().ShangCiBianHao.clear();
    app().TongMiaoJiShu = 0;
    const Reservation last = ReserveFaBiaoHao(p, listed);
    EXPECT_EQ(last.outcome, Reservation::Outcome::Reserved);
    EXPECT_EQ(last.id, takenIds.last());
    EXPECT_TRUE(localHas(takenIds.last()));
}

TEST_F(UploadCallsPgTest, LostServerFailsTheReservationWithoutAMessage)
{
    const QString p = serverPaper(me);
    // The string is broken only after the paper exists, which leaves the lost server as the cause
    // of the failure.
    app().CnnSql = test::unreachableString();
    EXPECT_EQ(ReserveFaBiaoHao(p, p + QStringLiteral("0005")).outcome, Reservation::Outcome::Failed);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(UploadCallsPgTest, ServerLostDuringTheQuestionsStopsOnceAndUndoesTheBatch)
{
    const QString p = uploadedPaper(6);
    // The connection is lost at the insert of "0004", the fourth of six questions, so the batch
    // breaks in its middle and not at its start.
    const test::ServerLostWhen lost(QStringLiteral("总题库"), QStringLiteral("INSERT"),
                                    QStringLiteral("NEW.发表号 = '%1'").arg(p + QStringLiteral("0004")));
    ASSERT_TRUE(lost.ok());
    QStringList steps;
    {
        // The block ends the transaction before the questions are counted, so the final 0 shows
        // what the server really kept.
        ServerTransaction upload;
        ASSERT_TRUE(upload.active());
        const QuestionsUpload run = ShangChuan_ShiTiQuanBu(upload.connection(), p, false, [&](const UploadCounters& c, int i, int total) {
            steps << QStringLiteral("%1/%2:%3").arg(i).arg(total).arg(c.newQuestions);
        });
        EXPECT_EQ(run.end, QuestionsUpload::End::Interrupted);
        EXPECT_EQ(run.counters.newQuestions, 0);
        EXPECT_FALSE(upload.commit());
    }
    // Progress was reported for all six questions although none was stored. The steps therefore
    // say nothing about success; the end state and the counters do.
    EXPECT_EQ(steps.size(), 6);
    ASSERT_EQ(notes.messages.size(), 1) << "one message for the lost server";
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("中断上传错误"));
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("上传第 1 道试题（编号：%1）时，与服务器的网络连接断开了，中断上传！\r\n\r\n"
                                                     "请检查网络连接后，再重新上传此试卷。")
                                          .arg(p + QStringLiteral("0001")))
        << "the first question of the batch that failed, and the connection named as lost";
    EXPECT_EQ(serverQuestions(p), 0);
}

TEST_F(UploadCallsPgTest, QuestionWithoutAnyFreeIdIsReportedMissingAndTheUploadGoesOn)
{
    test::TestClock clock;
    const QString p = uploadedPaper(2);
    const QString blocked = p + QStringLiteral("0001");
    // Two local questions make "0003" the next number. With it, the question's own ID and 30 clock
    // IDs taken, "0001" finds no free ID, while "0002" is left free.
    takeIds(blocked, p + QStringLiteral("0003"), 30);

    ServerTransaction upload;
    const QuestionsUpload run = ShangChuan_ShiTiQuanBu(upload.connection(), p, false, [](const UploadCounters&, int, int) {});
    EXPECT_EQ(run.end, QuestionsUpload::End::Done);
    // A question without an ID counts as an error but does not spoil the transaction: the other
    // question is committed, in contrast to a lost server, where the commit fails.
    EXPECT_TRUE(upload.commit());
    EXPECT_EQ(run.counters.errors, 1);
    EXPECT_EQ(run.counters.newQuestions, 1);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("上传单个试题时，本地无此试题，可能已被别人删除了！ -- ") + blocked});
    EXPECT_TRUE(localHas(blocked)) << "the local question keeps its ID";
    EXPECT_EQ(serverQuestions(p), 1);
}
