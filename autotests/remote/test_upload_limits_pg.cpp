// What one account may store on the server through the upload: every stored column of
// its questions counts in its quota, parallel uploads of one account see each other,
// and the paper row's texts are held to their widths; the paper row goes by column name.
#include "platform/db/Queries.h"
#include "remote/MekMyShangXia.h"
#include "remote/QuestionBatch.h"
#include "remote/UploadWindowFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <thread>

using namespace vx;

namespace {

struct UploadLimitsPgTest : test::UploadWindowTest {
    // A local paper of the current user with 30 questions in its count, uploaded.
    QString uploadedPaper()
    {
        const QString id = papers.fresh();
        EXPECT_TRUE(localPaper(id, me, 30));
        EXPECT_EQ(ShangChuan_ShiJuan(id), 3);
        return id;
    }
    static qint64 accountBytes(const QString& user)
    {
        return test::serverScalar(QStringLiteral("SELECT vx_account_question_bytes(?)"), {user}).toLongLong();
    }
    // ShangChuan_ShiTiPi as a hostile client calls it, rows as given, no pictures:
    // "结果|限额" with "refused" for a Null 结果, or "failed".
    static QString batch(test::ClientSession& c, const QString& session, const QString& paper, const QJsonArray& rows)
    {
        const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        QString nulls = QStringLiteral("{");
        for (qsizetype i = 0; i < rows.size(); ++i)
            nulls += i ? QStringLiteral(",NULL") : QStringLiteral("NULL");
        nulls += QLatin1Char('}');
        QSqlQuery q(c.connection().database());
        if (!q.exec(QStringLiteral("SELECT coalesce(结果::text, 'refused') || '|' || coalesce(限额::text, '') "
                                   "FROM ShangChuan_ShiTiPi('%1', '%2', '%3', '%4'::bytea[], '%4'::bytea[])")
                        .arg(session, paper, json, nulls))
            || !q.next())
            return QStringLiteral("failed: ") + q.lastError().nativeErrorCode() + QLatin1Char(' ') + q.lastError().databaseText();
        return q.value(0).toString();
    }
    // YuLiu_FaBiaoHao as a hostile client calls it, with this run's session.
    static int reserve(test::ClientSession& c, const QString& paper, const QString& id)
    {
        return c.scalar(QStringLiteral("SELECT 结果 FROM YuLiu_FaBiaoHao('%1', '%2', '%3')").arg(remoteSession(), paper, id)).toInt();
    }
    static int stubsOf(const QString& paper)
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 总题库 WHERE 试卷号 = ? AND 用户号 IS NULL"), {paper}).toInt();
    }
    static QJsonObject question(const QString& id, const char* column, qsizetype bytes)
    {
        return {{QStringLiteral("发表号"), id}, {db::serverName(QString::fromUtf8(column)), QString(bytes, QLatin1Char('x'))}};
    }
    // YuLiu_FaBiaoHao in the session's transaction, as the upload reserves an ID: 结果.
    static QVariant reserve(test::ClientSession& c, const QString& session, const QString& paper, const QString& id)
    {
        return c.scalar(QStringLiteral("SELECT 结果 FROM YuLiu_FaBiaoHao('%1', '%2', '%3')").arg(session, paper, id));
    }
    // The rows of 总题库 the session's transaction has read so far (table and index scans).
    static qint64 questionRowsRead(test::ClientSession& c)
    {
        return c.scalar(QStringLiteral("SELECT coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0) FROM pg_stat_xact_user_tables"
                                       " WHERE relid = '总题库'::regclass"))
            .toLongLong();
    }
};

qint64 utf8Size(const QString& s) { return s.toUtf8().size(); }

constexpr qsizetype kMb = 1024 * 1024;

} // namespace

// ---------------------------------------------------------------- the quota

