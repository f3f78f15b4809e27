// Deleting a local paper: its questions and row and every user's simulated tests go,
// other papers' questions and rows without a 考试人 stay; a failure half-way deletes
// nothing.
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "papers/PaperDelete.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

const QString kFailure = QStringLiteral("删除当前试卷时出现错误，请将详细情况通知管理员！");

class DeletePaperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('P1', '甲'), ('P2', '乙')")));
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 位图) Values "
                                           "('P10001', 'P1', x'0102'), ('P10002', 'P1', Null), ('P20001', 'P2', Null)")));
        // Tests of two users (one made of P2's question only) and a row without a 考试人.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考试人) Values "
                                           "('P10001', '单机用户'), ('P20001', '张三'), ('P20001', ''), ('P20001', Null)")));
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    QString ids(const QString& column, const QString& table)
    {
        return db.scalar(QStringLiteral("Select Group_Concat(%1, ' ') From (Select %1 From %2 Order By %1)").arg(column, table))
            .toString();
    }
    test::TempLocalDb db;
    test::RecordingNotifier notes;
};

} // namespace

TEST_F(DeletePaperTest, PaperQuestionsAndEveryUsersTestsGo)
{
    EXPECT_TRUE(DeleteLocalShiJuan(QStringLiteral("P1")));
    EXPECT_TRUE(notes.messages.isEmpty()); // the caller says so
    EXPECT_EQ(ids(QStringLiteral("编号"), QStringLiteral("试卷库")), QStringLiteral("P2"));
    EXPECT_EQ(ids(QStringLiteral("发表号"), QStringLiteral("总题库")), QStringLiteral("P20001"));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 考题库")), 2); // the two without a 考试人
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 考题库 Where 考试人 > ''")), 0);
}

TEST_F(DeletePaperTest, AFailureHalfWayDeletesNothing)
{
    // The paper row refuses to go after its questions were deleted in the same unit.
    ASSERT_TRUE(db.exec(QStringLiteral("Create Trigger refuse Before Delete On 试卷库 Begin Select Raise(Abort, 'kept'); End")));
    EXPECT_FALSE(DeleteLocalShiJuan(QStringLiteral("P1")));
    EXPECT_EQ(notes.texts(), QStringList{kFailure});
    EXPECT_EQ(ids(QStringLiteral("编号"), QStringLiteral("试卷库")), QStringLiteral("P1 P2"));
    EXPECT_EQ(ids(QStringLiteral("发表号"), QStringLiteral("总题库")), QStringLiteral("P10001 P10002 P20001"));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 考题库")), 4);

    // The same when the last step (the tests) fails.
    ASSERT_TRUE(db.exec(QStringLiteral("Drop Trigger refuse")));
    ASSERT_TRUE(db.exec(QStringLiteral("Create Trigger refuse Before Delete On 考题库 Begin Select Raise(Abort, 'kept'); End")));
    notes.clear();
    EXPECT_FALSE(DeleteLocalShiJuan(QStringLiteral("P1")));
    EXPECT_EQ(notes.texts(), QStringList{kFailure});
    EXPECT_EQ(ids(QStringLiteral("编号"), QStringLiteral("试卷库")), QStringLiteral("P1 P2"));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 总题库")), 3);
}

TEST_F(DeletePaperTest, NoDatabaseIsAFailureWithItsMessage)
{
    app().CnnLocal = localConnectionString(db.programDir() + QStringLiteral("missing/Vexa100.mdb"), {});
    EXPECT_FALSE(DeleteLocalShiJuan(QStringLiteral("P1")));
    EXPECT_EQ(notes.texts(), QStringList{kFailure});
}
