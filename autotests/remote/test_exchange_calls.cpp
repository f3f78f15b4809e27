// The exchange calls where the server is not reached or not needed.
#include "remote/ExchangeFixture.h"
#include "remote/MekMyShangXia.h"
#include "support/LogCapture.h"

using namespace vx;

namespace {

// Runs the exchange calls with a server address that cannot be reached, so what they return comes
// from the local data or from the failed connection. SetUp logs in and stores the local paper P1;
// a test may then change that row, makes its call and looks at the return code, at the local
// columns and at the log. The log is needed because a local refusal and a dead server both give
// -2: a line about the server tells that the call got as far as connecting.
struct ExchangeOfflineTest : test::ExchangeTest {
    // 64 characters, 4 + 60, that are easy to find again if the session ever shows up in logged
    // text.
    const QString kSession = QStringLiteral("5e55") + QString(60, QLatin1Char('a'));
    void SetUp() override
    {
        ExchangeTest::SetUp();
        app().CnnSql = test::unreachableString();
        loggedIn(QStringLiteral("abc"), 5, kSession);
        ASSERT_TRUE(localPaper(QStringLiteral("P1"), QStringLiteral("abc")));
    }
    // A connection attempt to the server leaves its line in vx.db.
    static bool serverTried(const test::LogCapture& log) { return !log.matching(QStringLiteral("server")).isEmpty(); }
};

} // namespace

TEST_F(ExchangeOfflineTest, UnknownPaperGivesMinusTwoWithoutTheServer)
{
    test::LogCapture log("vx.db");
    EXPECT_EQ(ShangChuan_ShiJuan(QStringLiteral("P404")), -2);
    EXPECT_FALSE(serverTried(log));
}

// The raise is not taken back when the upload fails: the count goes from 4 to 5 and stays there.
TEST_F(ExchangeOfflineTest, ServerDownGivesMinusTwoWithTheLocalCounterRaised)
{
    test::LogCapture log("vx.db");
    EXPECT_EQ(ShangChuan_ShiJuan(QStringLiteral("P1")), -2);
    EXPECT_TRUE(serverTried(log));
    EXPECT_EQ(localValue("上传数", "试卷库", "编号", QStringLiteral("P1")).toInt(), 5);
    EXPECT_FALSE(log.lines.join(QLatin1Char('\n')).contains(kSession)) << "no session in the log";
}

TEST_F(ExchangeOfflineTest, NullUploadCountStaysNull)
{
    ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 上传数 = Null, 备注 = Null Where 编号 = 'P1'")));
    EXPECT_EQ(ShangChuan_ShiJuan(QStringLiteral("P1")), -2);
    EXPECT_TRUE(localValue("上传数", "试卷库", "编号", QStringLiteral("P1")).isNull());
}

// A number the server reads that is no number, or an upload count that cannot be
// raised, fails before anything is written; what the server does not read (the counts
// it keeps, 下载数) or takes into its own range (level, price) goes to the server.
TEST_F(ExchangeOfflineTest, ValuesThatDoNotFitTheExchangeFailBeforeAnythingIsWritten)
{
    // In the false cases the call must stop before it connects. 2147483647 is the largest 32-bit
    // integer, so one more no longer fits.
    const struct {
        const char* update;
        bool sent;
    } cases[] = {{"信誉度 = 'viele'", false},    {"虚拟金 = 'x'", false},       {"总题数 = 'dreissig'", false},
                 {"上传数 = 2147483647", false}, {"上传数 = 'x'", false},       {"虚拟金 = 300", true},
                 {"信誉度 = 256", true},         {"虚拟金 = -1", true},         {"总题数 = 3000000000", true},
                 {"下载数 = 'viele'", true},     {"知识题数 = 3000000000", true}, {"未审题数 = 'x'", true}};
    for (const auto& c : cases) {
        // Puts good values back into each column a case may spoil, so that 虚拟金 = 'x' of one case
        // cannot decide the next.
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set 信誉度 = 5, 虚拟金 = 0, 总题数 = 30, 下载数 = 2, 上传数 = 4, "
                                              "知识题数 = 0, 未审题数 = 0")));
        ASSERT_TRUE(local.exec(QStringLiteral("Update 试卷库 Set %1").arg(QString::fromUtf8(c.update))));
        // Read after the case's own update: an unsent case must keep its odd value, not the 4.
        const QVariant uploads = localValue("上传数", "试卷库", "编号", QStringLiteral("P1"));
        test::LogCapture log("vx.db");
        EXPECT_EQ(ShangChuan_ShiJuan(QStringLiteral("P1")), -2) << c.update;
        EXPECT_EQ(serverTried(log), c.sent) << c.update;
        if (c.sent)
            EXPECT_EQ(localValue("上传数", "试卷库", "编号", QStringLiteral("P1")).toInt(), 5) << c.update;
        else
            EXPECT_EQ(localValue("上传数", "试卷库", "编号", QStringLiteral("P1")), uploads) << c.update << " nothing written";
    }
}

TEST_F(ExchangeOfflineTest, QuestionCopyWithoutALocalRowOrServer)
{
    // Starts at 7 so that the 0 below shows the call setting the count even without a local row.
    int pictures = 7;
    {
        test::LogCapture log("vx.db");
        EXPECT_EQ(ShangChuan_ShiTi(QStringLiteral("Q404"), pictures), -1);
        EXPECT_EQ(pictures, 0);
        EXPECT_FALSE(serverTried(log));
    }
    ASSERT_TRUE(localQuestion(QStringLiteral("Q1"), QStringLiteral("P1"), 3, QStringLiteral("jpg"), QStringLiteral("gif")));
    EXPECT_EQ(ShangChuan_ShiTi(QStringLiteral("Q1"), pictures), -2);
    EXPECT_EQ(pictures, 2);
}

TEST_F(ExchangeOfflineTest, RecountAndDownloadReportTheFailure)
{
    EXPECT_EQ(TongJi_ShiJuan(QStringLiteral("P1")), -1);
    QSqlRecord row;
    row.append(QSqlField(QStringLiteral("marker")));
    EXPECT_FALSE(XiaZai_ShiJuan(QStringLiteral("P1"), 0, row));
    EXPECT_EQ(row.count(), 1) << "the caller's row is left alone";
}