// Every text and picture column of a question counts at its size, and the reservation
// stubs of the account's papers too: a column added to the table and not counted fails here.
TEST_F(UploadLimitsPgTest, EveryStoredColumnOfAQuestionCountsInTheQuota)
{
    const QString p = uploadedPaper();
    // One question per column, each of an owner of its own, that column 100,000 bytes long.
    constexpr int kSize = 100000;
    ASSERT_TRUE(test::serverRun(
        QStringLiteral("DO $$ DECLARE c RECORD; BEGIN FOR c IN SELECT column_name AS n, data_type AS t FROM information_schema.columns "
                       "WHERE table_name = '总题库' AND data_type IN ('text', 'bytea') AND column_name NOT IN ('发表号', '用户号', '试卷号') LOOP "
                       "EXECUTE format('INSERT INTO 总题库 (发表号, 试卷号, 用户号, %I) VALUES ($1, $2, $3, $4::%s)', c.n, c.t) "
                       "USING '")
        + p + QStringLiteral("' || c.n, '") + p + QStringLiteral("', 'owner ' || c.n, repeat('x', ") + QString::number(kSize)
        + QStringLiteral("); END LOOP; END $$")));
    const QStringList counted = test::serverColumn(
        QStringLiteral("SELECT column_name || ' ' || (vx_account_question_bytes('owner ' || column_name) >= %1) "
                       "FROM information_schema.columns WHERE table_name = '总题库' AND data_type IN ('text', 'bytea') "
                       "AND column_name NOT IN ('发表号', '用户号', '试卷号') ORDER BY 1")
            .arg(kSize));
    ASSERT_GE(counted.size(), 20);
    for (const QString& c : counted)
        EXPECT_TRUE(c.endsWith(QStringLiteral(" true"))) << c.toStdString();
    ASSERT_EQ(accountBytes(me), 0) << "nothing of the account's own yet";
    // A stub (no owner yet) in the account's paper, with a long ID, counts for the account.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号) VALUES (?, ?)"), {p + QString(kSize, QLatin1Char('s')), p}));
    const qint64 stub = accountBytes(me);
    EXPECT_GE(stub, kSize) << "a reservation stub";
    // Even an empty row takes room.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号) VALUES (?, ?, ?)"), {p + QStringLiteral("E"), p, me}));
    EXPECT_GE(accountBytes(me) - stub, 100);
    // Another account's questions are not counted.
    EXPECT_EQ(accountBytes(other), 0);
}

// The columns the quota once left out, filled past it through the program's batch call:
// refused whole with the quota named, nothing stored.
TEST_F(UploadLimitsPgTest, OversizedColumnsTheQuotaOnceLeftOutAreRefused)
{
    const QString p = uploadedPaper();
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    const struct {
        const char* column;
        const char* column2;
    } cases[] = {{"近关联", nullptr}, {"图片", nullptr}, {"图片2", nullptr}, {"位置", nullptr}, {"选E", nullptr},
                 {"图片2", "近关联"}};
    test::ClientSession c;
    ASSERT_TRUE(c.isOpen());
    int n = 0;
    for (const auto& k : cases) {
        const QString id = p + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        QJsonObject row = question(id, k.column, k.column2 ? kMb * 6 / 10 : kMb * 11 / 10);
        if (k.column2)
            row.insert(db::serverName(QString::fromUtf8(k.column2)), QString(kMb * 6 / 10, QLatin1Char('y')));
        const QString before = serverState(p);
        EXPECT_EQ(batch(c, remoteSession(), p, QJsonArray{row}), QStringLiteral("refused|1")) << k.column;
        EXPECT_EQ(serverState(p), before) << k.column;
    }
    // Below the quota the same kind of row goes in.
    EXPECT_EQ(batch(c, remoteSession(), p, QJsonArray{question(p + QStringLiteral("0100"), "近关联", kMb / 2)}), QStringLiteral("{1}|"));
}

