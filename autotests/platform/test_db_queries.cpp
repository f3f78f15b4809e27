// The data helpers every operation is built from: one-value and first-row reads that
// tell "no row" from "failed", loops that fail on a read error mid-way, the
// transaction guard, and what a refused statement leaves in the log.
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbLog.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "support/LogCapture.h"
#include "support/TempLocalDb.h"

#include <QSqlError>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// SQLite's abs() raises "integer overflow" on the smallest integer, so a scan over
// this table fails at its third row, after two rows were read.
const QString kFailsAtThirdRow = QStringLiteral("Select n From 数值 Where ( abs(n) >= 0 )");

class DbQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Create Table 数值 (编号 TEXT PRIMARY KEY, n INTEGER)")));
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 数值 Values ('a', 1), ('b', 2), ('c', -9223372036854775807 - 1), "
                                           "('d', 4), ('e', Null)")));
        ASSERT_TRUE(conn.open());
    }
    QVariant storedN(const QString& key) const
    {
        return db.scalar(QStringLiteral("Select n From 数值 Where 编号 = ?"), {key});
    }

    test::TempLocalDb db{false};
    db::DbConnection conn{app().CnnLocal};
};

} // namespace

TEST_F(DbQueries, OneValueAndFirstRowTellNoRowFromFailure)
{
    struct Case {
        const char* statement;
        QVariantList values;
        bool found;
        bool failed;
    };
    const Case cases[] = {
        {"Select n, 编号 From 数值 Where 编号 = ?", {QStringLiteral("b")}, true, false},
        {"Select n, 编号 From 数值 Where 编号 = ?", {QStringLiteral("e")}, true, false}, // a Null value is a value
        {"Select n, 编号 From 数值 Where 编号 = ?", {QStringLiteral("zz")}, false, false},
        {"Select n, 编号 From 没有此表", {}, false, true},
        {"Select abs(n), 编号 From 数值 Where 编号 = 'c'", {}, false, true}, // fails at its first step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const QString sql = QString::fromUtf8(c.statement);
        bool failed = !c.failed;
        const auto value = db::scalar(conn, sql, c.values, &failed);
        EXPECT_EQ(value.has_value(), c.found);
        EXPECT_EQ(failed, c.failed);
        failed = !c.failed;
        const auto row = db::firstRow(app().CnnLocal, sql, c.values, &failed);
        ASSERT_EQ(row.has_value(), c.found);
        EXPECT_EQ(failed, c.failed);
        if (row) {
            EXPECT_EQ(row->value(0), *value);
            EXPECT_EQ(db::field(*row, QStringLiteral("编号")), c.values.value(0));
        }
    }
    EXPECT_TRUE(db::scalar(conn, QStringLiteral("Select n From 数值 Where 编号 = 'e'"))->isNull());
    EXPECT_EQ(db::scalar(conn, QStringLiteral("Select n From 数值 Where 编号 = 'b'"))->toInt(), 2);

    // A connection that does not open is a failure, never "no row".
    bool failed = false;
    const QString missing = localConnectionString(db.programDir() + QStringLiteral("none.mdb"), {});
    EXPECT_FALSE(db::scalar(missing, QStringLiteral("Select 1"), {}, &failed));
    EXPECT_TRUE(failed);
    failed = false;
    EXPECT_FALSE(db::firstRow(missing, QStringLiteral("Select 1"), {}, &failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(db::changedRows(missing, QStringLiteral("Update 数值 Set n = 0")));
    EXPECT_EQ(db::withConnection(missing, -7, [](db::DbConnection&) { return 1; }), -7);
    EXPECT_EQ(db::withConnection(app().CnnLocal, -7, [](db::DbConnection& c) { return c.isOpen() ? 1 : 0; }), 1);
}

TEST_F(DbQueries, ChangedRowsCountsAndFails)
{
    EXPECT_EQ(db::changedRows(conn, QStringLiteral("Update 数值 Set n = n Where 编号 In ('a', 'b')")), 2);
    EXPECT_EQ(db::changedRows(app().CnnLocal, QStringLiteral("Update 数值 Set n = 7 Where 编号 = ?"), {QStringLiteral("zz")}),
              0);
    EXPECT_FALSE(db::changedRows(conn, QStringLiteral("Update 没有此表 Set n = 0")));
    EXPECT_FALSE(db::changedRows(conn, QStringLiteral("Insert Into 数值 Values ('a', 9)"))); // a key clash
    EXPECT_EQ(storedN(QStringLiteral("a")).toInt(), 1);
}

TEST_F(DbQueries, LoopsFailOnAReadErrorMidWayAndWhenTheRowIsRefused)
{
    QList<qint64> seen;
    const auto collect = [&seen](const QSqlQuery& q) { seen << q.value(0).toLongLong(); };

    EXPECT_TRUE(db::forEachRow(conn, QStringLiteral("Select n From 数值 Where 编号 < 'c' Order By 编号"), {}, collect));
    EXPECT_EQ(seen, (QList<qint64>{1, 2}));

    // Two rows come back before the third fails: that is a failure, not a result of two.
    seen.clear();
    EXPECT_FALSE(db::forEachRow(conn, kFailsAtThirdRow, {}, collect));
    EXPECT_EQ(seen, (QList<qint64>{1, 2}));
    EXPECT_FALSE(conn.lastError().isEmpty());

    // The body refusing a row ends the read as a failure.
    int calls = 0;
    EXPECT_FALSE(db::forEachRow(conn, QStringLiteral("Select n From 数值"), {}, [&calls](const QSqlQuery& q) {
        ++calls;
        return q.value(0).toInt() != 2;
    }));
    EXPECT_EQ(calls, 2);

    // The connection is still usable after a failed loop.
    EXPECT_EQ(db::scalar(conn, QStringLiteral("Select Count(*) From 数值"))->toInt(), 5);
}

TEST_F(DbQueries, TransactionRollsBackUnlessCommitted)
{
    const QString set = QStringLiteral("Update 数值 Set n = ? Where 编号 = 'a'");
    {
        db::Transaction tx(conn);
        ASSERT_TRUE(tx.active());
        ASSERT_EQ(db::changedRows(conn, set, {10}), 1);
    } // left without a commit, as an early return does
    EXPECT_EQ(storedN(QStringLiteral("a")).toInt(), 1);
    {
        db::Transaction tx(conn);
        ASSERT_EQ(db::changedRows(conn, set, {20}), 1);
        tx.rollback();
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.commit()); // nothing left to commit
    }
    EXPECT_EQ(storedN(QStringLiteral("a")).toInt(), 1);
    {
        db::Transaction tx(conn);
        ASSERT_EQ(db::changedRows(conn, set, {30}), 1);
        EXPECT_TRUE(tx.commit());
        EXPECT_FALSE(tx.active());
    } // a committed transaction is not rolled back when it ends
    EXPECT_EQ(storedN(QStringLiteral("a")).toInt(), 30);

    db::DbConnection closed(localConnectionString(db.programDir() + QStringLiteral("none.mdb"), {}));
    EXPECT_FALSE(closed.open());
    db::Transaction none(closed);
    EXPECT_FALSE(none.active());
    EXPECT_FALSE(none.commit());
}

TEST_F(DbQueries, ARefusedStatementIsLoggedWithItsTextNeverItsValues)
{
    const QString secret = QStringLiteral("口令-Hunter2-秘密");
    test::LogCapture log("vx.db");
    const QString insert = QStringLiteral("Insert Into 数值 (编号, n) Values (?, ?)");
    EXPECT_FALSE(db::changedRows(conn, insert, {QStringLiteral("a"), secret}));
    EXPECT_FALSE(db::forEachRow(conn, kFailsAtThirdRow + QStringLiteral(" And n <> ?"), {secret}, [](const QSqlQuery&) {}));
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_TRUE(log.lines[0].contains(insert)) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("UNIQUE"))) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[1].contains(kFailsAtThirdRow)) << log.lines[1].toStdString();
    EXPECT_TRUE(log.lines[1].contains(QStringLiteral("overflow"))) << log.lines[1].toStdString();
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("Hunter2"))) << line.toStdString();

    // A connection string is never logged, only the engine's reason.
    log.lines.clear();
    const QString withPassword = localConnectionString(db.programDir() + QStringLiteral("none.mdb"), secret);
    EXPECT_FALSE(db::scalar(withPassword, QStringLiteral("Select 1")));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_FALSE(log.lines[0].contains(QStringLiteral("Hunter2"))) << log.lines[0].toStdString();
}

