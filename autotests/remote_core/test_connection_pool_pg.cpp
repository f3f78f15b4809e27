// Pooled server connections: an operation on a string that asks for a pool takes the
// idle connection the last one left, with its session reset; a connection the server
// dropped, or one left inside a transaction, is never handed on; a dropped one is told
// from a refusal.
#include "platform/db/BinaryCall.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct ConnectionPoolTest : ::testing::Test {
    void SetUp() override { db::ConnectionPool::clear(); }
    void TearDown() override { db::ConnectionPool::clear(); }
    static QVariant backend(const QString& cnn)
    {
        return db::scalar(cnn, QStringLiteral("SELECT pg_backend_pid()")).value_or(QVariant());
    }
    const QString pooled = test::serverString();
    const QString unpooled = test::serverString() + QStringLiteral(";Pooling=false");
};

} // namespace

TEST_F(ConnectionPoolTest, TheNextOperationTakesTheIdleConnection)
{
    ASSERT_GT(db::parseConnectionString(pooled).maxPoolSize, 0);
    const QVariant first = backend(pooled);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(db::ConnectionPool::idleCount(), 1);
    EXPECT_EQ(backend(pooled), first);
    EXPECT_EQ(db::ConnectionPool::idleCount(), 1);
    // Without a pool every operation has a connection of its own.
    EXPECT_NE(backend(unpooled), backend(unpooled));
    EXPECT_EQ(db::ConnectionPool::idleCount(), 1);
}

TEST_F(ConnectionPoolTest, SessionStateAndTimeOutDoNotCarryOver)
{
    {
        db::DbConnection conn(pooled, 20);
        ASSERT_TRUE(conn.open());
        ASSERT_TRUE(db::scalar(conn, QStringLiteral("SELECT set_config('application_name', 'left-behind', false)")));
        EXPECT_EQ(db::scalar(conn, QStringLiteral("SELECT current_setting('statement_timeout')")).value_or(QVariant()).toString(), QStringLiteral("20s"));
    }
    db::DbConnection conn(pooled, 15);
    ASSERT_TRUE(conn.open());
    EXPECT_EQ(db::ConnectionPool::idleCount(), 0) << "taken";
    EXPECT_NE(db::scalar(conn, QStringLiteral("SELECT current_setting('application_name')")).value_or(QVariant()).toString(), QStringLiteral("left-behind"));
    EXPECT_EQ(db::scalar(conn, QStringLiteral("SELECT current_setting('statement_timeout')")).value_or(QVariant()).toString(), QStringLiteral("15s"));
}

TEST_F(ConnectionPoolTest, ADroppedConnectionIsReplacedAndAnOpenTransactionIsNotKept)
{
    const QVariant first = backend(pooled);
    ASSERT_TRUE(test::serverExec(QStringLiteral("SELECT pg_terminate_backend(?)"), {first}));
    const QVariant second = backend(pooled);
    ASSERT_TRUE(second.isValid()) << "the operation still works";
    EXPECT_NE(second, first);
    {
        db::DbConnection conn(pooled);
        ASSERT_TRUE(conn.open());
        ASSERT_TRUE(conn.database().transaction());
        ASSERT_TRUE(db::scalar(conn, QStringLiteral("SELECT set_config('application_name', 'in-transaction', true)")));
    }
    EXPECT_EQ(db::ConnectionPool::idleCount(), 0);
    EXPECT_NE(backend(pooled), second);
}

TEST_F(ConnectionPoolTest, AFewConnectionsPerStringAtMost)
{
    {
        std::vector<std::unique_ptr<db::DbConnection>> open;
        for (int i = 0; i < 6; ++i) {
            open.push_back(std::make_unique<db::DbConnection>(pooled));
            ASSERT_TRUE(open.back()->open());
        }
    }
    EXPECT_EQ(db::ConnectionPool::idleCount(), 4);
    db::ConnectionPool::clear();
    EXPECT_EQ(db::ConnectionPool::idleCount(), 0);
}

// After a failure, a dropped connection is told from a statement the server refused:
// the superuser ends the backend while the connection is in a transaction.
TEST_F(ConnectionPoolTest, ALostConnectionIsToldFromARefusal)
{
    db::DbConnection conn(unpooled);
    ASSERT_TRUE(conn.open());
    EXPECT_FALSE(db::connectionLost(conn));
    EXPECT_FALSE(db::scalar(conn, QStringLiteral("SELECT 1 / 0")));
    EXPECT_FALSE(db::connectionLost(conn)) << "a refusal leaves the connection standing";
    ASSERT_TRUE(conn.database().transaction());
    const QVariant pid = db::scalar(conn, QStringLiteral("SELECT pg_backend_pid()")).value_or(QVariant());
    ASSERT_TRUE(pid.isValid());
    ASSERT_TRUE(test::serverExec(QStringLiteral("SELECT pg_terminate_backend(?::integer, 5000)"), {pid}));
    EXPECT_FALSE(db::scalar(conn, QStringLiteral("SELECT 2")));
    EXPECT_TRUE(db::connectionLost(conn));

    db::DbConnection closed(test::serverString());
    EXPECT_FALSE(db::connectionLost(closed)) << "not open";
}
