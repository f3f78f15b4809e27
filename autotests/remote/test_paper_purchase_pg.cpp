// The purchase of a priced paper against the test server, as a hostile holder of the
// shared role and its certificate would try it: a client controls its own transactions,
// so the charge must be committed before any question is handed out, a read that fails
// must cost nothing, parallel downloads must be charged once, and a caller who keeps its
// transaction open after a refused call must hold nothing others wait for.
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"
#include "remote/ExchangeFixture.h"
#include "remote/MekMyShangXia.h"
#include "remote/ServerTransaction.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>
#include <vector>

using namespace vx;
using test::BadCaller;
using test::badCallers;

namespace {

constexpr int kPrice = 4;

struct PurchasePgTest : test::ExchangeAccountsTest {
    void SetUp() override
    {
        ExchangeAccountsTest::SetUp();
        setCoins(me, 10);
        priced = papers.add(other, 5, kPrice, 3);
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 问题, 答案, 解答) VALUES (?, ?, ?, ?, '解')"),
                                         {priced, priced + QString::number(i), QStringLiteral("题%1").arg(i),
                                          QStringLiteral("答%1").arg(i)}));
    }
    static void setCoins(const QString& user, double coins)
    {
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = ? WHERE 用户号 = ?"), {coins, user}));
    }
    // The statements a hostile client types, with the caller's session in them.
    QString downloadSql(int XzCs = 0, const QString& session = QString()) const
    {
        return QStringLiteral("SELECT 编号 FROM XiaZai_ShiJuan('%1', '%2', %3::smallint)")
            .arg(session.isEmpty() ? remoteSession() : session, priced)
            .arg(XzCs);
    }
    // Every answer the read hands out, in order ("" for none).
    QString answersSql() const
    {
        return QStringLiteral("SELECT coalesce(string_agg(答案, ',' ORDER BY 发表号), '') FROM XiaZai_ShiTi('%1', '%2')")
            .arg(remoteSession(), priced);
    }
    static QString allAnswers() { return QStringLiteral("答1,答2,答3"); }
    int records() const
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 下载记录表 WHERE 用户号 = ? AND 试卷号 = ?"), {me, priced}).toInt();
    }
    // The program's own calls.
    QString download(int XzCs = 0) const
    {
        QSqlRecord row;
        return XiaZai_ShiJuan(priced, static_cast<quint8>(XzCs), row) ? db::field(row, QStringLiteral("编号")).toString()
                                                                      : QStringLiteral("failed");
    }
    int price(int XzCs = 0) const { return XiaZai_JiaGe(priced, static_cast<quint8>(XzCs)).value_or(-99); }
    // The questions read in a transaction of their own, committed or not.
    int read(bool commit) const
    {
        ServerTransaction t;
        const int n = db::scalar(t.connection(), QStringLiteral("SELECT count(*) FROM XiaZai_ShiTi(?, ?)"), {remoteSession(), priced})
                          .value_or(QVariant(-1))
                          .toInt();
        if (commit) {
            EXPECT_TRUE(t.commit());
        }
        return n;
    }

    QString priced;
};

} // namespace

TEST_F(PurchasePgTest, AChargeRolledBackTakesTheQuestionsNowhere)
{
    const QString before = serverState(priced);
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    ASSERT_EQ(zol.run(QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(zol.scalar(downloadSql()).toString(), priced) << "charged and recorded, not yet committed";
    EXPECT_EQ(zol.scalar(answersSql()).toString(), QString()) << "no content in the charging transaction";
    ASSERT_EQ(zol.run(QStringLiteral("ROLLBACK")), QString());
    EXPECT_EQ(coins(me).toDouble(), 10.0);
    EXPECT_EQ(serverState(priced), before) << "no record, no count";
    EXPECT_EQ(zol.scalar(answersSql()).toString(), QString()) << "the charge is gone, so is any right to the content";
}

TEST_F(PurchasePgTest, ASubBlockIsPartOfTheChargingTransaction)
{
    const QString before = serverState(priced);
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    // The charge in a sub-block that is kept, then one that is undone: neither reads.
    for (const char* end : {"RELEASE SAVEPOINT charge", "ROLLBACK TO SAVEPOINT charge"}) {
        ASSERT_EQ(zol.run(QStringLiteral("BEGIN")), QString());
        ASSERT_EQ(zol.run(QStringLiteral("SAVEPOINT charge")), QString());
        EXPECT_EQ(zol.scalar(downloadSql()).toString(), priced) << end;
        ASSERT_EQ(zol.run(QString::fromUtf8(end)), QString());
        EXPECT_EQ(zol.scalar(answersSql()).toString(), QString()) << end;
        ASSERT_EQ(zol.run(QStringLiteral("SAVEPOINT read")), QString());
        EXPECT_EQ(zol.scalar(answersSql()).toString(), QString()) << end << ", read in a sub-block of its own";
        ASSERT_EQ(zol.run(QStringLiteral("ROLLBACK")), QString());
    }
    EXPECT_EQ(coins(me).toDouble(), 10.0);
    EXPECT_EQ(serverState(priced), before);
}

TEST_F(PurchasePgTest, TheChargingTransactionReadsNothingAndALaterOneReadsEverything)
{
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    ASSERT_EQ(zol.run(QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(zol.scalar(downloadSql()).toString(), priced);
    EXPECT_EQ(zol.scalar(answersSql()).toString(), QString());
    ASSERT_EQ(zol.run(QStringLiteral("COMMIT")), QString());
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice) << "committed: the charge stands";
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(downloadCount(priced), 1);
    EXPECT_EQ(zol.scalar(answersSql()).toString(), allAnswers()) << "a purchase of an earlier transaction";
}

TEST_F(PurchasePgTest, ParallelDownloadsOfOneBuyerAreChargedOnce)
{
    constexpr int kClients = 8;
    std::atomic<int> ready{0}, answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            db::DbConnection conn(test::serverString());
            const bool open = conn.open();
            ++ready;
            while (ready < kClients) {
                std::this_thread::yield();
            }
            if (!open)
                return;
            db::Transaction tx(conn);
            QSqlRecord row;
            if (XiaZai_ShiJuan(conn, priced, 0, row) && db::field(row, QStringLiteral("编号")).toString() == priced && tx.commit())
                ++answered;
        });
    }
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(answered, kClients) << "each is answered: the later ones find the purchase pending";
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(downloadCount(priced), 1);
    EXPECT_EQ(read(true), 3);
}