// Four connections of one account send a batch each at once against a quota that holds
// two: the batches take turns, each sees what the others committed, and the account
// never holds more than its quota.
TEST_F(UploadLimitsPgTest, ParallelBatchesOfOneAccountSeeEachOther)
{
    const QString p = uploadedPaper();
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    const QString session = remoteSession();
    constexpr int kConnections = 4;
    std::atomic<int> ready{0};
    QString answers[kConnections];
    std::thread threads[kConnections];
    for (int i = 0; i < kConnections; ++i) {
        threads[i] = std::thread([&, i] {
            test::ClientSession c;
            const bool began = c.isOpen() && c.run(QStringLiteral("BEGIN")).isEmpty();
            ++ready;
            while (ready.load() < kConnections)
                std::this_thread::yield();
            if (!began)
                return;
            const QString id = p + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            answers[i] = batch(c, session, p, QJsonArray{question(id, "近关联", kMb * 4 / 10)});
            if (c.run(QStringLiteral("COMMIT")) != QString())
                answers[i] += QStringLiteral(" not committed");
        });
    }
    for (auto& t : threads)
        t.join();
    int taken = 0, refused = 0;
    for (const QString& a : answers) {
        taken += a == QStringLiteral("{1}|");
        refused += a == QStringLiteral("refused|1");
    }
    EXPECT_EQ(taken, 2) << QStringList(std::begin(answers), std::end(answers)).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(serverQuestions(p), 2);
    EXPECT_LE(accountBytes(me), kMb);
}

