// The exchange calls and their server functions against the test server: the paper row,
// the question copy, the recount and the charged download, with every refusal.
#include "core/RemoteSession.h"
#include "platform/db/BinaryCall.h"
#include "platform/db/Queries.h"
#include "remote/ExchangeFixture.h"
#include "remote/MekMyShangXia.h"
#include "remote/QuestionBatch.h"
#include "remote/ServerTransaction.h"

#include <QCryptographicHash>

using namespace vx;
using test::BadCaller;
using test::badCallers;

namespace {

// Drives the exchange calls against the test server and compares what both sides hold afterwards.
// A typical test stores a local paper, uploads its paper row, because questions are refused for a
// paper the server does not hold, and then copies questions; the download tests put papers
// straight on the server. Levels and coins are written directly into the server's user table.
// batchResult goes past the client's own upload code, so a test can send what that code would not.
// The tests work with the accounts me and other and with one current session, which the loops over
// bad callers replace.
struct ExchangePgTest : test::ExchangeAccountsTest {
    // A local paper of the current user that the test may upload.
    QString ownPaper(int questions = 30)
    {
        const QString id = papers.fresh();
        EXPECT_TRUE(localPaper(id, app().MyUserInfo.用户号, questions));
        return id;
    }
    // Changes the server's table alone. The level in app().MyUserInfo stays as it was, so a test
    // that wants both sides to agree sets that one too.
    void setLevel(const QString& user, int level)
    {
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {level, user}));
    }
    // A double, because an account can hold part of a coin: one test sets 0.5.
    void setCoins(const QString& user, double coins)
    {
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = ? WHERE 用户号 = ?"), {coins, user}));
    }
    // The download's answer row: its 编号, or "failed".
    QString download(const QString& paper, int XzCs, QSqlRecord* out = nullptr)
    {
        // Three outcomes have to be told apart: "failed" when the call itself failed, "-1" when
        // the server answered with a refusal, and the paper's ID when the download was granted.
        QSqlRecord row;
        if (!XiaZai_ShiJuan(paper, static_cast<quint8>(XzCs), row))
            return QStringLiteral("failed");
        // Copied only after a successful call, so the caller's record keeps its old content on
        // "failed". A refusal counts as success here and does fill it.
        if (out)
            *out = row;
        return db::field(row, QStringLiteral("编号")).toString();
    }
    // The questions of paper read and committed: the purchase counts as handed out.
    static int handOut(const QString& paper)
    {
        // Reading needs a transaction of its own, since the server gives out questions only for a
        // download recorded by an earlier one. The result is the number of questions, or -1 when
        // the query gave no value.
        ServerTransaction t;
        const int n = db::scalar(t.connection(), QStringLiteral("SELECT count(*) FROM XiaZai_ShiTi(?, ?)"), {remoteSession(), paper})
                          .value_or(QVariant(-1))
                          .toInt();
        EXPECT_TRUE(t.commit());
        return n;
    }
    // ShangChuan_ShiTiPi called as the program calls it (pictures as binary arrays of
    // `pictures` Null elements): its 结果 as text, or no value when the call failed.
    static std::optional<QVariant> batchResult(const QString& session, const QString& paper, const QString& rows,
                                               qsizetype pictures, QVariant* quota = nullptr)
    {
        db::DbConnection conn(app().CnnSql);
        // One list serves both picture columns. Its length is the caller's choice and may differ
        // from the number of rows, which the server has to notice.
        const QByteArrayList none(pictures);
        // There are two kinds of nothing here. No value means that the connection or the statement
        // failed; a value that is Null means that the server ran the function and refused. Tests
        // therefore check has_value() before isNull().
        const auto row = conn.open() ? db::firstRowBinary(conn, QStringLiteral("SELECT * FROM ShangChuan_ShiTiPi($1, $2, $3, $4, $5)"),
                                                          {session, paper, rows, QVariant::fromValue(none), QVariant::fromValue(none)})
                                     : std::nullopt;
        if (!row)
            return std::nullopt;
        if (quota)
            *quota = db::field(*row, QStringLiteral("限额"));
        return db::field(*row, QStringLiteral("结果"));
    }
    // Counts the server's download records of one user for one paper. Each granted download adds a
    // row, so a repeated purchase counts again.
    static int records(const QString& user, const QString& paper)
    {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 下载记录表 WHERE 用户号 = ? AND 试卷号 = ?"), {user, paper})
            .toInt();
    }
};

} // namespace

// ---------------------------------------------------------------- the paper row

TEST_F(ExchangePgTest, PaperRowIsCreatedThenUpdatedWithTheRaisedUploadCount)
{
    const QString p = ownPaper();
    // Null in a text, a count and the level shows what is sent in place of each, while 位置 and 修改否
    // carry real values that must arrive unchanged.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 备注 = Null, 名称 = Null, 位置 = '01', 修改否 = 1, 知识题数 = Null, "
                                          "信誉度 = Null Where 编号 = ?"),
                           {p}));
    // 3 means that the server created the row, 2 that it updated one, 1 that it refused.
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3);
    EXPECT_EQ(localValue("上传数", "试卷库", "编号", p).toInt(), 5);
    EXPECT_EQ(paperValue("上传数", p).toInt(), 5);
    EXPECT_EQ(paperValue("下载数", p).toInt(), 0) << "a new paper has no downloads, whatever the client sends";
    EXPECT_EQ(paperValue("用户号", p).toString(), me);
    // QString() equals an empty text as well, so this check accepts Null too. Where the difference
    // matters, isNull() is asked separately, as for 备注 below.
    EXPECT_EQ(paperValue("名称", p).toString(), QString());
    EXPECT_EQ(paperValue("知识题数", p).toInt(), 0) << "a Null count is sent as 0";
    EXPECT_FALSE(paperValue("信誉度", p).isNull());
    EXPECT_EQ(paperValue("信誉度", p).toInt(), 0);
    EXPECT_EQ(paperValue("位置", p).toString(), QStringLiteral("01"));
    EXPECT_EQ(paperValue("修改否", p).toInt(), 1);
    EXPECT_FALSE(paperValue("备注", p).isNull()) << "a Null remark is sent as an empty text";
    EXPECT_EQ(paperValue("备注", p).toString(), QString());
    EXPECT_EQ(paperValue("总题数", p).toInt(), 0) << "counted from the questions the server holds, not sent";

    // Set behind the client's back, so that a second upload which overwrote the server's count
    // would show.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 下载数 = 17 WHERE 编号 = ?"), {p}));
    EXPECT_EQ(ShangChuan_ShiJuan(p), 2);
    EXPECT_EQ(localValue("上传数", "试卷库", "编号", p).toInt(), 6);
    EXPECT_EQ(paperValue("上传数", p).toInt(), 6);
    EXPECT_EQ(paperValue("下载数", p).toInt(), 17) << "the server counts its own downloads";
}