TEST(DbLog, TheEnginesMessageIsCutToItsFirstLineWithQuotedPartsMasked)
{
    struct Case {
        const char* databaseText;
        const char* code;
        const char* logged;
    };
    // PostgreSQL echoes values in quotes and names key values in its DETAIL line.
    const Case cases[] = {
        {"ERROR:  invalid input syntax for type integer: \"Hunter2\"", "22P02",
         "ERROR:  invalid input syntax for type integer: \"…\" [22P02]"},
        {"ERROR:  duplicate key value violates unique constraint \"用户表_pkey\"\nDETAIL:  Key (用户号)=(Hunter2) "
         "already exists.",
         "23505", "ERROR:  duplicate key value violates unique constraint \"…\" [23505]"},
        {"ERROR:  value 'Hunter2 is not closed", "", "ERROR:  value '…"},
        {"no such table: 没有此表", "1", "no such table: 没有此表 [1]"},
        {"", "", "driver says"},
    };
    for (const Case& c : cases) {
        const QSqlError error(QStringLiteral("driver says"), QString::fromUtf8(c.databaseText), QSqlError::StatementError,
                              QString::fromUtf8(c.code));
        EXPECT_EQ(db::loggableError(error), QString::fromUtf8(c.logged)) << c.databaseText;
    }
}

