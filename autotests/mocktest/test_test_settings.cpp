// A user's test settings: the balancing of the kind counts, the limits of showing, and
// reading and writing the user's row.
#include "mocktest/TestSettings.h"
#include "mocktest/MockTestBank.h"
#include "core/MekUser.h"
#include "platform/db/LocalFileHold.h"
#include "support/OtherProgram.h"

#include <gtest/gtest.h>

using namespace vx;

// The arrays hold the total at index 0 and the kinds at 1 to 4; changed is the index just picked,
// 0 for the total.
TEST(TestSettings, BalancingKeepsTheKindsAtTheTotal)
{
    using Counts = std::array<int, 5>;
    struct Case { Counts before; int changed; Counts after; const char* why; };
    // A picked kind is kept first, up to the total, and the others are cut in index order to what
    // is left. With fill-in picked at 30, 70 is left, so single choice drops from 80 to 70 and
    // multiple choice to 0. A shortfall goes to single choice, or to multiple choice when single
    // choice was picked: 100 - 30 = 70.
    const Case cases[] = {
        {{100, 50, 50, 50, 50}, 0, {100, 50, 50, 0, 0}, "loading 50/50/50/50 under 100"},
        {{100, 10, 10, 0, 0}, 0, {100, 90, 10, 0, 0}, "single choice takes the remainder"},
        {{100, 80, 120, 0, 0}, 2, {100, 0, 100, 0, 0}, "multiple picked 120"},
        {{20, 80, 20, 0, 0}, 0, {20, 20, 0, 0, 0}, "total picked 20"},
        {{100, 80, 20, 30, 0}, 3, {100, 70, 0, 30, 0}, "fill-in picked 30"},
        {{100, 80, 20, 0, 10}, 4, {100, 80, 10, 0, 10}, "essay picked: single choice takes"},
        {{100, 30, 20, 0, 0}, 1, {100, 30, 70, 0, 0}, "single picked: multiple takes"},
        {{100, 60, 30, 20, 10}, 2, {100, 60, 30, 10, 0}, "multiple picked: fill-in takes"},
        {{3, 80, 20, 0, 0}, 0, {100, 80, 20, 0, 0}, "a total below 5 becomes 100"},
        {{130, 80, 20, 0, 0}, 0, {120, 100, 20, 0, 0}, "a total above 120 becomes 120"},
        {{100, -5, -20, 10, -1}, 0, {100, 90, 0, 10, 0}, "negative kinds become 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BalanceKindCounts(c.before, c.changed), c.after) << c.why;
}

TEST(TestSettings, ScoreSourceOfAStoredValue)
{
    EXPECT_EQ(scoreSourceOf(1), ScoreSource::Page);
    EXPECT_EQ(scoreSourceOf(2), ScoreSource::Defaults);
    // Only 1 and 2 are told apart; these other values, negative ones included, fall back to the
    // question bank.
    for (int stored : {0, 3, 7, -1, 255})
        EXPECT_EQ(scoreSourceOf(stored), ScoreSource::QuestionBank) << stored;
}

TEST(TestSettings, LoadingTakesDefaultsForNullAndLimitsStoredValues)
{
    test::MockTestBank bank;
    ASSERT_TRUE(bank.ok());
    struct Case {
        const char* assignments;
        qint32 total, minutes;
        std::array<qint32, 4> kinds;
        float partial;
        const char* why;
    };
    // A total or time under its minimum goes to the default, not to the nearest limit; one over
    // the maximum is cut to it. The kinds are balanced against the corrected total: 130 becomes
    // 120, so single choice takes 120 - 20 = 100. The partial score is capped by the
    // multiple-choice points, so 3 against 2 gives 2.
    const Case cases[] = {
        {"考题数 = Null, 考试分钟 = Null, 单选题数 = Null, 多选题数 = Null, 填空题数 = Null, 解答题数 = Null, "
         "单选得分 = Null, 多选得分 = Null, 填空得分 = Null, 解答得分 = Null, 得分来源 = Null, 得分选项 = Null",
         100, 90, {80, 20, 0, 0}, 0.5f, "every setting Null"},
        {"考题数 = 3, 考试分钟 = 0", 100, 90, {80, 20, 0, 0}, 0.5f, "below the minimum"},
        {"考题数 = 130, 考试分钟 = 300", 120, 240, {100, 20, 0, 0}, 0.5f, "above the maximum"},
        {"单选题数 = -10, 多选题数 = -3, 填空题数 = 5, 解答题数 = -1", 100, 90, {95, 0, 5, 0}, 0.5f, "negative kinds"},
        {"多选得分 = 2, 得分选项 = 3", 100, 90, {80, 20, 0, 0}, 2.0f, "partial above the multiple points"},
        {"多选得分 = 1, 得分选项 = 1", 100, 90, {80, 20, 0, 0}, 1.0f, "partial equal to the multiple points"},
    };
    for (const Case& c : cases) {
        // Each case sets only some columns, so these are put back first; otherwise values from the
        // case before would leak in.
        ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 100, 考试分钟 = 90, 单选题数 = 80, 多选题数 = 20, 填空题数 = 0, "
                                                "解答题数 = 0, 多选得分 = 2, 得分选项 = 0.5")));
        ASSERT_TRUE(bank.setUser(QString::fromUtf8(c.assignments))) << c.why;
        auto s = readUserTestSettings(QStringLiteral("单机用户"));
        ASSERT_TRUE(s) << c.why;
        applyLoadLimits(*s);
        EXPECT_EQ(s->考题数, c.total) << c.why;
        EXPECT_EQ(s->考试分钟, c.minutes) << c.why;
        EXPECT_EQ(s->kindCounts, c.kinds) << c.why;
        EXPECT_FLOAT_EQ(s->得分选项, c.partial) << c.why;
    }
    ASSERT_TRUE(bank.setUser(QStringLiteral("单选得分 = Null, 多选得分 = Null, 填空得分 = Null, 解答得分 = Null, 得分来源 = Null")));
    // applyLoadLimits is not called here: the reading itself replaces Null with the default points
    // and source 1.
    const auto s = readUserTestSettings(QStringLiteral("单机用户"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->points, kDefaultKindPoints);
    EXPECT_EQ(s->得分来源, 1);
}

