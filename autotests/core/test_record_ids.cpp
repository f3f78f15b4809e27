/*
 * Checks how new ids for papers, questions and stamps are built from the user name and the time,
 * and how the database steers them. A fixed clock makes each id predictable. Paper ids add two
 * digits to the prefix, question ids four digits to the paper id, and both move past numbers
 * already taken. When the numbers run out or the database cannot be read, the result is empty and
 * the user gets a message. Stamp ids take their last digits from a counter within the second
 * instead.
 */
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/RecordIds.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace std::chrono_literals;

namespace {
// Ten characters, so the tests show that only the first eight enter an id.
const QString kUser = QStringLiteral("abcdefghij");
// After the eight letters and a fixed K come year 12, month 8, day 23 as N and hour 14 as E,
// matching the clock in the fixture.
const QString kPrefix = QStringLiteral("abcdefghK128NE");
}

class RecordIdsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    void addQuestions(const QString& paper, std::initializer_list<int> numbers)
    {
        // Question numbers are padded to four digits, so 1 in a paper is stored as the paper id
        // followed by 0001.
        for (int n : numbers)
            ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号) Values (?, ?)"),
                                {paper + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), paper}));
    }
    test::TempLocalDb db;
    test::RecordingNotifier notes;
    test::TestClock clock{QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9))};
};

TEST_F(RecordIdsTest, Digits)
{
    // Numbers from 10 become letters with O left out, so 23 is N but 24 is P. Whatever is not a
    // plain number from 0 to 33 gives Z, including 007 and " 7".
    const std::pair<const char*, const char*> cases[] = {
        {"07", "7"}, {"23", "N"}, {"24", "P"}, {"33", "Y"}, {"34", "Z"}, {"5", "5"}, {"", "Z"},
        {"10", "A"}, {"-1", "Z"}, {"007", "Z"}, {" 7", "Z"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ShuZiZiFu(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(RecordIdsTest, PaperIds)
{
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), kPrefix + "01");
    // The name is trimmed and not padded: one letter, six characters of time and two digits make
    // nine.
    EXPECT_EQ(XinBianHao_ShiJuan(QStringLiteral(" a ")).size(), 9);
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号) Values (?), (?)"), {kPrefix + "01", kPrefix + "03"}));
    // With 01 and 03 taken the next is 04; the gap at 02 is not filled.
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), kPrefix + "04");
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 试卷库")));
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号) Values (?)"), {kPrefix + "02"}));
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), kPrefix + "03");
    EXPECT_TRUE(notes.messages.isEmpty());

    // Number 2 is left out because that row is already there. Afterwards 01 to 98 are taken and
    // one number is left.
    ASSERT_TRUE(db.exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 98) "
                                       "Insert Into 试卷库 (编号) Select ? || printf('%02d', i) From n Where i <> 2"),
                        {kPrefix}));
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), kPrefix + "99");
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号) Values (?)"), {kPrefix + "99"}));
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), QString());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("每小时最多可发布99套试卷，请过后再发布！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("试卷数超标："));
}

TEST_F(RecordIdsTest, QuestionIds)
{
    const QString paper = kPrefix + "01";
    EXPECT_EQ(XinBianHao_ShiTi(kUser, paper), paper + "0001");
    addQuestions(paper, {1, 2, 4, 5}); // 0003 deleted: 4 questions, 0005 taken, 0006 free
    EXPECT_EQ(XinBianHao_ShiTi(kUser, QStringLiteral(" ") + paper), paper + "0006");
    // Papers of 8 or 17 characters take the stamp form, without a probe.
    EXPECT_EQ(XinBianHao_ShiTi(kUser, QStringLiteral("12345678")), kPrefix + "0509");
    // The last four digits are minute 05 and second 09 of the test clock.
    EXPECT_EQ(XinBianHao_ShiTi(kUser, QStringLiteral("12345678901234567")), kPrefix + "0509");
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RecordIdsTest, QuestionLimitAndUnreadableDatabase)
{
    const QString paper = kPrefix + "02";
    // Fills the paper with every number from 0001 to 9999, so no four-digit number is free.
    ASSERT_TRUE(db.exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 9999) "
                                       "Insert Into 总题库 (发表号, 试卷号) Select ? || printf('%04d', i), ? From n"),
                        {paper, paper}));
    EXPECT_EQ(XinBianHao_ShiTi(kUser, paper), QString());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("每套试卷中最多可发布9999道试题，请更换试卷后再发布！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("试题数超标："));

    notes.clear();
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_EQ(XinBianHao_ShiJuan(kUser), QString());
    EXPECT_EQ(XinBianHao_ShiTi(kUser, paper), QString());
    // One message from each of the two calls, and not the message about a full paper.
    EXPECT_EQ(notes.texts(), QStringList(2, QStringLiteral("无法读取本地数据库的内容！请检查数据库！")));
}

TEST_F(RecordIdsTest, StampIdsWithinOneSecond)
{
    clock.set(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 58)));
    // Year 31, month 12 as C, day 31 as W, hour 23 as N, then minute 59 and second 58.
    const QString stamp = QStringLiteral("abcdefghK31CWN5958");
    for (int i = 0; i <= 99; ++i)
        ASSERT_EQ(XinBianHao(kUser), stamp + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    // One second has a hundred different endings, 00 to 99. Further calls in it give endings that
    // were already used.
    EXPECT_EQ(XinBianHao(kUser), stamp + "00");
    EXPECT_EQ(XinBianHao(kUser), stamp + "99");
    // A new second starts the counter at 00 again.
    clock.advance(1s);
    EXPECT_EQ(XinBianHao(kUser), QStringLiteral("abcdefghK31CWN595900"));
}
