// A connection lent to a sequence of operations: who borrows it, who opens an own
// connection instead, and that a borrower leaves it as an own connection's close would.
#include "core/AppState.h"
#include "platform/db/ConnectionLoan.h"
#include "platform/db/Queries.h"
#include "support/TempLocalDb.h"

#include <QSqlDatabase>
#include <QThread>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Checks when a DbConnection opened during a ConnectionLoan works on the lender's connection and
// when it creates one. The tests tell the two apart by counting Qt's registered connection names:
// a borrower leaves the count as it was, an own connection adds one. SetUp() opens the lender
// first, since a closed one lends nothing. A borrower gives the connection back when it goes out
// of scope, so the braces and loop bodies decide who can borrow next.
class ConnectionLoanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Create Table 数值 (编号 TEXT PRIMARY KEY, n INTEGER)")));
        ASSERT_TRUE(lender.open());
    }
    static int connections() { return static_cast<int>(QSqlDatabase::connectionNames().size()); }

    test::TempLocalDb db{false};
    db::DbConnection lender{app().CnnLocal};
};

} // namespace

TEST_F(ConnectionLoanTest, SameStringAndTimeOutBorrowOneAtATimeOthersOpenTheirOwn)
{
    const db::ConnectionLoan loan(&lender);
    ASSERT_TRUE(loan.lending());
    const int before = connections();
    struct Case {
        const char* what;
        QString connectionString;
        int timeoutSeconds;
        bool borrows;
    };
    // The match is made on the text of the string and the time-out, not on the file behind them.
    // The lender names no time-out, so the 15 here has to equal the default.
    const Case cases[] = {
        {"the same string and time-out", app().CnnLocal, 15, true},
        {"another time-out", app().CnnLocal, 20, false},
        {"another string for the same file", app().CnnLocal + QStringLiteral("Extra=1;"), 15, false},
    };
    for (const Case& c : cases) {
        db::DbConnection conn(c.connectionString, c.timeoutSeconds);
        ASSERT_TRUE(conn.open()) << c.what;
        EXPECT_EQ(connections(), before + (c.borrows ? 0 : 1)) << c.what;
        EXPECT_EQ(db::scalar(conn, QStringLiteral("Select 1")).value_or(0).toInt(), 1) << c.what;
    }
    // While one operation has it, a nested one opens its own; both work.
    db::DbConnection outer(app().CnnLocal);
    ASSERT_TRUE(outer.open());
    EXPECT_EQ(connections(), before);
    {
        db::DbConnection nested(app().CnnLocal);
        ASSERT_TRUE(nested.open());
        EXPECT_EQ(connections(), before + 1);
        EXPECT_EQ(db::changedRows(nested, QStringLiteral("Insert Into 数值 Values ('a', 1)")), 1);
    }
    // The nested insert went through another connection, and the outer one must see its row.
    EXPECT_EQ(db::scalar(outer, QStringLiteral("Select n From 数值")).value_or(0).toInt(), 1);
}

TEST_F(ConnectionLoanTest, ABorrowersUnfinishedTransactionIsRolledBackAndTheConnectionStaysUsable)
{
    const db::ConnectionLoan loan(&lender);
    {
        db::DbConnection conn(app().CnnLocal);
        ASSERT_TRUE(conn.open());
        ASSERT_TRUE(conn.database().transaction());
        ASSERT_EQ(db::changedRows(conn, QStringLiteral("Insert Into 数值 Values ('a', 1)")), 1);
    } // gone without a commit, as a close would roll it back
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 数值")).toInt(), 0);
    // If the first borrower's transaction were still open on the shared connection, these inserts
    // would become part of it and be lost.
    for (const char* key : {"b", "c"}) { // committed writes of the next borrowers stay
        db::DbConnection conn(app().CnnLocal);
        ASSERT_TRUE(conn.open());
        EXPECT_EQ(db::changedRows(conn, QStringLiteral("Insert Into 数值 Values (?, 2)"), {QString::fromUtf8(key)}), 1);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 数值")).toInt(), 2);
}

TEST_F(ConnectionLoanTest, LendsOnlyOnItsThreadAndWhileItLives)
{
    const int before = connections();
    {
        const db::ConnectionLoan loan(&lender);
        const db::ConnectionLoan inner(&lender);
        EXPECT_FALSE(inner.lending()) << "the outer loan goes on lending";
        // Starts at -1, so the 1 expected below also proves that the thread ran. The result is
        // read after wait() has returned.
        int onOtherThread = -1;
        QThread* worker = QThread::create([&] {
            db::DbConnection conn(app().CnnLocal);
            onOtherThread = conn.open() && !conn.database().connectionName().isEmpty()
                                && conn.database().connectionName() != lender.database().connectionName();
        });
        worker->start();
        worker->wait();
        delete worker;
        EXPECT_EQ(onOtherThread, 1) << "another thread opens its own connection";
    }
    // Both loans ended with the block, so the string that could be borrowed before now costs a
    // connection.
    db::DbConnection after(app().CnnLocal);
    ASSERT_TRUE(after.open());
    EXPECT_EQ(connections(), before + 1) << "no loan: an own connection";
    db::DbConnection closedLender(app().CnnLocal);
    EXPECT_FALSE(db::ConnectionLoan(&closedLender).lending());
    EXPECT_FALSE(db::ConnectionLoan(nullptr).lending());
}
