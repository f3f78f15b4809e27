// The one reader of a checked server function's answer: it tells a failed call, the
// server's refusal and a value apart, and never shows anything itself.
#include "core/AppState.h"
#include "core/ServerCall.h"
#include "platform/db/SqlValues.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

class ServerCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Any connection answers a one-row 结果 the same way; the local file stands in for the server.
        app().CnnSql = app().CnnLocal;
    }
    test::TempLocalDb db;
    test::RecordingNotifier notes;
};

} // namespace

TEST_F(ServerCallTest, TellsFailureRefusalAndValueApart)
{
    using Kind = ServerOutcome::Kind;
    const struct {
        const char* what;
        const char* statement;
        Kind kind;
        qint64 value;
    } cases[] = {
        {"a value", "SELECT 7 AS 结果, 'x' AS 其他", Kind::Value, 7},
        {"zero is a value", "SELECT 0 AS 结果", Kind::Value, 0},
        {"another negative is a value", "SELECT -3 AS 结果", Kind::Value, -3},
        {"the refusal", "SELECT -1 AS 结果", Kind::Refused, kServerRefusal},
        {"a Null", "SELECT NULL AS 结果", Kind::Failed, 0},
        {"not a number", "SELECT 'abc' AS 结果", Kind::Failed, 0},
        {"no row", "SELECT 1 AS 结果 WHERE 1 = 0", Kind::Failed, 0},
        {"no 结果 column", "SELECT 1 AS 其他", Kind::Failed, 0},
        {"a statement the server rejects", "SELECT 结果 FROM 没有此表", Kind::Failed, 0},
    };
    for (const auto& c : cases) {
        const ServerOutcome o = callServer(QString::fromUtf8(c.statement), {});
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.value, c.value) << c.what;
        EXPECT_EQ(o.failed(), c.kind == Kind::Failed) << c.what;
        EXPECT_EQ(o.refused(), c.kind == Kind::Refused) << c.what;
        EXPECT_EQ(o.hasValue(), c.kind == Kind::Value) << c.what;
        EXPECT_EQ(o.row.isEmpty(), c.kind == Kind::Failed) << c.what;
    }
    // The answered row comes along whole, for functions that answer more than 结果.
    const ServerOutcome withRow = callServer(QStringLiteral("SELECT 7 AS 结果, ? AS 其他"), {QStringLiteral("值")});
    EXPECT_EQ(db::field(withRow.row, QStringLiteral("其他")).toString(), QStringLiteral("值"));
    // The caller decides what to show: the call itself shows nothing.
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ServerCallTest, NoLinkIsAFailure)
{
    app().CnnSql = QStringLiteral("Provider=sqloledb;Server=127.0.0.1,1;database=x;Uid=u;Pwd=p;Connect Timeout=2");
    const ServerOutcome o = callServer(QStringLiteral("SELECT -1 AS 结果"), {}, 2);
    EXPECT_TRUE(o.failed());
    EXPECT_TRUE(notes.messages.isEmpty());
}
