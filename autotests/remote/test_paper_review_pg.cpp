// The reviewers' server functions called directly: what each writes, and every caller
// they refuse, with the server's rows compared before and after.
#include "remote/BrowserFixture.h"
#include "platform/db/Queries.h"
#include "remote/PaperReview.h"

using namespace vx;

namespace {

// Every test starts from a fresh server paper of another account with the two questions "0001" and
// "0002" appended to its ID. The tests log in themselves, so the caller's level is chosen per step
// while the owner stays the same.
struct ReviewPgTest : test::BrowserTest {
    void SetUp() override
    {
        BrowserTest::SetUp();
        owner = accounts.add(QStringLiteral("Owner-pw"), 5);
        target = paper(owner, 5, 0, 2);
        // A fatal failure here keeps the test body from running, so no test judges a paper that
        // lacks its questions.
        ASSERT_TRUE(serverQuestion(target + QStringLiteral("0001"), target, 3));
        ASSERT_TRUE(serverQuestion(target + QStringLiteral("0002"), target, 6));
    }
    // The levels come in the fixed order "0001", "0002", so a whole list can be compared at once.
    // A value that is no number counts as 0 and does not shorten the list.
    QList<int> questionLevels() const
    {
        QList<int> out;
        for (const QString& q : {target + QStringLiteral("0001"), target + QStringLiteral("0002")})
            out << questionValue("信誉度", q).toInt();
        return out;
    }
    QString owner, target;
    const QDateTime kDay{QDate(2025, 6, 7), QTime(0, 0)};
};

} // namespace

// The steps build on each other and cannot be reordered: the paper's level goes 7, 4, 5, 9, while
// the questions' levels go 7, 7, 5, 5.
TEST_F(ReviewPgTest, EachActionWritesItsColumns)
{
    const QString me = logIn(9);
    EXPECT_EQ(ShenHe_ShiJuan(target, kDay), 2);
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 7);
    EXPECT_EQ(paperValue("未审题数", target).toInt(), 0);
    EXPECT_EQ(paperValue("审核员", target).toString(), me);
    EXPECT_EQ(paperValue("审核日期", target).toDateTime(), kDay);
    EXPECT_EQ(questionLevels(), (QList<int>{7, 7}));
    EXPECT_EQ(questionValue("审核员", target + QStringLiteral("0001")).toString(), me);

    // The audit left this count at 0. Without a new non-zero value the check after the reverse
    // audit would pass even if that action never touched the column.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 未审题数 = 3 WHERE 编号 = ?"), {target}));
    EXPECT_TRUE(FanXiang_ShenHe(target, kDay.addDays(1)));
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 4);
    EXPECT_EQ(paperValue("未审题数", target).toInt(), 0);
    EXPECT_EQ(paperValue("审核日期", target).toDateTime(), kDay.addDays(1));
    EXPECT_EQ(questionLevels(), (QList<int>{7, 7})) << "the questions stay";

    // A time of day with hours, minutes and seconds shows that the whole timestamp is stored,
    // which midnight could not.
    const QDateTime when(QDate(2025, 6, 8), QTime(9, 10, 11));
    EXPECT_TRUE(SheZhi_XinYuDu(target, 5, when));
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 5);
    EXPECT_EQ(paperValue("审核日期", target).toDateTime(), when);
    EXPECT_EQ(questionLevels(), (QList<int>{5, 5}));
    EXPECT_EQ(questionValue("审核日期", target + QStringLiteral("0002")).toDateTime(), when);

    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 未审题数 = 3 WHERE 编号 = ?"), {target}));
    EXPECT_TRUE(SheZhi_XuNiJin(target, 6));
    EXPECT_EQ(paperValue("虚拟金", target).toInt(), 6);
    // Setting the price also raises the paper from level 5 to 9, but its questions keep level 5.
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 9);
    EXPECT_EQ(paperValue("未审题数", target).toInt(), 0);
    EXPECT_EQ(questionLevels(), (QList<int>{5, 5}));

    EXPECT_TRUE(DeleteRemoteShiJuan(target));
    EXPECT_EQ(serverState(target), QString());
}

// The stored level is the asked one limited to the range from 0 to the caller's level: 9 asked at
// level 8 gives 8, and at level 9, 12 gives 9 and -3 gives 0. The price has the same upper limit
// here, 40 becoming 9.
TEST_F(ReviewPgTest, LevelIsCappedAtTheCallersServerLevel)
{
    logIn(8);
    EXPECT_TRUE(SheZhi_XinYuDu(target, 9, kDay));
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 8);
    EXPECT_EQ(questionLevels(), (QList<int>{8, 8}));
    logIn(9);
    for (const auto& [asked, stored] : {std::pair{12, 9}, {-3, 0}}) {
        EXPECT_TRUE(SheZhi_XinYuDu(target, asked, kDay));
        EXPECT_EQ(paperValue("信誉度", target).toInt(), stored) << asked;
    }
    EXPECT_TRUE(SheZhi_XuNiJin(target, 40));
    EXPECT_EQ(paperValue("虚拟金", target).toInt(), 9);
}