TEST_F(ExchangePgTest, NullUploadCountSendsZeroAndStaysNull)
{
    const QString p = ownPaper();
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 上传数 = Null Where 编号 = ?"), {p}));
    // Null plus 1 is Null in SQL, so the local count cannot be raised. The upload still goes
    // through, with 0 in its place.
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3);
    EXPECT_TRUE(localValue("上传数", "试卷库", "编号", p).isNull());
    EXPECT_EQ(paperValue("上传数", p).toInt(), 0);
}

TEST_F(ExchangePgTest, TwentyQuestionsOrFewerGiveZero)
{
    // 20 is the highest count that is turned away. The answer 0 is neither a refusal (1) nor a
    // failure (-2), and the server gets no row.
    const QString p = ownPaper(20);
    EXPECT_EQ(ShangChuan_ShiJuan(p), 0);
    EXPECT_EQ(test::ExchangeTest::serverState(p), QString());
    // One question more by the paper's own count is enough: 21 passes where 20 did not.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 总题数 = 21 Where 编号 = ?"), {p}));
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3);
}

TEST_F(ExchangePgTest, PaperRowRefusesEveryBadCaller)
{
    const QString p = ownPaper();
    for (const BadCaller& c : badCallers(me)) {
        // Replaces just the session; the local paper stays valid, so the refusal can only come
        // from who is calling.
        setRemoteSession(c.session);
        EXPECT_EQ(ShangChuan_ShiJuan(p), 1) << c.what;
        EXPECT_EQ(serverState(p), QString()) << c.what;
    }
}

TEST_F(ExchangePgTest, PaperRowRefusesWhatTheCallersLevelDoesNotAllow)
{
    // Another user's server paper, and a local paper of another owner.
    const QString foreign = papers.add(other, 5);
    // The local row names the caller as owner, so it is the server's own record of the owner that
    // must cause the refusal.
    ASSERT_TRUE(localPaper(foreign, me));
    const QString notMine = papers.fresh();
    ASSERT_TRUE(localPaper(notMine, other));
    // A frozen paper of the caller's.
    const QString frozen = papers.add(me, 8);
    ASSERT_TRUE(localPaper(frozen, me));
    for (const QString& p : {foreign, notMine, frozen}) {
        // Taken for each paper, because the states differ: notMine has no server row at all, the
        // other two must keep theirs unchanged.
        const QString before = serverState(p);
        EXPECT_EQ(ShangChuan_ShiJuan(p), 1);
        EXPECT_EQ(serverState(p), before);
    }
    // The quota: level x 10 papers on the server.
    setLevel(me, 1);
    // The client's copy is lowered along with the server's, so both sides work with level 1.
    app().MyUserInfo.信誉度 = 1;
    const QString p = ownPaper();
    // Level 1 allows 1 x 10 = 10 papers. Nine new ones and the frozen one fill that, so p would be
    // the eleventh. Deleting the frozen one leaves 9, and p becomes the tenth. The paper of the
    // other user does not count.
    for (int i = 0; i < 9; ++i)
        ASSERT_FALSE(papers.add(me).isEmpty());
    EXPECT_EQ(ShangChuan_ShiJuan(p), 1) << "ten papers with the frozen one";
    EXPECT_EQ(serverState(p), QString());
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 试卷库 WHERE 编号 = ?"), {frozen}));
    EXPECT_EQ(ShangChuan_ShiJuan(p), 3) << "one place free";
    // A changed owner's case is the same owner.
    const QString upper = papers.fresh();
    ASSERT_TRUE(localPaper(upper, me.toUpper()));
    // The ten places of level 1 are full again by now. Level 5 allows 50, so the quota cannot be
    // what decides about the owner's spelling.
    setLevel(me, 5);
    EXPECT_EQ(ShangChuan_ShiJuan(upper), 3);
    EXPECT_EQ(paperValue("用户号", upper).toString(), me) << "stored as the caller";
}