// The batches of one transaction hold the account to its quota to the byte, with rows
// replaced, and a reservation stub taken in between and then filled, as the upload does
// for a question whose ID another paper holds; the next transaction counts the account
// again, so a removal committed in between frees its room.
TEST_F(UploadLimitsPgTest, TheQuotaHoldsToTheByteAcrossBatchesThatReplaceRows)
{
    const QString p = uploadedPaper();
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    const QString session = remoteSession();
    // What a copied row of one 近关联 text counts: the row, its owner, ID, paper and text.
    const auto stored = [&](const QString& id, qint64 text) { return 128 + utf8Size(me) + utf8Size(id) + utf8Size(p) + text; };
    const QString a = p + QStringLiteral("0001"), b = p + QStringLiteral("0002"), d = p + QStringLiteral("0003");
    const QString stub = p + QStringLiteral("0009");
    test::ClientSession c;
    ASSERT_TRUE(c.isOpen());
    ASSERT_EQ(c.run(QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(batch(c, session, p, {question(a, "近关联", 400000)}), QStringLiteral("{1}|"));
    EXPECT_EQ(batch(c, session, p, {question(b, "近关联", 300000)}), QStringLiteral("{1}|"));
    EXPECT_EQ(batch(c, session, p, {question(a, "近关联", 100000)}), QStringLiteral("{0}|")) << "300,000 bytes fewer";
    EXPECT_EQ(reserve(c, session, p, stub).toInt(), 1);
    EXPECT_EQ(batch(c, session, p, {question(stub, "近关联", 10000)}), QStringLiteral("{0}|"));
    // The last batch replaces a again and adds d, to the quota and one byte past it.
    const qint64 room = kMb - stored(b, 300000) - stored(stub, 10000) - stored(a, 50000) - stored(d, 0);
    EXPECT_EQ(batch(c, session, p, {question(a, "近关联", 50000), question(d, "近关联", room + 1)}), QStringLiteral("refused|1"));
    EXPECT_EQ(batch(c, session, p, {question(a, "近关联", 50000), question(d, "近关联", room)}), QStringLiteral("{0,1}|"));
    ASSERT_EQ(c.run(QStringLiteral("COMMIT")), QString());
    EXPECT_EQ(accountBytes(me), kMb);
    EXPECT_EQ(serverQuestions(p), 4);

    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 发表号 = ?"), {b}));
    ASSERT_EQ(c.run(QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(batch(c, session, p, {question(b, "近关联", 300000)}), QStringLiteral("{1}|"));
    EXPECT_EQ(batch(c, session, p, {question(b, "近关联", 300001)}), QStringLiteral("refused|1"));
    ASSERT_EQ(c.run(QStringLiteral("COMMIT")), QString());
    EXPECT_EQ(accountBytes(me), kMb);
}

// A batch after the first of its transaction costs what it holds, not what the account
// holds: it reads its own rows, not the account's 5,000 questions of other papers.
TEST_F(UploadLimitsPgTest, ALaterBatchOfAnUploadReadsItsOwnRowsNotTheAccounts)
{
    const QString p = uploadedPaper();
    // In 1,000 papers, and the table's statistics taken, as a server's are: the recount
    // of the batch's own paper then reads that paper alone.
    struct OtherQuestions {
        QString owner;
        ~OtherQuestions() { test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 用户号 = ?"), {owner}); }
    } others{me};
    const QString elsewhere = test::freshId(QStringLiteral("ZZU"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 问题) "
                                                "SELECT ? || g, ? || (g % 1000), ?, 'x' FROM generate_series(1, 5000) g"),
                                 {elsewhere, elsewhere, me}));
    ASSERT_TRUE(test::serverRun(QStringLiteral("ANALYZE 总题库")));
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    test::ClientSession c;
    ASSERT_TRUE(c.isOpen());
    ASSERT_EQ(c.run(QStringLiteral("BEGIN")), QString());
    const qint64 before = questionRowsRead(c);
    EXPECT_EQ(batch(c, remoteSession(), p, {question(p + QStringLiteral("0001"), "问题", 10)}), QStringLiteral("{1}|"));
    const qint64 first = questionRowsRead(c);
    EXPECT_EQ(batch(c, remoteSession(), p, {question(p + QStringLiteral("0002"), "问题", 10)}), QStringLiteral("{1}|"));
    const qint64 second = questionRowsRead(c);
    ASSERT_EQ(c.run(QStringLiteral("COMMIT")), QString());
    EXPECT_GE(first - before, 5000) << "the first batch counts the account whole";
    EXPECT_LT(second - first, 500) << "a later batch reads its own rows";
}

// The batch, the reservation and a new paper's row are checked against what other
// transactions committed, which a transaction reading one snapshot would not see: where
// a quota applies they are refused, nothing stored.
TEST_F(UploadLimitsPgTest, ABatchInASnapshotTransactionIsRefusedWhereAQuotaApplies)
{
    const QString p = uploadedPaper();
    for (const char* isolation : {"REPEATABLE READ", "SERIALIZABLE"}) {
        test::ClientSession c;
        ASSERT_TRUE(c.isOpen());
        ASSERT_EQ(c.run(QStringLiteral("BEGIN ISOLATION LEVEL %1").arg(QString::fromUtf8(isolation))), QString());
        EXPECT_EQ(batch(c, remoteSession(), p, QJsonArray{question(p + QStringLiteral("0001"), "问题", 10)}), QStringLiteral("refused|"))
            << isolation;
        EXPECT_EQ(reserve(c, p, p + QStringLiteral("0002")), -1) << isolation;
        const QString fresh = papers.fresh();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT 结果 FROM ShangChuan_ShiJuan('%1', '{\"编号\": \"%2\", \"用户号\": \"%3\", "
                                          "\"总题数\": 30}')")
                               .arg(remoteSession(), fresh, me))
                      .toInt(),
                  1)
            << isolation;
        EXPECT_EQ(c.run(QStringLiteral("COMMIT")), QString());
        EXPECT_EQ(serverState(fresh), QString()) << isolation;
    }
    EXPECT_EQ(serverQuestions(p), 0);
    // Without a quota (levels 8 and 9 by default) nothing is counted, so nothing is refused.
    test::UploadQuota none{QVariant()};
    ASSERT_TRUE(none.ok());
    test::ClientSession c;
    ASSERT_EQ(c.run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")), QString());
    EXPECT_EQ(batch(c, remoteSession(), p, QJsonArray{question(p + QStringLiteral("0001"), "问题", 10)}), QStringLiteral("{1}|"));
    EXPECT_EQ(c.run(QStringLiteral("COMMIT")), QString());
}

// A reservation stub is held to the IDs the program makes (20 characters, core/RecordIds)
// and is a stored row of the account like any other: past the quota it is refused, with
// nothing stored; an honest reservation below it still goes in.
TEST_F(UploadLimitsPgTest, ReservationsAreHeldToTheIdWidthAndToTheQuota)
{
    const QString p = uploadedPaper();
    ASSERT_EQ(p.size(), 16);
    test::ClientSession c;
    ASSERT_TRUE(c.isOpen());
    const struct {
        QString id;
        int answer;
    } widths[] = {{p + QStringLiteral("0001"), 1},
                  {p + QStringLiteral("00002"), -1},
                  {p + QString(100000, QLatin1Char('x')), -1},
                  {QString(20, QChar(0x5B57)), 1},
                  {QString(21, QChar(0x5B57)), -1}};
    for (const auto& k : widths)
        EXPECT_EQ(reserve(c, p, k.id), k.answer) << k.id.size();
    EXPECT_EQ(stubsOf(p), 2);
    // A paper ID past the width names no paper the program made.
    const QString longPaper = p + QStringLiteral("12345");
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 总题数) VALUES (?, 'x', ?, 30)"), {longPaper, me}));
    papers.track(longPaper);
    EXPECT_EQ(reserve(c, longPaper, QStringLiteral("SHORT0001")), -1);

    // The account filled to 200 bytes below a quota of 1 MB: one more stub fits, the next
    // is refused, then every one after it.
    test::UploadQuota quota(1);
    ASSERT_TRUE(quota.ok());
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 近关联) VALUES (?, ?, ?, 'x')"),
                                 {p + QStringLiteral("FILL"), p, me}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 近关联 = repeat('x', 1 + ? - vx_account_question_bytes(?)::integer) "
                                                "WHERE 发表号 = ?"),
                                 {kMb - 200, me, p + QStringLiteral("FILL")}));
    ASSERT_EQ(accountBytes(me), kMb - 200);
    EXPECT_EQ(reserve(c, p, p + QStringLiteral("0003")), 1) << "an honest reservation below the quota";
    const QString before = serverState(p);
    for (const char* n : {"0004", "0005", "0006"})
        EXPECT_EQ(reserve(c, p, p + QString::fromUtf8(n)), -1) << n;
    EXPECT_EQ(serverState(p), before);
    EXPECT_LE(accountBytes(me), kMb);
    EXPECT_EQ(reserve(c, p, p + QStringLiteral("0003")), 0) << "a taken ID is still told apart";
}