TEST_F(ReviewPgTest, EveryRefusalChangesNothing)
{
    // The client's level says 9 in every case: the server decides from its own row.
    struct Caller {
        const char* what;
        int serverLevel;
        bool deadSession;
    };
    const Caller callers[] = {{"level 6", 6, false}, {"level 7", 7, false}, {"level 8", 8, false}, {"session not live", 9, true}};
    // Only calls that must be refused are made, so the paper passes unchanged from one case to the
    // next.
    for (const Caller& c : callers) {
        const QString me = logIn(c.serverLevel);
        app().MyUserInfo.信誉度 = 9;
        if (c.deadSession)
            setRemoteSession(test::unknownSession());
        const QString before = serverState(target);
        // -1 lies below every threshold, so the dead session must be refused all five actions
        // although its account has level 9. At level 7 three calls remain to be refused, at level
        // 8 two.
        const int level = c.deadSession ? -1 : c.serverLevel;
        if (level < 7) {
            EXPECT_EQ(ShenHe_ShiJuan(target, kDay), -1) << c.what;
            EXPECT_FALSE(FanXiang_ShenHe(target, kDay)) << c.what;
        }
        if (level < 8) {
            EXPECT_FALSE(SheZhi_XinYuDu(target, 1, kDay)) << c.what;
        }
        if (level < 9) {
            EXPECT_FALSE(SheZhi_XuNiJin(target, 3)) << c.what;
            EXPECT_FALSE(DeleteRemoteShiJuan(target)) << c.what;
        }
        EXPECT_EQ(serverState(target), before) << c.what;
        EXPECT_FALSE(me.isEmpty());
    }
    // The session of an account removed from the server since its login, and an
    // injection in the paper ID.
    const QString gone = logIn(9);
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {gone}));
    const QString before = serverState(target);
    EXPECT_FALSE(DeleteRemoteShiJuan(target));
    EXPECT_EQ(serverState(target), before);
    logIn(9);
    // The text is taken as an ID that matches no paper, and deleting a missing paper counts as
    // success at level 9. What matters is that the target is still there.
    EXPECT_TRUE(DeleteRemoteShiJuan(QStringLiteral("' OR '1'='1")));
    EXPECT_EQ(serverState(target), before);
}

// The statements go over the client's own connection and bypass the server functions. Level 9
// rules out a low level as the reason for the failure.
TEST_F(ReviewPgTest, TheClientRoleCannotWriteThePaperItself)
{
    logIn(9);
    const QString before = serverState(target);
    EXPECT_FALSE(db::changedRows(app().CnnSql, QStringLiteral("UPDATE 试卷库 SET 信誉度 = 9 WHERE 编号 = ?"), {target}));
    EXPECT_FALSE(db::changedRows(app().CnnSql, QStringLiteral("DELETE FROM 总题库 WHERE 试卷号 = ?"), {target}));
    EXPECT_EQ(serverState(target), before);
}

TEST_F(ReviewPgTest, BadCallersOfEveryFunctionAreRefused)
{
    // The login must come first, because the ended, expired and shortened sessions below are
    // derived from it.
    const QString me = logIn(9);
    const QVariant nullText(QMetaType::fromType<QString>());
    const QString big(1 << 20, QLatin1Char('a'));
    const QString inject = QStringLiteral("x' OR '1'='1");
    // Every kind of session that is not a live one of a level-9 account.
    const QVariant sessions[] = {
        test::unknownSession(), test::endedSession(me), test::expiredSession(me), QString(), nullText, big, inject,
        me,                     remoteSession().left(63),
    };
    const QString day = QStringLiteral("2025-06-07 00:00:00");
    // Each `rest` holds the arguments after the session, which always fills the first placeholder.
    const struct {
        const char* statement;
        QVariantList rest;
        int refused;
    } calls[] = {
        {"SELECT 结果 FROM ShenHe_ShiJuan(?, ?, ?::timestamp)", {target, day}, -1},
        {"SELECT 结果 FROM FanXiang_ShenHe(?, ?, ?::timestamp)", {target, day}, -1},
        {"SELECT 结果 FROM SheZhi_XinYuDu(?, ?, ?, ?::timestamp)", {target, 1, day}, -1},
        {"SELECT 结果 FROM SheZhi_XuNiJin(?, ?, ?)", {target, 3}, -1},
        {"SELECT 结果 FROM ShanChu_ShiJuan(?, ?)", {target}, -1},
    };
    for (const auto& c : calls) {
        for (const auto& session : sessions) {
            const QString before = serverState(target);
            const auto result = db::scalar(app().CnnSql, QString::fromUtf8(c.statement), QVariantList{session} + c.rest);
            // A refusal is an ordinary result of -1. A statement that fails with an error gives no
            // value and must not pass for a refusal.
            ASSERT_TRUE(result.has_value()) << c.statement;
            EXPECT_EQ(result->toInt(), c.refused) << c.statement << " " << session.toString().left(20).toStdString();
            EXPECT_EQ(serverState(target), before) << c.statement;
        }
    }
}