TEST_F(ExchangePgTest, BelowLevelEightNoLevelIsRaisedAndNoPriceSet)
{
    const QString fresh = ownPaper();
    // A new paper has no stored values to be measured against: the level is held to 6, so 9
    // becomes 6, and the price 5 is dropped to 0.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 信誉度 = 9, 虚拟金 = 5 Where 编号 = ?"), {fresh}));
    EXPECT_EQ(ShangChuan_ShiJuan(fresh), 3);
    EXPECT_EQ(paperValue("信誉度", fresh).toInt(), 6);
    EXPECT_EQ(paperValue("虚拟金", fresh).toInt(), 0);

    const QString reviewed = papers.add(me, 5, 2);
    ASSERT_TRUE(localPaper(reviewed, me));
    // The cases run in this order on one row, each starting from what the last one left. The lower
    // of sent and stored wins: 7 and 3 leave 5 and 2, then 2 and 1 are taken as they are, and 9
    // and 9 no longer raise them.
    const struct {
        int level, price, storedLevel, storedPrice;
    } cases[] = {{7, 3, 5, 2}, {2, 1, 2, 1}, {9, 9, 2, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 信誉度 = ?, 虚拟金 = ? Where 编号 = ?"), {c.level, c.price, reviewed}));
        EXPECT_EQ(ShangChuan_ShiJuan(reviewed), 2);
        EXPECT_EQ(paperValue("信誉度", reviewed).toInt(), c.storedLevel) << c.level;
        EXPECT_EQ(paperValue("虚拟金", reviewed).toInt(), c.storedPrice) << c.price;
    }
}

// From level 8 any paper, at a level up to the caller's own and at the server's price
// when it is another owner's (a price is set at level 9 only).
TEST_F(ExchangePgTest, LevelEightUploadsAnyPaperWithinItsRightsButNoFrozenOne)
{
    setLevel(me, 8);
    const QString foreign = papers.add(other, 5);
    ASSERT_TRUE(localPaper(foreign, other));
    // Both values are above what the caller may set. The level 9 is cut to the caller's 8, and the
    // price stays at the server's 0 because the paper is not the caller's.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 信誉度 = 9, 虚拟金 = 5 Where 编号 = ?"), {foreign}));
    EXPECT_EQ(ShangChuan_ShiJuan(foreign), 2);
    EXPECT_EQ(paperValue("用户号", foreign).toString(), other);
    EXPECT_EQ(paperValue("信誉度", foreign).toInt(), 8);
    EXPECT_EQ(paperValue("虚拟金", foreign).toInt(), 0);
    // Now frozen: refused even at level 8.
    const QString before = serverState(foreign);
    // The same upload as before, with the same local row. What changed is the stored level, which
    // the first upload itself brought to 8.
    EXPECT_EQ(ShangChuan_ShiJuan(foreign), 1);
    EXPECT_EQ(serverState(foreign), before);
}

TEST_F(ExchangePgTest, OnlyMekUploadsOverAFrozenPaper)
{
    test::MakerAccounts makers(QStringLiteral("Maker-pw"));
    ASSERT_TRUE(makers.ok());
    // The owner is Zol, who also uploads it at level 9, so neither the owner nor the level can
    // explain the refusal: it has to be the frozen state.
    const QString frozen = papers.add(QStringLiteral("Zol"), 9);
    ASSERT_TRUE(localPaper(frozen, QStringLiteral("Zol")));
    loggedIn(QStringLiteral("Zol"), 9);
    const QString before = serverState(frozen);
    EXPECT_EQ(ShangChuan_ShiJuan(frozen), 1);
    EXPECT_EQ(serverState(frozen), before);
    loggedIn(QStringLiteral("Mek"), 9);
    EXPECT_EQ(ShangChuan_ShiJuan(frozen), 2);
    // A Mek below level 8 passes the frozen test but not the owner test.
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), 5));
    EXPECT_EQ(ShangChuan_ShiJuan(frozen), 1);
}

TEST_F(ExchangePgTest, LevelsPricesAndCountersAreTheServers)
{
    // In the first case 200 comes down to the caller's own 8 and 255 to the highest price, 9. In
    // the second a caller of level 3 may still store a paper at level 5, while the three counters
    // sent are ignored.
    const struct {
        int callerLevel;
        const char* set; // local values sent
        int level, price;
    } cases[] = {
        {8, "信誉度 = 200, 虚拟金 = 255", 8, 9},
        {3, "信誉度 = 5, 下载数 = 2000000000, 未审题数 = 99, 总题数 = 300", 5, 0},
    };
    for (const auto& c : cases) {
        // The client's copy of the level is left alone, so the expected values follow from the
        // server's table.
        setLevel(me, c.callerLevel);
        const QString p = ownPaper();
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set %1 Where 编号 = ?").arg(QString::fromUtf8(c.set)), {p}));
        EXPECT_EQ(ShangChuan_ShiJuan(p), 3) << c.set;
        EXPECT_EQ(paperValue("信誉度", p).toInt(), c.level) << c.set;
        EXPECT_EQ(paperValue("虚拟金", p).toInt(), c.price) << c.set;
        EXPECT_EQ(paperValue("下载数", p).toInt(), 0) << c.set;
        EXPECT_EQ(paperValue("未审题数", p).toInt(), 0) << c.set;
        EXPECT_EQ(paperValue("总题数", p).toInt(), 0) << c.set;
    }
}

TEST_F(ExchangePgTest, QuestionBatchIsReadOnlyForAVerifiedWriterAndWholeOrNotAtAll)
{
    const QString p = ownPaper();
    // The paper row has to exist before the batch, otherwise the questions would be refused for
    // want of a paper.
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    const QString foreignPaper = papers.add(other, 5);
    // An ID that another user's paper already holds on the server, with a text that shows whether
    // it was overwritten.
    const QString taken = foreignPaper + QStringLiteral("0001");
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 问题) VALUES (?, ?, '别人的题')"),
                                 {foreignPaper, taken}));
    const QString q1 = p + QStringLiteral("0001"), q2 = p + QStringLiteral("0002");
    // The first row is a new question of the paper, the second uses the taken ID, so one batch
    // holds a row to accept and a row to leave out.
    const QString good = QStringLiteral(R"([{"发表号": "%1", "问题": "一"}, {"发表号": "%2", "问题": "二"}])").arg(q1, taken);
    auto call = [&](const QString& session, const QString& rows) { return batchResult(session, p, rows, 2); };
    const QString before = serverState(p);
    // Broken JSON, an object where an array belongs, array elements that are not objects, a text
    // as level, and a row without an ID. The last one has a good first row, which must not be
    // stored either.
    const QString malformed[] = {QStringLiteral("[{\"发表号\": "), QStringLiteral("{\"a\": 1}"), QStringLiteral("[1, 2]"),
                                 QStringLiteral(R"([{"发表号": "%1", "信誉度": "高"}])").arg(q2),
                                 QStringLiteral(R"([{"发表号": "%1"}, {"问题": "没有编号"}])").arg(q2)};
    for (const BadCaller& c : badCallers(me)) {
        // A bad caller gets the same Null for a good batch as for broken JSON, so the answer tells
        // nothing about the rows.
        for (const QString& rows : {good, malformed[0]}) {
            const auto answer = call(c.session, rows);
            ASSERT_TRUE(answer.has_value()) << c.what << ": refused without an error";
            EXPECT_TRUE(answer->isNull()) << c.what;
        }
    }
    for (const QString& rows : malformed) {
        const auto answer = call(remoteSession(), rows);
        ASSERT_TRUE(answer.has_value()) << rows.toStdString();
        EXPECT_TRUE(answer->isNull()) << rows.toStdString();
    }
    EXPECT_EQ(serverState(p), before) << "nothing written by a refused call";

    const auto answer = call(remoteSession(), good);
    ASSERT_TRUE(answer.has_value());
    // One code per row, in the order sent: 1 for a question added, -3 for an ID that belongs to
    // another paper. Unlike a malformed row, such an ID does not bring down the rest of the batch.
    EXPECT_EQ(answer->toString(), QStringLiteral("{1,-3}")) << "another paper's ID is left alone";
    EXPECT_EQ(questionValue("问题", q1).toString(), QStringLiteral("一"));
    EXPECT_EQ(questionValue("问题", taken).toString(), QStringLiteral("别人的题"));
    EXPECT_EQ(paperValue("总题数", p).toInt(), 1) << "recounted after the batch";
}