// A new user's kind counts are Null, which loads as 80 / 20: the standalone user of a new
// file, and a user added to a new file or to one whose table still declares 0 for them.
TEST(TestSettings, ANewUserStartsWithEightyAndTwenty)
{
    test::MockTestBank bank;
    const auto kindCountsOf = [](const QString& userId) {
        auto s = readUserTestSettings(userId);
        // A fatal ASSERT cannot be used in a lambda that returns a value. The zeros returned for
        // an absent row differ from newUser, so the caller's check fails too.
        EXPECT_TRUE(s) << userId.toStdString();
        if (!s)
            return std::array<qint32, 4>{};
        applyLoadLimits(*s);
        return s->kindCounts;
    };
    const std::array<qint32, 4> newUser{80, 20, 0, 0};
    EXPECT_EQ(kindCountsOf(QStringLiteral("单机用户")), newUser);
    ASSERT_TRUE(XieRuBenDiUser(QStringLiteral("新用户")));
    EXPECT_EQ(kindCountsOf(QStringLiteral("新用户")), newUser);

    // A file made before: the same table declaring DEFAULT 0 for both counts.
    QString declared = bank.db.scalar(QStringLiteral("Select sql From sqlite_master Where name = '用户表'")).toString();
    for (const char* column : {"单选题数", "多选题数"}) {
        const QString plain = QString::fromUtf8(column) + QStringLiteral(" INTEGER,");
        // Without this check a changed declaration would go unnoticed, since replace does nothing
        // when the text is not found.
        ASSERT_TRUE(declared.contains(plain)) << column;
        declared.replace(plain, QString::fromUtf8(column) + QStringLiteral(" INTEGER DEFAULT 0,"));
    }
    // Dropping the table also removes its users, so 新用户 can be added again below.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Drop Table 用户表")));
    ASSERT_TRUE(bank.db.exec(declared));
    // This insert names no counts, so reading 0 back proves the declared default is in force. The
    // user added next must not take it: two zeros under a total of 100 would balance to 100 / 0.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Insert Into 用户表 (用户号) Values ('旧行')")));
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select 单选题数 From 用户表 Where 用户号 = '旧行'")).toInt(), 0);
    ASSERT_TRUE(XieRuBenDiUser(QStringLiteral("新用户")));
    EXPECT_EQ(kindCountsOf(QStringLiteral("新用户")), newUser);
}

