// A caller's refused call on another's paper takes no lock, so a client that keeps its
// transaction open after it holds no one up; an allowed call checks the paper again once
// it holds the lock, since a reviewer may have changed it in between.
#include "core/MekYcUser.h"
#include "remote/BrowserFixture.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperReview.h"
#include "remote/PaperUploadCalls.h"
#include "remote/YcUserProfile.h"

#include <QElapsedTimer>
#include <QThread>

#include <thread>

using namespace vx;

namespace {

struct PaperLocksPgTest : test::BrowserTest {
    // True when nobody holds a lock on the paper's row: the superuser takes it at once.
    static bool rowFree(const QString& paperId)
    {
        return test::serverScalar(QStringLiteral("SELECT 编号 FROM 试卷库 WHERE 编号 = ? FOR UPDATE NOWAIT"), {paperId}).toString()
               == paperId;
    }
    // Milliseconds an action took.
    template <class F>
    static qint64 timed(F&& f)
    {
        QElapsedTimer t;
        t.start();
        f();
        return t.elapsed();
    }
    static QString call(const char* function, const QString& session, const QString& rest)
    {
        return QStringLiteral("SELECT 结果 FROM %1('%2', %3)").arg(QString::fromUtf8(function), session, rest);
    }
    // The paper-row upload of paperId as sent by `sender`, with 30 questions, the level and
    // the price given.
    static QString uploadRow(const QString& session, const QString& paperId, const QString& sender, int level, int price)
    {
        return call("ShangChuan_ShiJuan", session,
                    QStringLiteral(R"('{"编号": "%1", "名称": "x", "用户号": "%2", "总题数": 30, "修改否": false, )"
                                   R"("信誉度": %3, "虚拟金": %4, "上传数": 1}')")
                        .arg(paperId, sender)
                        .arg(level)
                        .arg(price));
    }

    const QDateTime kDay{QDate(2025, 6, 7), QTime(0, 0)};
    // Well under the functions' lock time-out of 3 s, well over a call on a loaded machine.
    static constexpr qint64 kPromptMs = 2000;
};

} // namespace

TEST_F(PaperLocksPgTest, ARefusedCallerHoldingItsTransactionOpenHoldsNoOneUp)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString own = paperWithTwoQuestions(owner, 5);
    const QString frozen = paperWithTwoQuestions(QStringLiteral("Mek"), 9);

    // A hostile client of level 7 with the shipped certificate: every call below is
    // refused, and its transaction stays open afterwards.
    const QString hostile = accounts.add(QStringLiteral("Hostile-pw"), 7);
    const QString token = test::userSession(hostile);
    test::ClientSession client;
    ASSERT_TRUE(client.isOpen());
    ASSERT_EQ(client.run(QStringLiteral("BEGIN")), QString());
    const QString q = QStringLiteral("'%1'").arg(own);
    const QString f = QStringLiteral("'%1'").arg(frozen);
    EXPECT_EQ(client.scalar(call("YuLiu_FaBiaoHao", token, q + QStringLiteral(", 'HOSTILE0001'"))).toInt(), -1);
    EXPECT_EQ(client.scalar(call("ShanChu_YcShiTi", token, q + QStringLiteral(", NULL"))).toInt(), -1);
    EXPECT_EQ(client.scalar(call("FanXiang_ShenHe", token, f + QStringLiteral(", now()::timestamp"))).toInt(), -1);
    EXPECT_EQ(client.scalar(call("ShenHe_ShiJuan", token, f + QStringLiteral(", now()::timestamp"))).toInt(), -1);
    EXPECT_EQ(client.scalar(call("SheZhi_XinYuDu", token, q + QStringLiteral(", 3, now()::timestamp"))).toInt(), -1);
    EXPECT_EQ(client.scalar(call("ShanChu_ShiJuan", token, q)).toInt(), -1);
    EXPECT_EQ(client.scalar(uploadRow(token, own, hostile, 5, 0)).toInt(), 1);
    EXPECT_EQ(client.scalar(uploadRow(token, frozen, hostile, 5, 0)).toInt(), 1);
    EXPECT_TRUE(rowFree(own));
    EXPECT_TRUE(rowFree(frozen));

    // The owner uploads again: the old questions go, a new ID is reserved, at once.
    loggedIn(owner, 5);
    EXPECT_LT(timed([&] { EXPECT_TRUE(DeleteRemoteShiTi(own)); }), kPromptMs);
    EXPECT_LT(timed([&] { EXPECT_EQ(ReserveFaBiaoHao(own, own + QStringLiteral("0009")).outcome, Reservation::Outcome::Reserved); }),
              kPromptMs);
    EXPECT_EQ(questionsOf(own), 1);
    // An administrator reviews and deletes, at once.
    logIn(9);
    EXPECT_LT(timed([&] { EXPECT_TRUE(SheZhi_XuNiJin(frozen, 3)); }), kPromptMs);
    EXPECT_LT(timed([&] { EXPECT_TRUE(DeleteRemoteShiJuan(own)); }), kPromptMs);
    EXPECT_EQ(serverState(own), QString());
    EXPECT_TRUE(notes.texts().isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();

    // The hostile transaction was open all along.
    EXPECT_EQ(client.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_EQ(client.run(QStringLiteral("ROLLBACK")), QString());
}

TEST_F(PaperLocksPgTest, AFreezeCommittedWhileACallWaitsForThePaperIsSeenUnderTheLock)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString ownerToken = test::userSession(owner);
    const QString paperId = paperWithTwoQuestions(owner, 5);
    const QString adminToken = test::userSession(accounts.add(QStringLiteral("Admin-pw"), 9));

    // The administrator freezes the paper in a transaction still open.
    test::ClientSession admin;
    ASSERT_TRUE(admin.isOpen());
    ASSERT_EQ(admin.run(QStringLiteral("BEGIN")), QString());
    ASSERT_EQ(admin.scalar(call("SheZhi_XinYuDu", adminToken, QStringLiteral("'%1', 8, now()::timestamp").arg(paperId))).toInt(), 8);

    // The owner's reservation: allowed by the paper as committed, it waits for the row.
    QVariant reserved;
    std::thread ownerCall([&] {
        test::ClientSession c;
        reserved = c.scalar(call("YuLiu_FaBiaoHao", ownerToken, QStringLiteral("'%1', '%1LATE'").arg(paperId)));
    });
    QElapsedTimer waited;
    waited.start();
    while (test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")).toInt() == 0
           && waited.elapsed() < 2500)
        QThread::msleep(10);
    const bool sawTheWait = waited.elapsed() < 2500;
    EXPECT_EQ(admin.run(QStringLiteral("COMMIT")), QString());
    ownerCall.join();
    ASSERT_TRUE(sawTheWait) << "the owner's call never waited for the paper";

    EXPECT_EQ(reserved.toInt(), -1) << "frozen by the time the lock was had";
    EXPECT_FALSE(questionValue("发表号", paperId + QStringLiteral("LATE")).isValid());
    EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 8);
    EXPECT_EQ(questionsOf(paperId), 2);
}