// ---------------------------------------------------------------- the question copy

// What a client holding the certificate may send in place of the program's values: each
// is refused with a Null result and nothing written, or taken into its bounds.
TEST_F(ExchangePgTest, HostileBatchesAreRefusedOrBoundedCleanly)
{
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    const QString q = p + QStringLiteral("0001");
    // The brackets balance, so this is well-formed JSON and its depth alone is the trouble.
    const QString deep = QString(200000, QLatin1Char('[')) + QString(200000, QLatin1Char(']'));
    // A number that its type cannot hold refuses the batch: 99999999999 is past 2147483647,
    // -3000000000 below -2147483648, and 1e400 beyond a double's largest value of about 1.8e308.
    // Numbers that fit but make no sense are bounded instead, as the second half of the test
    // shows. The field pictures is the length of the picture arrays, which must equal the number
    // of rows.
    const struct {
        const char* what;
        QString rows;
        qsizetype pictures;
    } refused[] = {
        {"JSON nested 200,000 deep", deep, 1},
        {"a value nested 200,000 deep", QStringLiteral(R"([{"发表号": "%1", "问题": %2}])").arg(q, deep), 1},
        {"上传数 past the integer range", QStringLiteral(R"([{"发表号": "%1", "上传数": 99999999999}])").arg(q), 1},
        {"答题秒数 past the integer range", QStringLiteral(R"([{"发表号": "%1", "答题秒数": 1e12}])").arg(q), 1},
        {"修改数 past the integer range", QStringLiteral(R"([{"发表号": "%1", "修改数": -3000000000}])").arg(q), 1},
        {"得分数 past the real range", QStringLiteral(R"([{"发表号": "%1", "得分数": 1e400}])").arg(q), 1},
        {"fewer pictures than rows", QStringLiteral(R"([{"发表号": "%1"}])").arg(q), 0},
        {"more pictures than rows", QStringLiteral(R"([{"发表号": "%1"}])").arg(q), 2},
        {"one question ID twice", QStringLiteral(R"([{"发表号": "%1"}, {"发表号": "%1"}])").arg(q), 2},
    };
    const QString before = serverState(p);
    for (const auto& c : refused) {
        const auto answer = batchResult(remoteSession(), p, c.rows, c.pictures);
        ASSERT_TRUE(answer.has_value()) << c.what << ": refused without an error";
        EXPECT_TRUE(answer->isNull()) << c.what;
    }
    EXPECT_EQ(serverState(p), before) << "nothing written by a refused batch";

    // Each row tries another side of the bounds. 答题秒数 is kept within 0 and 86400, so -5 gives 0
    // and 2000000000 gives 86400; 修改数 goes up from -7 to 0; 得分数 is kept within 0 and 1000, so
    // 1e300 gives 1000 and -1 gives 0. JSON has no number NaN, so it travels as text and ends as
    // 0. A null stays Null.
    const QString rows = QStringLiteral(R"([{"发表号": "%1", "答题秒数": -5, "修改数": -7, "得分数": 1e300},
        {"发表号": "%2", "答题秒数": 2000000000, "修改数": 2147483647, "得分数": -1},
        {"发表号": "%3", "答题秒数": 90, "修改数": 3, "得分数": "NaN"},
        {"发表号": "%4", "答题秒数": null, "修改数": null, "得分数": null}])")
                             .arg(p + QStringLiteral("0011"), p + QStringLiteral("0012"), p + QStringLiteral("0013"),
                                  p + QStringLiteral("0014"));
    const auto answer = batchResult(remoteSession(), p, rows, 4);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toString(), QStringLiteral("{1,1,1,1}"));
    const struct {
        const char* id;
        QVariant seconds, edits, points;
    } stored[] = {{"0011", 0, 0, 1000.0}, {"0012", 86400, 2147483647, 0.0}, {"0013", 90, 3, 0.0}, {"0014", QVariant(), QVariant(), QVariant()}};
    for (const auto& c : stored) {
        const QString id = p + QString::fromUtf8(c.id);
        // Naming std::pair in the first element fixes the type of the whole list, so the other two
        // can be plain braces.
        for (const auto& [column, expected] : {std::pair{"答题秒数", c.seconds}, {"修改数", c.edits}, {"得分数", c.points}}) {
            const QVariant v = questionValue(column, id);
            // Needed beside the comparison of values: a Null QVariant converts to 0.0, so a lost
            // Null would look like a stored 0.
            EXPECT_EQ(v.isNull(), expected.isNull()) << c.id << " " << column;
            EXPECT_EQ(v.toDouble(), expected.toDouble()) << c.id << " " << column;
        }
    }
}