// ---------------------------------------------------------------- the paper row

// Each text of the paper row is taken up to its width and refused one character past it
// (answer 4, nothing stored), whether the paper is new or already on the server.
TEST_F(UploadLimitsPgTest, PaperTextsAreHeldToTheirWidths)
{
    const struct {
        const char* column;
        int width;
    } widths[] = {{"名称", 50}, {"备注", 2000}, {"位关联", 20}, {"父关联", 20}, {"位置", 20},
                  {"阶段", 20}, {"类别", 20},   {"性质", 20},   {"难度", 20}};
    // One character past its width, each column alone.
    for (const auto& c : widths) {
        const QString fresh = papers.fresh();
        ASSERT_TRUE(localPaper(fresh, me));
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set %1 = ? Where 编号 = ?").arg(QString::fromUtf8(c.column)),
                               {QString(c.width + 1, QChar(0x5B57)), fresh}));
        EXPECT_EQ(ShangChuan_ShiJuan(fresh), 4) << c.column;
        EXPECT_EQ(serverState(fresh), QString()) << c.column;
    }
    // Every column at its width at once is taken whole.
    const QString p = papers.fresh();
    ASSERT_TRUE(localPaper(p, me));
    for (const auto& c : widths)
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set %1 = ? Where 编号 = ?").arg(QString::fromUtf8(c.column)),
                               {QString(c.width, QChar(0x5B57)), p}));
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3);
    for (const auto& c : widths)
        EXPECT_EQ(paperValue(c.column, p).toString(), QString(c.width, QChar(0x5B57))) << c.column;
    // A paper already on the server keeps its row when a megabyte of name comes.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 名称 = ? Where 编号 = ?"), {QString(kMb, QLatin1Char('x')), p}));
    const QString before = serverState(p);
    EXPECT_EQ(ShangChuan_ShiJuan(p), 4);
    EXPECT_EQ(serverState(p), before);
    // The paper ID is a text of the row too.
    const QString longId = QStringLiteral("P") + QString(20, QLatin1Char('7'));
    ASSERT_TRUE(localPaper(longId, me));
    EXPECT_EQ(ShangChuan_ShiJuan(longId), 4);
    EXPECT_EQ(serverState(longId), QString());
}