// A new paper's upload keeps one upload of a new paper at a time per account with the
// account's upload turn, not its 用户表 row: while one is half-way, its transaction open,
// the same account logs in (both calls), buys a paper, saves its profile and changes its
// password from other connections, each at once (they lock the account's row, and
// waited out the functions' lock time-out behind the upload).
TEST_F(PaperLocksPgTest, AnUploadHalfWayHoldsUpNoOtherCallOfItsAccount)
{
    const QString me = logIn(5, 10);
    const QString priced = paper(accounts.add(QStringLiteral("Owner-pw"), 5), 6, 3, 2);
    const QString newPaper = papers.fresh();
    test::ClientSession upload;
    ASSERT_TRUE(upload.isOpen());
    const QString token = test::userSession(me);
    ASSERT_EQ(upload.run(QStringLiteral("BEGIN")), QString());
    ASSERT_EQ(upload.scalar(uploadRow(token, newPaper, me, 5, 0)).toInt(), 3);
    ASSERT_EQ(upload.scalar(QStringLiteral("SELECT 结果::text FROM ShangChuan_ShiTiPi('%1', '%2', '[{\"发表号\": \"%2A001\"}]', "
                                           "'{NULL}'::bytea[], '{NULL}'::bytea[])")
                                .arg(token, newPaper))
                  .toString(),
              QStringLiteral("{1}"));

    qint64 ms = 0;
    ms = timed([&] { EXPECT_GT(YcUserDengLu(me, kPassword), 0); });
    EXPECT_LT(ms, kPromptMs) << "login";
    QSqlRecord bought;
    ms = timed([&] { EXPECT_TRUE(XiaZai_ShiJuan(priced, 0, bought)); });
    EXPECT_LT(ms, kPromptMs) << "purchase";
    EXPECT_EQ(db::field(bought, QStringLiteral("编号")).toString(), priced);
    EXPECT_EQ(coins(me).toInt(), 7);
    ProfileTexts profile;
    ASSERT_EQ(YcUser_DuQu(me, profile), ProfileRead::Row);
    ASSERT_TRUE(CheckUserFields(profile));
    profile.姓名 = QStringLiteral("新名");
    QString error;
    ms = timed([&] { EXPECT_EQ(YcUser_BaoCun(profile, error), ProfileSave::Saved) << error.toStdString(); });
    EXPECT_LT(ms, kPromptMs) << "profile";
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 姓名 FROM 用户表 WHERE 用户号 = ?"), {me}).toString(), QStringLiteral("新名"));
    ms = timed([&] { EXPECT_EQ(XiuGaiYcUserMM(me, kPassword, QStringLiteral("New-pw-22")), 2); });
    EXPECT_LT(ms, kPromptMs) << "password";
    EXPECT_EQ(test::loginResult(me, QStringLiteral("New-pw-22")), QStringLiteral("2"));
    EXPECT_EQ(upload.run(QStringLiteral("ROLLBACK")), QString());
}