// The paper row's 上传数 comes from the client: past the column's range it is taken into
// it, never an error.
TEST_F(ExchangePgTest, PaperUploadCountIsTakenIntoItsRange)
{
    // The ends of the range are 0 and 2147483647, and 7 shows that a value inside it passes
    // unchanged. qint64 is needed because 99999999999 does not fit an int.
    for (const auto& [sent, stored] : {std::pair<qint64, int>{99999999999, 2147483647}, {-99999999999, 0}, {7, 7}}) {
        const QString p = papers.fresh();
        const QString paperRow = QStringLiteral(R"({"编号": "%1", "名称": "试卷", "用户号": "%2", "总题数": 30, "信誉度": 5, "上传数": %3})")
                                     .arg(p, me)
                                     .arg(sent);
        // Calls the server function directly, since the client's own upload stops before
        // connecting when the local count is at its largest.
        const auto row = db::firstRow(app().CnnSql, QStringLiteral("SELECT * FROM ShangChuan_ShiJuan(?, ?)"), {remoteSession(), paperRow});
        ASSERT_TRUE(row.has_value()) << sent;
        EXPECT_EQ(db::field(*row, QStringLiteral("结果")).toInt(), 3) << sent;
        EXPECT_EQ(paperValue("上传数", p).toInt(), stored) << sent;
    }
}


// A batch that would take the caller's server questions past the quota of the caller's
// level is refused whole, naming the quota; below it the same batch goes in.
TEST_F(ExchangePgTest, UploadQuotaRefusesTheBatchThatWouldPassIt)
{
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    // Two rows make 2 x 614,400 = 1,228,800 bytes, more than one megabyte (1,048,576) and less
    // than two.
    const QString big = QString(600 * 1024, QLatin1Char('x')); // 600 KB of text in each of two rows
    const QString rows = QStringLiteral(R"([{"发表号": "%1", "问题": "%3"}, {"发表号": "%2", "问题": "%3"}])")
                             .arg(p + QStringLiteral("0001"), p + QStringLiteral("0002"), big);
    {
        test::UploadQuota quota(1);
        ASSERT_TRUE(quota.ok());
        const QString before = serverState(p);
        QVariant mb;
        const auto answer = batchResult(remoteSession(), p, rows, 2, &mb);
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->isNull());
        // A Null result alone looks like any other refusal. The quota in 限额 is what tells the
        // caller the reason.
        EXPECT_EQ(mb.toInt(), 1);
        EXPECT_EQ(serverState(p), before);
    }
    {
        test::UploadQuota quota(2);
        ASSERT_TRUE(quota.ok());
        QVariant mb;
        const auto answer = batchResult(remoteSession(), p, rows, 2, &mb);
        ASSERT_TRUE(answer.has_value());
        // The refused attempt left nothing behind, so both questions count as new here, and 限额
        // stays Null because no limit was met.
        EXPECT_EQ(answer->toString(), QStringLiteral("{1,1}"));
        EXPECT_TRUE(mb.isNull());
    }
}

// The server reads a batch's JSON by exact key: every key sent must be a column's name
// as the server keeps it (an ASCII capital in a key lost that column on every upload).
TEST_F(ExchangePgTest, EveryKeyOfAQuestionBatchNamesAServerColumn)
{
    // PostgreSQL folds unquoted names to lower case, and these are the names as it stores them.
    // The comparison below respects case, so a key with an ASCII capital fails unless the column
    // really has one.
    const QStringList columns =
        test::serverColumn(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_name = '总题库'"));
    // Stops here when the query brings no columns; otherwise each key would be reported as
    // missing.
    ASSERT_FALSE(columns.isEmpty());
    const QStringList keys = QuestionBatch::keys();
    // Pins the number of keys, so a key dropped from the batch is noticed even though the
    // remaining ones still match columns.
    EXPECT_EQ(keys.size(), 26) << "the pictures go apart";
    for (const QString& key : keys)
        EXPECT_TRUE(columns.contains(key)) << key.toStdString();
}

TEST_F(ExchangePgTest, QuestionCopyAppliesTheLevelRuleAndCountsPictures)
{
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    // The level is first taken into 0..9. A level from 0 to 3 then gets 4 added: 0 becomes 4 and 3
    // becomes 7. 4 and 5 stay as they are, and 9 comes down to 7 for this caller. A picture counts
    // by its name, and a blank or empty name is none.
    const struct {
        QVariant level, picture, picture2;
        QVariant storedLevel;
        int pictures;
    } cases[] = {
        {QVariant(), QVariant(), QVariant(), 4, 0}, // a Null level is 0
        {-96, QVariant(), QVariant(), 4, 0},         // taken into 0..9 first
        {200, QVariant(), QVariant(), 7, 0},
        {0, QStringLiteral("jpg"), QVariant(), 4, 1},
        {3, QVariant(), QStringLiteral("gif"), 7, 1},
        {4, QStringLiteral("jpg"), QStringLiteral("png"), 4, 2},
        {5, QStringLiteral(" "), QStringLiteral(""), 5, 0},
        {9, QVariant(), QVariant(), 7, 0}, // from a caller below level 8
    };
    int n = 0;
    for (const auto& c : cases) {
        // The ID is the paper's ID with a running number of four digits, 0001 for the first case.
        const QString q = p + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(localQuestion(q, p, c.level, c.picture, c.picture2));
        // Starts at a count that cannot occur, so a 0 afterwards was really set by the call.
        int pictures = -1;
        // 1 means that the question was added. An existing one that is completed gives 0, a
        // refusal -2.
        EXPECT_EQ(ShangChuan_ShiTi(q, pictures), 1) << n;
        EXPECT_EQ(pictures, c.pictures) << n;
        const QVariant stored = questionValue("信誉度", q);
        EXPECT_EQ(stored.isNull(), c.storedLevel.isNull()) << n;
        EXPECT_EQ(stored.toInt(), c.storedLevel.toInt()) << n;
        EXPECT_EQ(questionValue("上传数", q).toInt(), 1);
        EXPECT_EQ(questionValue("用户号", q).toString(), me) << "the owner is the caller, not the local owner";
        EXPECT_EQ(questionValue("答题数", q).toInt(), 0) << "the local answer counters stay local";
        EXPECT_EQ(questionValue("发表日期", q).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // Goes by Null, not by blank: the case with " " as its picture name counts no picture, yet
        // its bytes are still copied.
        EXPECT_EQ(questionValue("位图", q).toByteArray(), c.picture.isNull() ? QByteArray() : QByteArray("pic1"));
    }
}

TEST_F(ExchangePgTest, ExistingRowsOfThePaperAreCompletedAndKeepTheirCounters)
{
    // Level 8 is set on both sides, so that the 9 sent for the first question may be stored as it
    // is.
    setLevel(me, 8);
    app().MyUserInfo.信誉度 = 8;
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    const QString stub = p + QStringLiteral("0001");
    const QString answered = p + QStringLiteral("0002");
    // Only the two IDs are given, so the other columns start at their defaults. The second row
    // sets its counters, with 上传数 explicitly Null.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号) VALUES (?, ?)"), {p, stub}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 答题数, 答对数, 上传数, 问题) "
                                                "VALUES (?, ?, 20, 10, NULL, '旧题')"),
                                 {p, answered}));
    ASSERT_TRUE(localQuestion(stub, p, 9, QStringLiteral("jpg")));
    ASSERT_TRUE(localQuestion(answered, p, 2));
    int pictures = 0;
    EXPECT_EQ(ShangChuan_ShiTi(stub, pictures), 0);
    EXPECT_EQ(pictures, 1);
    // The upload count is raised on the server, by 1 from what the row holds. The answered
    // question's Null cannot be raised and stays Null.
    EXPECT_EQ(questionValue("上传数", stub).toInt(), 1);
    EXPECT_EQ(questionValue("问题", stub).toString(), QStringLiteral("题干"));
    EXPECT_EQ(questionValue("信誉度", stub).toInt(), 9) << "level 8 stores any level";
    EXPECT_EQ(ShangChuan_ShiTi(answered, pictures), 0);
    EXPECT_EQ(pictures, 0);
    EXPECT_TRUE(questionValue("上传数", answered).isNull());
    EXPECT_EQ(questionValue("答题数", answered).toInt(), 20);
    EXPECT_EQ(questionValue("答对数", answered).toInt(), 10);
    // The old text 旧题 is replaced while the answer counters just above keep their 20 and 10: the
    // content comes from the client, the statistics stay the server's.
    EXPECT_EQ(questionValue("问题", answered).toString(), QStringLiteral("题干"));
    // 2 + 4 = 6: a low level is lifted for a caller of level 8 as well.
    EXPECT_EQ(questionValue("信誉度", answered).toInt(), 6);
}