// The upload window tells the user why and stops before any question is sent.
TEST_F(UploadLimitsPgTest, TheUploadWindowNamesTheWidthsOfARefusedPaperRow)
{
    const QString p = paperWith(30);
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 名称 = ? Where 编号 = ?"), {QString(51, QChar(0x5377)), p}));
    open();
    const QString before = test::allTablesDigest();
    upload(p);
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(notes.messages[1].title, test::kCancelTitle);
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("试卷的文字信息超出了服务器允许的长度，服务器拒绝了此试卷！\r\n\r\n"
                                                     "试卷名称最多50个字，简单说明最多2000个字，编制单位、关联项最多20个字。"
                                                     "请在{编辑试卷}中修改后再上传！"));
    EXPECT_EQ(report(1), QStringLiteral("成功新上传试卷数为： 0"));
    EXPECT_EQ(report(2), QStringLiteral("成功新修改试卷数为： 0"));
    EXPECT_EQ(test::allTablesDigest(), before);
}

// The row goes by column name, and only what the server reads: every key is the
// server's name of one of its columns, and none is a count the server keeps itself.
TEST_F(UploadLimitsPgTest, ThePaperRowIsSentByNameWithOnlyWhatTheServerReads)
{
    const QString p = papers.fresh();
    ASSERT_TRUE(localPaper(p, me));
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 名称 = Null, 修改否 = 1, 虚拟金 = Null Where 编号 = ?"), {p}));
    const auto row = db::firstRow(app().CnnLocal, QStringLiteral("Select * From 试卷库 Where 编号 = ?"), {p});
    ASSERT_TRUE(row.has_value());
    const auto sent = paperRowSent(*row, 7);
    ASSERT_TRUE(sent.has_value());
    QStringList keys = sent->keys();
    keys.sort();
    QStringList expected{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("用户号"), QStringLiteral("父关联"),
                         QStringLiteral("位置"), QStringLiteral("阶段"), QStringLiteral("类别"), QStringLiteral("性质"),
                         QStringLiteral("难度"), QStringLiteral("备注"), QStringLiteral("位关联"), QStringLiteral("总题数"),
                         QStringLiteral("修改否"), QStringLiteral("信誉度"), QStringLiteral("虚拟金"), QStringLiteral("上传数")};
    expected.sort();
    EXPECT_EQ(keys, expected);
    const QStringList columns =
        test::serverColumn(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_name = '试卷库'"));
    for (const QString& key : keys)
        EXPECT_TRUE(columns.contains(key)) << key.toStdString();
    EXPECT_EQ(sent->value(QStringLiteral("编号")).toString(), p);
    EXPECT_EQ(sent->value(QStringLiteral("名称")), QJsonValue(QString())) << "a Null text goes as an empty one";
    EXPECT_EQ(sent->value(QStringLiteral("总题数")).toInteger(), 30);
    EXPECT_EQ(sent->value(QStringLiteral("修改否")), QJsonValue(true));
    EXPECT_TRUE(sent->value(QStringLiteral("虚拟金")).isNull());
    EXPECT_EQ(sent->value(QStringLiteral("上传数")).toInteger(), 7);
}

// Values the server does not read, or takes into its own ranges, no longer stop an
// upload: the counts, 下载数, a level or price past a byte.
TEST_F(UploadLimitsPgTest, ValuesTheServerDoesNotReadOrBoundsDoNotStopTheUpload)
{
    const QString p = papers.fresh();
    ASSERT_TRUE(localPaper(p, me));
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 下载数 = 'viele', 知识题数 = 3000000000, 图片题数 = -5, 未审题数 = 'x', "
                                          "信誉度 = 300, 虚拟金 = -1, 总题数 = 3000000000 Where 编号 = ?"),
                           {p}));
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3);
    EXPECT_EQ(paperValue("信誉度", p).toInt(), 6) << "a new paper below level 8: at most 6";
    EXPECT_EQ(paperValue("虚拟金", p).toInt(), 0);
    EXPECT_EQ(paperValue("下载数", p).toInt(), 0);
    EXPECT_EQ(paperValue("知识题数", p).toInt(), 0) << "counted from the server's questions";
    EXPECT_EQ(localValue("上传数", "试卷库", "编号", p).toInt(), 5);
}