TEST_F(PurchasePgTest, ABuyerReadsAgainFreeAndAFailedReadIsNotChargedAgain)
{
    EXPECT_EQ(price(), kPrice);
    ASSERT_EQ(download(), priced);
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice);
    EXPECT_EQ(price(), 0) << "paid, never handed out";
    EXPECT_EQ(price(1), 0);

    // A read that does not commit (a lost connection, a local file that refused the
    // questions) leaves the purchase pending: the next download costs nothing.
    EXPECT_EQ(read(false), 3);
    EXPECT_EQ(price(), 0);
    ASSERT_EQ(download(), priced);
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice);
    EXPECT_EQ(records(), 1) << "the same purchase, not a new one";

    // Handed out: a recorded buyer reads again for nothing; the program's next download
    // of it is a re-download again (1 coin, or the price without the flag).
    EXPECT_EQ(read(true), 3);
    EXPECT_EQ(price(), kPrice);
    EXPECT_EQ(price(1), 1);
    test::ClientSession zol;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zol.scalar(answersSql()).toString(), allAnswers());
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice);
    ASSERT_EQ(download(1), priced);
    EXPECT_EQ(coins(me).toDouble(), 10.0 - kPrice - 1);
}

TEST_F(PurchasePgTest, ThePriceNamedIsWhatThisCallerWouldBeCharged)
{
    const QString free = papers.add(other, 5, 0);
    const QString unlisted = papers.add(other, 4, 2);
    // Another user's purchase does not make this caller's a re-download: a paper that is
    // on this PC under another owner costs this caller the full price.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 下载记录表 (用户号, 试卷号, 下载日期, 虚拟金, 取题否) "
                                                "VALUES (?, ?, LOCALTIMESTAMP, 0, false)"),
                                 {other, priced}));
    const struct {
        const char* what;
        QString paper;
        int XzCs, expected;
    } cases[] = {
        {"free", free, 0, 0},
        {"priced, first download", priced, 0, kPrice},
        {"priced, on the PC but never bought by this caller", priced, 1, kPrice},
        {"a paper the caller cannot list", unlisted, 0, -1},
        {"no such paper", papers.fresh(), 0, -1},
    };
    const QString before = serverState(priced);
    for (const auto& c : cases)
        EXPECT_EQ(XiaZai_JiaGe(c.paper, static_cast<quint8>(c.XzCs)).value_or(-99), c.expected) << c.what;
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        EXPECT_EQ(price(), -1) << c.what;
    }
    EXPECT_EQ(serverState(priced), before) << "asking changes nothing";
    EXPECT_EQ(coins(me).toDouble(), 10.0);
}

TEST_F(PurchasePgTest, ACallerHoldingItsTransactionAfterARefusalHoldsUpNoOtherDownload)
{
    const QString poor = accounts.add(QStringLiteral("Poor-pw1"), 5);
    ASSERT_FALSE(poor.isEmpty());
    setCoins(poor, 1);
    const QString poorSession = test::userSession(poor);
    setCoins(me, 20);
    const struct {
        const char* what;
        QString sql;
    } refusals[] = {
        {"a download with too few coins", downloadSql(0, poorSession)},
        {"a recount of another owner's paper", QStringLiteral("SELECT 结果 FROM TongJi_ShiJuan('%1', '%2')").arg(poorSession, priced)},
        {"a price asked", QStringLiteral("SELECT 结果 FROM XiaZai_JiaGe('%1', '%2', 0::smallint)").arg(poorSession, priced)},
    };
    double charged = 0;
    for (const auto& r : refusals) {
        test::ClientSession holder;
        ASSERT_TRUE(holder.isOpen());
        ASSERT_EQ(holder.run(QStringLiteral("BEGIN")), QString());
        const QVariant answer = holder.scalar(r.sql);
        EXPECT_TRUE(answer.toString() == u"-1" || answer.toInt() == kPrice) << r.what << ": " << answer.toString().toStdString();
        // The holder keeps its transaction open; another client downloads the paper.
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(download(), priced) << r.what;
        EXPECT_LT(t.elapsed(), 2000) << r.what << ": waited for the holder";
        EXPECT_EQ(read(true), 3) << r.what;
        charged += kPrice;
        ASSERT_EQ(holder.run(QStringLiteral("ROLLBACK")), QString());
    }
    EXPECT_EQ(coins(poor).toDouble(), 1.0);
    EXPECT_EQ(coins(me).toDouble(), 20.0 - charged) << "each download after a read is a new purchase";
}