TEST_F(ExchangePgTest, RefusedCopiesWriteNothing)
{
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    const QString q = p + QStringLiteral("0001");
    ASSERT_TRUE(localQuestion(q, p, 5));
    int pictures = 0;
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        EXPECT_EQ(ShangChuan_ShiTi(q, pictures), -2) << c.what;
        EXPECT_EQ(serverState(p).count(QLatin1Char('|')), 0) << c.what << ": the paper row alone";
    }
    // Brings back a valid session. Without it the refusals below would come from the last bad
    // caller and prove nothing about the papers.
    loggedIn(me, 5);

    // A question ID of another paper, another user's paper, a paper not on the server.
    const QString foreignPaper = papers.add(other, 5);
    const QString taken = foreignPaper + QStringLiteral("0001");
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 问题) VALUES (?, ?, '别人的题')"),
                                 {foreignPaper, taken}));
    // Locally the question belongs to the caller's own paper p, which may be written. Just the ID
    // clashes with a row of the foreign paper on the server.
    ASSERT_TRUE(localQuestion(taken, p, 5));
    const QString inForeign = foreignPaper + QStringLiteral("0002");
    ASSERT_TRUE(localQuestion(inForeign, foreignPaper, 5));
    const QString missingPaper = papers.fresh();
    const QString inMissing = missingPaper + QStringLiteral("0001");
    ASSERT_TRUE(localQuestion(inMissing, missingPaper, 5));
    const QString beforeForeign = serverState(foreignPaper);
    for (const QString& id : {taken, inForeign, inMissing})
        EXPECT_EQ(ShangChuan_ShiTi(id, pictures), -2) << id.toStdString();
    EXPECT_EQ(serverState(foreignPaper), beforeForeign);
    EXPECT_EQ(serverState(missingPaper), QString());
    // The question has not been moved to p, although the local row named that paper.
    EXPECT_EQ(questionValue("试卷号", taken).toString(), foreignPaper);
}

TEST_F(ExchangePgTest, QuestionsOfAFrozenPaperAreForMekOnly)
{
    test::MakerAccounts makers(QStringLiteral("Maker-pw"));
    ASSERT_TRUE(makers.ok());
    const QString frozen = papers.add(QStringLiteral("Zol"), 8);
    const QString q = frozen + QStringLiteral("0001");
    ASSERT_TRUE(localQuestion(q, frozen, 1));
    int pictures = 0;
    // Zol owns the paper and has level 9, so the frozen state is the one obstacle left.
    loggedIn(QStringLiteral("Zol"), 9);
    EXPECT_EQ(ShangChuan_ShiTi(q, pictures), -2);
    EXPECT_FALSE(questionValue("发表号", q).isValid());
    loggedIn(QStringLiteral("Mek"), 9);
    EXPECT_EQ(ShangChuan_ShiTi(q, pictures), 1);
    // Mek's copy follows the usual rule for low levels: 1 + 4 = 5.
    EXPECT_EQ(questionValue("信誉度", q).toInt(), 5);
}

TEST_F(ExchangePgTest, LargestPictureIsCopiedWhole)
{
    const QString p = ownPaper();
    ASSERT_EQ(ShangChuan_ShiJuan(p), 3);
    const QString q = p + QStringLiteral("0001");
    ASSERT_TRUE(localQuestion(q, p, 5, QVariant(), QStringLiteral("jpg")));
    // 20 MB of zeros, with a changing byte at the start of each 4096-byte block, so that a picture
    // cut short or shifted gives another hash.
    QByteArray big(20 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); i += 4096)
        big[i] = static_cast<char>(i / 4096);
    // Written by an update of its own, because localQuestion takes the picture's name and not its
    // bytes.
    ASSERT_TRUE(local.exec(QStringLiteral("Update 总题库 Set 位图2 = ? Where 发表号 = ?"), {big, q}));
    int pictures = 0;
    EXPECT_EQ(ShangChuan_ShiTi(q, pictures), 1);
    EXPECT_EQ(pictures, 1);
    // The server computes the hash itself, so the picture need not be fetched back. Both sides
    // give MD5 as lower-case hex.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT md5(位图2) FROM 总题库 WHERE 发表号 = ?"), {q}).toString(),
              QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex()));
}