// What a user may be shown of a refusal: the engine's first line, as it gave it; the
// statement's text that PostgreSQL adds below (with Qt's bound values in it) never.
TEST(DbLog, TheShownMessageIsTheEnginesFirstLine)
{
    const struct {
        const char* databaseText;
        const char* shown;
    } cases[] = {
        {"ERROR:  syntax error at or near \"Lmit\"\nLINE 1: EXECUTE qpsqlpstmt_1 ('session-Hunter2', 'Select')\n"
         "                                ^\n(42601)",
         "ERROR:  syntax error at or near \"Lmit\""},
        {"ERROR:  column \"无此列\" does not exist\n(42703)", "ERROR:  column \"无此列\" does not exist"},
        {"  no such table: 没有此表  ", "no such table: 没有此表"},
        {"", "driver says"},
    };
    for (const auto& c : cases) {
        const QSqlError error(QStringLiteral("driver says"), QString::fromUtf8(c.databaseText), QSqlError::StatementError);
        EXPECT_EQ(db::shownError(error), QString::fromUtf8(c.shown)) << c.databaseText;
    }
}

TEST_F(DbQueries, LocalConnectionsRunInWalWithNormalSynchronisation)
{
    EXPECT_EQ(db::scalar(conn, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
    EXPECT_EQ(db::scalar(conn, QStringLiteral("PRAGMA synchronous"))->toInt(), 1); // NORMAL
}

// A name as the server keeps it: only ASCII capitals fold; Chinese, full-width letters
// and digits stay.
TEST(ServerName, FoldsAsciiCapitalsOnly)
{
    const struct {
        const char* name;
        const char* folded;
    } cases[] = {{"问TXT", "问txt"}, {"选A", "选a"}, {"QQ号", "qq号"}, {"SQL数据库", "sql数据库"}, {"Sql串地址", "sql串地址"},
                 {"软件ID", "软件id"}, {"图片2", "图片2"}, {"发表号", "发表号"}, {"选Ａ", "选Ａ"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(db::serverName(QString::fromUtf8(c.name)), QString::fromUtf8(c.folded)) << c.name;
}