TEST(TestSettings, ReadingTellsAMissingRowFromAFailureAndNamesTheFilesFault)
{
    test::MockTestBank bank;
    using db::LocalFileFault;
    // Starting from Other proves that the call itself sets None for a missing row.
    LocalFileFault fault = LocalFileFault::Other;
    EXPECT_FALSE(readUserTestSettings(QStringLiteral("无此用户"), &fault));
    EXPECT_EQ(fault, LocalFileFault::None);
    // Each value cannot fit its field: text that is not a number, 3000000000 above the qint32
    // maximum of 2147483647, and 1e300 above the float maximum of about 3.4e38. The read fails
    // instead of cutting them.
    for (const char* bad : {"考题数 = '十'", "单选题数 = 3000000000", "得分选项 = 1e300"}) {
        ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 100, 单选题数 = 80, 得分选项 = 0.5")));
        ASSERT_TRUE(bank.setUser(QString::fromUtf8(bad)));
        fault = LocalFileFault::None;
        EXPECT_FALSE(readUserTestSettings(QStringLiteral("单机用户"), &fault)) << bad;
        EXPECT_EQ(fault, LocalFileFault::Other) << bad;
    }
    ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 100, 单选题数 = 80, 得分选项 = 0.5")));
    {
        // Another program holds the file in exclusive mode: even the read is refused.
        test::OtherProgram other(bank.db.path());
        ASSERT_TRUE(other.held());
        db::setLocalFileKnownHeld(bank.db.path(), true); // a short wait
        EXPECT_FALSE(readUserTestSettings(QStringLiteral("单机用户"), &fault));
        EXPECT_EQ(fault, LocalFileFault::InUse);
    }
    db::setLocalFileKnownHeld(bank.db.path(), false);
    EXPECT_TRUE(readUserTestSettings(QStringLiteral("单机用户"), &fault));
    EXPECT_EQ(fault, LocalFileFault::None);
    // Without the table the query itself fails, which must give Other, not the None of a missing
    // row.
    ASSERT_TRUE(bank.db.exec(QStringLiteral("Alter Table 用户表 Rename To 旧用户表")));
    EXPECT_FALSE(readUserTestSettings(QStringLiteral("单机用户"), &fault));
    EXPECT_EQ(fault, LocalFileFault::Other);
}

TEST(TestSettings, WritingStoresEverySettingAndRefusesAMissingRow)
{
    test::MockTestBank bank;
    UserTestSettings s;
    // The spaces must be trimmed by the write: the column is checked for 03 below.
    s.难度 = QStringLiteral(" 03 ");
    s.阶段 = QStringLiteral("02");
    s.类别 = QStringLiteral("0201");
    s.试卷号 = QStringLiteral("P1");
    s.考题数 = 50;
    s.考试分钟 = 45;
    s.kindCounts = {30, 10, 5, 5};
    // These points are exact in binary, so they can be compared with ==; 0.7 is not and needs
    // FLOAT_EQ.
    s.points = {1.5f, 2.5f, 3, 10};
    s.得分来源 = 3;
    s.得分选项 = 0.7f;
    // Nothing in s concerns 判断; the planted 9s show that the write resets these columns to 0 and
    // 1.
    ASSERT_TRUE(bank.setUser(QStringLiteral("判断题数 = 9, 判断得分 = 9")));
    ASSERT_TRUE(writeUserTestSettings(QStringLiteral("单机用户"), s));
    EXPECT_EQ(bank.user(QStringLiteral("难度")).toString(), QStringLiteral("03"));
    EXPECT_EQ(bank.user(QStringLiteral("判断题数")).toInt(), 0);
    EXPECT_EQ(bank.user(QStringLiteral("判断得分")).toDouble(), 1.0);
    const auto back = readUserTestSettings(QStringLiteral("单机用户"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->阶段, s.阶段);
    EXPECT_EQ(back->类别, s.类别);
    EXPECT_EQ(back->试卷号, s.试卷号);
    EXPECT_EQ(back->考题数, 50);
    EXPECT_EQ(back->考试分钟, 45);
    EXPECT_EQ(back->kindCounts, s.kindCounts);
    EXPECT_EQ(back->points, s.points);
    EXPECT_EQ(back->得分来源, 3);
    EXPECT_FLOAT_EQ(back->得分选项, 0.7f);

    // A write for an unknown user must not insert one, so the count stays at 1.
    EXPECT_FALSE(writeUserTestSettings(QStringLiteral("无此用户"), s));
    EXPECT_EQ(bank.db.scalar(QStringLiteral("Select count(*) From 用户表")).toInt(), 1);
}
