// A local file held by another program: once a statement has waited out its busy
// time-out on it, later statements on the file (on the same connection or a new one)
// give up after a short wait instead of freezing the window for the whole time-out
// again, until a write succeeds; then every connection waits its own time-out again.
#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "support/OtherProgram.h"
#include "support/TempLocalDb.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

using namespace vx;

namespace {

constexpr int kTimeoutSeconds = 3;
const QString kWrite = QStringLiteral("Update 版本表 Set 本机计数 = 本机计数 + 1");

// The wait for the lock that the connection's statements get: set as a statement runs,
// by the connection's own busy handler (SQLite's busy_timeout pragma reads 0 then).
int busyTimeout(db::DbConnection& conn)
{
    return db::scalar(conn, QStringLiteral("Select 1")) ? conn.busyMilliseconds() : -1;
}

} // namespace

TEST(LocalFileHold, AfterOneFullWaitOnAHeldFileLaterStatementsDoNotWaitItOutAgain)
{
    test::TempLocalDb file;
    ASSERT_TRUE(file.ok());
    db::DbConnection first(app().CnnLocal, kTimeoutSeconds);
    ASSERT_TRUE(first.open());
    EXPECT_EQ(busyTimeout(first), kTimeoutSeconds * 1000);
    {
        test::OtherProgram other(file.path(), test::OtherProgram::Hold::OpenWrite);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(db::localFileKnownHeld(file.path()));
        // The first refusal waits the whole time-out: the program cannot yet know.
        QElapsedTimer firstWait;
        firstWait.start();
        EXPECT_FALSE(db::changedRows(first, kWrite));
        EXPECT_GE(firstWait.elapsed(), kTimeoutSeconds * 1000);
        EXPECT_EQ(db::localFileFaultOf(first.lastSqlError()), db::LocalFileFault::InUse);
        EXPECT_TRUE(db::localFileKnownHeld(file.path()));

        // Known held: the same connection and a new one give up well before the time-out.
        db::DbConnection second(app().CnnLocal, kTimeoutSeconds);
        ASSERT_TRUE(second.open());
        for (db::DbConnection* conn : {&first, &second}) {
            QElapsedTimer waited;
            waited.start();
            EXPECT_FALSE(db::changedRows(*conn, kWrite));
            EXPECT_LT(waited.elapsed(), kTimeoutSeconds * 1000) << "the busy time-out was waited out again";
            EXPECT_EQ(db::localFileFaultOf(conn->lastSqlError()), db::LocalFileFault::InUse);
            EXPECT_EQ(busyTimeout(*conn), db::kKnownHeldBusyMilliseconds);
        }
    }
    // Let go: the next write succeeds, and with it every connection waits its own time-out.
    EXPECT_EQ(db::changedRows(first, kWrite), 1);
    EXPECT_FALSE(db::localFileKnownHeld(file.path()));
    EXPECT_EQ(busyTimeout(first), kTimeoutSeconds * 1000);
    db::DbConnection third(app().CnnLocal, kTimeoutSeconds);
    ASSERT_TRUE(third.open());
    EXPECT_EQ(busyTimeout(third), kTimeoutSeconds * 1000);
    EXPECT_EQ(file.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 1);
}

// Several threads' connections at once on a held file: each learns the hold from the
// shared note and none waits the time-out out after it is known.
TEST(LocalFileHold, ConnectionsOfSeveralThreadsShareWhatIsKnown)
{
    test::TempLocalDb file;
    ASSERT_TRUE(file.ok());
    test::OtherProgram other(file.path(), test::OtherProgram::Hold::OpenWrite);
    ASSERT_TRUE(other.held());
    db::setLocalFileKnownHeld(file.path(), true);
    const QString cs = app().CnnLocal;
    std::atomic<int> slow{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            db::DbConnection conn(cs, kTimeoutSeconds);
            if (!conn.open())
                return;
            QElapsedTimer waited;
            waited.start();
            if (!db::changedRows(conn, kWrite) && db::localFileFaultOf(conn.lastSqlError()) == db::LocalFileFault::InUse)
                ++refused;
            if (waited.elapsed() >= kTimeoutSeconds * 1000)
                ++slow;
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(refused.load(), 4);
    EXPECT_EQ(slow.load(), 0);
    other.letGo();
    db::setLocalFileKnownHeld(file.path(), false);
}