// ---------------------------------------------------------------- the recount

TEST_F(ExchangePgTest, RecountStoresTheNineCountsAndReturnsTheTotal)
{
    const QString p = papers.add(me, 5, 0, 99);
    // One question for each of the six types, and "x", which belongs to none of them but still
    // counts in the total of 7. Three questions have a picture: the one with png twice counts
    // once, and the blank name beside gif adds nothing.
    const struct {
        const char* type;
        QVariant level;
        const char *picture, *picture2;
    } rows[] = {{"0", 4, "", ""}, {"1", 5, "jpg", ""}, {"3", QVariant(), " ", "gif"}, {"10", 7, "", ""},
                {"14", 0, "", ""}, {"15", 9, "png", "png"}, {"x", 1, "", ""}};
    int n = 0;
    for (const auto& r : rows)
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 性质, 信誉度, 图片, 图片2) VALUES (?, ?, ?, ?, ?, ?)"),
                                     {p, p + QString::number(++n), QString::fromUtf8(r.type), r.level,
                                      QString::fromUtf8(r.picture), QString::fromUtf8(r.picture2)}));
    EXPECT_EQ(TongJi_ShiJuan(p), 7);
    // concat_ws leaves out Null values, so a count that was not stored would shorten the text and
    // fail the comparison.
    const QString counts = test::serverScalar(QStringLiteral("SELECT concat_ws(',', 知识题数, 判断题数, 单选题数, 多选题数, 填空题数, "
                                                             "解答题数, 总题数, 未审题数, 图片题数) FROM 试卷库 WHERE 编号 = ?"),
                                              {p})
                               .toString();
    EXPECT_EQ(counts, QStringLiteral("1,1,1,1,1,1,7,3,3"));
    EXPECT_EQ(TongJi_ShiJuan(papers.fresh()), -1) << "a paper the server does not hold";
}

TEST_F(ExchangePgTest, RecountIsOnlyForACallerWhoMayWriteThePaper)
{
    const QString foreign = papers.add(other, 5, 0, 99);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 性质) VALUES (?, ?, '1')"),
                                 {foreign, foreign + QStringLiteral("0001")}));
    const QString before = serverState(foreign);
    // The session is valid here; the caller is merely not the owner. The answer is the same -1 as
    // for a paper that does not exist.
    EXPECT_EQ(TongJi_ShiJuan(foreign), -1) << "another user's paper";
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        EXPECT_EQ(TongJi_ShiJuan(foreign), -1) << c.what;
    }
    EXPECT_EQ(serverState(foreign), before);
}

// ---------------------------------------------------------------- the download

TEST_F(ExchangePgTest, FreePaperComesWithItsColumnsAndIsRecorded)
{
    setCoins(me, 3);
    const QString p = papers.add(other, 5, 0);
    // Fills columns whose values or types could be lost on the way to the answer row, among them a
    // date with a time.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 备注 = '备', 审核员 = 'Zol', 审核日期 = '2025-03-04 05:06:07', 修改否 = 1 "
                                                "WHERE 编号 = ?"),
                                 {p}));
    QSqlRecord row;
    EXPECT_EQ(download(p, 0, &row), p);
    QStringList names;
    for (int i = 0; i < row.count(); ++i)
        names << row.fieldName(i);
    // Fixes names and order together. 上传数 and 下载数 are not part of the answer.
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("编号,名称,用户号,父关联,位置,阶段,类别,性质,难度,备注,位关联,总题数,知识题数,判断题数,单选题数,多选题数,"
                             "填空题数,解答题数,未审题数,图片题数,修改否,信誉度,虚拟金,审核员,审核日期"));
    EXPECT_EQ(db::field(row, QStringLiteral("用户号")).toString(), other);
    EXPECT_EQ(db::field(row, QStringLiteral("总题数")).toInt(), 30);
    EXPECT_EQ(db::field(row, QStringLiteral("审核日期")).toDateTime(), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    // The price is 0, so the 3 coins are untouched, but the download still leaves a record.
    EXPECT_EQ(coins(me).toDouble(), 3.0);
    EXPECT_EQ(records(me, p), 1);
    EXPECT_EQ(downloadCount(p), 1) << "counted as the lists show it";
    EXPECT_EQ(paperValue("下载数", p).toInt(), 0) << "the paper row itself is not written";
}

TEST_F(ExchangePgTest, PricedPaperIsChargedInFullThenOneCoinForARecordedRedownload)
{
    // 12 - 5 = 7 for the first download, 7 - 1 = 6 for the re-download, and 6 - 5 = 1 for the
    // third, which is not marked as one.
    setCoins(me, 12);
    const QString p = papers.add(other, 5, 5);
    EXPECT_EQ(download(p, 0), p);
    EXPECT_EQ(coins(me).toDouble(), 7.0);
    // Uses up the purchase by reading its questions, so that the next download counts as a new one
    // and is charged.
    handOut(p);
    EXPECT_EQ(download(p, 1), p);
    EXPECT_EQ(coins(me).toDouble(), 6.0);
    handOut(p);
    EXPECT_EQ(download(p, 0), p) << "without the re-download flag the full price";
    EXPECT_EQ(coins(me).toDouble(), 1.0);
    EXPECT_EQ(records(me, p), 3);
    // The prices paid, in the order of the records: what was charged is kept with each download,
    // not just taken from the coins.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT string_agg(虚拟金::text, ',' ORDER BY 主键) FROM 下载记录表 WHERE 试卷号 = ?"), {p})
                  .toString(),
              QStringLiteral("5,1,5"));
}

TEST_F(ExchangePgTest, ForgedRedownloadPaysInFull)
{
    setCoins(me, 12);
    const QString p = papers.add(other, 6, 5);
    // Another user's download of the paper does not make it this user's re-download.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 下载记录表 (用户号, 试卷号, 下载日期) VALUES (?, ?, LOCALTIMESTAMP)"), {other, p}));
    EXPECT_EQ(download(p, 1), p);
    // 12 - 5 = 7, although the flag said re-download: this user had no record of the paper yet.
    EXPECT_EQ(coins(me).toDouble(), 7.0);
    handOut(p);
    // By now the user does have a record, so the full price, 7 - 5 = 2, comes from the flag alone.
    EXPECT_EQ(download(p, 9), p) << "only 1 means a re-download";
    EXPECT_EQ(coins(me).toDouble(), 2.0);
}