TEST_F(PaperLocksPgTest, AnUploadFromLevelEightTakesNoLevelAboveItsOwnNorAnotherOwnersPrice)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString paperId = paperWithTwoQuestions(owner, 5);
    test::serverExec(QStringLiteral("UPDATE 试卷库 SET 虚拟金 = 2 WHERE 编号 = ?"), {paperId});

    const QString reviewer = accounts.add(QStringLiteral("Review-pw"), 8);
    test::ClientSession client;
    ASSERT_TRUE(client.isOpen());
    EXPECT_EQ(client.scalar(uploadRow(test::userSession(reviewer), paperId, owner, 9, 9)).toInt(), 2);
    EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 8) << "at most the caller's own level";
    EXPECT_EQ(paperValue("虚拟金", paperId).toInt(), 2) << "the price is set at level 9 only";

    const QString admin = accounts.add(QStringLiteral("Admin-pw"), 9);
    test::serverExec(QStringLiteral("UPDATE 试卷库 SET 信誉度 = 5 WHERE 编号 = ?"), {paperId});
    EXPECT_EQ(client.scalar(uploadRow(test::userSession(admin), paperId, owner, 7, 9)).toInt(), 2);
    EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 7);
    EXPECT_EQ(paperValue("虚拟金", paperId).toInt(), 9);
}

// A download is counted without writing the paper row: a buyer who keeps the free
// download's transaction open holds up no other download, no upload by the owner and no
// reviewer (each would fail on the functions' lock time-out, and the row is free to a
// lock that waits not at all), and the list counts every download once committed.
TEST_F(PaperLocksPgTest, AnOpenDownloadHoldsNoOneUpAndTheListCountsEveryDownload)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString paperId = paperWithTwoQuestions(owner, 5);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 下载数 = 4 WHERE 编号 = ?"), {paperId}));

    const QString buyer = accounts.add(QStringLiteral("Buyer-pw"), 5);
    test::ClientSession held;
    ASSERT_TRUE(held.isOpen());
    ASSERT_EQ(held.run(QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(held.scalar(QStringLiteral("SELECT 编号 FROM XiaZai_ShiJuan('%1', '%2', 0::smallint)").arg(test::userSession(buyer), paperId))
                  .toString(),
              paperId);
    EXPECT_TRUE(rowFree(paperId)) << "the open download holds the paper row";

    // Another account downloads the same paper, as the program does.
    logIn(5);
    QSqlRecord row;
    ASSERT_TRUE(XiaZai_ShiJuan(paperId, 0, row));
    EXPECT_EQ(db::field(row, QStringLiteral("编号")).toString(), paperId);
    // The owner uploads the paper row again; a reviewer audits the paper.
    test::ClientSession others;
    ASSERT_TRUE(others.isOpen());
    EXPECT_EQ(others.scalar(call("ShangChuan_ShiJuan", test::userSession(owner),
                                 QStringLiteral(R"('{"编号": "%1", "名称": "x", "用户号": "%2", "类别": "%3", "总题数": 30, "信誉度": 5}')")
                                     .arg(paperId, owner, category)))
                  .toInt(),
              2);
    const QString reviewer = accounts.add(QStringLiteral("Review-pw"), 7);
    EXPECT_EQ(others.scalar(call("ShenHe_ShiJuan", test::userSession(reviewer), QStringLiteral("'%1', now()::timestamp").arg(paperId)))
                  .toInt(),
              2);
    EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 7);
    EXPECT_TRUE(rowFree(paperId));

    // The list shows the count before, the committed download, then the held one once
    // its transaction commits.
    open();
    select(paperId);
    const int r = static_cast<int>(listed().indexOf(paperId));
    EXPECT_EQ(model()->shownText(r, 8), QStringLiteral("5"));
    EXPECT_EQ(held.run(QStringLiteral("COMMIT")), QString());
    open();
    ASSERT_TRUE(listed().contains(paperId)) << listed().join(QLatin1Char(' ')).toStdString() << " | "
                                            << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(model()->shownText(static_cast<int>(listed().indexOf(paperId)), 8), QStringLiteral("6"));
    EXPECT_EQ(paperValue("下载数", paperId).toInt(), 4) << "the paper row itself is not written";
    EXPECT_TRUE(notes.texts().isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
}