TEST_F(ExchangePgTest, TooFewCoinsRefuseAndChargeNothing)
{
    // One coin short of the price of 5.
    setCoins(me, 4);
    const QString p = papers.add(other, 5, 5);
    const QString before = serverState(p);
    EXPECT_EQ(download(p, 0), QStringLiteral("-1"));
    EXPECT_EQ(coins(me).toDouble(), 4.0);
    EXPECT_EQ(serverState(p), before);
    // A re-download costs 1 coin: 0.5 is not enough.
    setCoins(me, 5);
    EXPECT_EQ(download(p, 0), p);
    // Hands the paid download out first, so that the next request needs the 1 coin it is refused
    // for.
    handOut(p);
    setCoins(me, 0.5);
    EXPECT_EQ(download(p, 1), QStringLiteral("-1"));
    EXPECT_EQ(coins(me).toDouble(), 0.5);
    // The one record is that of the paid download; the refused attempt left none.
    EXPECT_EQ(records(me, p), 1);
}

TEST_F(ExchangePgTest, DownloadRefusesBadCallersAndPapersTheyCannotList)
{
    // Plenty of coins and papers that cost nothing, so no refusal here can be about money.
    setCoins(me, 50);
    const QString open = papers.add(other, 5, 0);
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        QSqlRecord row;
        EXPECT_EQ(download(open, 0, &row), QStringLiteral("-1")) << c.what;
        // A refusal still brings an answer row, but with no details of the paper in it.
        EXPECT_TRUE(db::field(row, QStringLiteral("名称")).isNull()) << c.what;
    }
    // Summed over both users, so a download booked to the wrong account would show as well.
    EXPECT_EQ(records(me, open) + records(other, open), 0);
    loggedIn(me, 5);

    const QString unreviewed = papers.add(other, 4, 0);
    const QString ownUnreviewed = papers.add(me, 0, 0);
    EXPECT_EQ(download(papers.fresh(), 0), QStringLiteral("-1")) << "no such paper";
    // One below the level from which the unreviewed paper is listed, so the two checks around
    // level 7 meet at the boundary.
    setLevel(me, 6);
    EXPECT_EQ(download(unreviewed, 0), QStringLiteral("-1")) << "level 4 is listed from level 7";
    EXPECT_EQ(download(ownUnreviewed, 0), ownUnreviewed) << "one's own papers are always listed";
    setLevel(me, 7);
    EXPECT_EQ(download(unreviewed, 0), unreviewed);
    EXPECT_EQ(coins(me).toDouble(), 50.0);
}

// ---------------------------------------------------------------- the questions of a download

TEST_F(ExchangePgTest, QuestionsGoToTheOwnerOrWithADownloadOfAnEarlierTransaction)
{
    // Enough for one purchase at 2 coins, leaving 1, which is too little for a second. The last
    // blocks rely on that.
    setCoins(me, 3);
    const QString mine = papers.add(me, 5, 0);
    const QString priced = papers.add(other, 5, 2);
    for (const QString& p : {mine, priced})
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (试卷号, 发表号, 问题, 答案) VALUES (?, ?, '题', 'A')"),
                                         {p, p + QString::number(i)}));
    // Runs on the connection it is given and so inside that transaction. The session is read at
    // each call, which lets the loop at the end use the bad ones. 0 means that nothing was given
    // out, -1 that the query failed.
    auto questions = [&](db::DbConnection& conn, const QString& p) {
        return db::scalar(conn, QStringLiteral("SELECT count(*) FROM XiaZai_ShiTi(?, ?)"), {remoteSession(), p})
            .value_or(QVariant(-1))
            .toInt();
    };
    // This form of the download works on the caller's connection, so the charge and the record
    // belong to the same transaction as the questions read after it.
    auto downloadOn = [&](db::DbConnection& conn, const QString& p) {
        QSqlRecord row;
        return XiaZai_ShiJuan(conn, p, 0, row) ? db::field(row, QStringLiteral("编号")).toString() : QString();
    };
    {
        ServerTransaction t;
        EXPECT_EQ(questions(t.connection(), mine), 3) << "the owner";
        EXPECT_EQ(questions(t.connection(), priced), 0) << "no download";
    }
    {
        ServerTransaction t;
        ASSERT_EQ(downloadOn(t.connection(), priced), priced);
        EXPECT_EQ(questions(t.connection(), priced), 0) << "charged and recorded in this transaction: not yet";
        // Without the commit neither the charge nor the record would be there for the next block,
        // which stands for the later transaction.
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(coins(me).toDouble(), 1.0);
    {
        ServerTransaction t;
        EXPECT_EQ(questions(t.connection(), priced), 3) << "a download of an earlier transaction";
        EXPECT_TRUE(t.commit());
    }
    {
        ServerTransaction t;
        // 1 coin is left against a price of 2. The refusal does not take away the earlier
        // purchase, so the questions can still be read.
        EXPECT_EQ(downloadOn(t.connection(), priced), QStringLiteral("-1")) << "handed out: a new download, too few coins";
        EXPECT_EQ(questions(t.connection(), priced), 3) << "a buyer reads again";
    }
    for (const BadCaller& c : badCallers(me)) {
        setRemoteSession(c.session);
        ServerTransaction t;
        // The answer is 0 and not -1: a bad caller gets an empty result, even for the paper that
        // the owner could read above.
        EXPECT_EQ(questions(t.connection(), mine), 0) << c.what;
        EXPECT_EQ(questions(t.connection(), priced), 0) << c.what;
    }
    // One purchase in the whole test: one record, and 3 - 2 = 1 coin left. The refused download
    // and the repeated reading cost nothing.
    EXPECT_EQ(records(me, priced), 1);
    EXPECT_EQ(coins(me).toDouble(), 1.0);
}
