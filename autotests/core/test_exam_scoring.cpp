// The exam scoring without a server: kinds of the type codes, the two-decimal rounding
// of single-precision sums, and the report's exact text.
#include "core/ExamScoring.h"

#include <gtest/gtest.h>

using namespace vx;

// Codes 2 to 7 share kind 2 and codes 8 to 13 share kind 3; 0, 1, 14 and 15 each have a kind of
// their own. The kind is also the index into kindCount and kindRight.
TEST(ExamScoring, TypeCodesGroupIntoSixKinds)
{
    const int expected[] = {0, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 5};
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(examKindOf(QString::number(code)), expected[code]) << code;
    // The text has to be exactly one of the codes: "1.5" gives -1 here, whereas testTypeCode reads
    // only the leading whole number.
    for (const char* other : {"-1", "16", "", "a", "1.5"})
        EXPECT_EQ(examKindOf(QString::fromUtf8(other)), -1) << other;
}

TEST(ExamScoring, SumsAndPercentageAreRoundedThroughTwoDecimals)
{
    struct Case {
        float possible;
        float earned;
        float percentage;
    };
    // 2 of 3 points is 66.666..., stored as 66.67. With 0 possible points the percentage is 0
    // rather than the result of a division by zero.
    for (const Case c : {Case{3, 2, 66.67f}, Case{60, 37.5f, 62.5f}, Case{100, 80.5f, 80.5f}, Case{0, 0, 0}, Case{7, 7, 100}}) {
        ExamScore s;
        s.add({QStringLiteral("15"), true, c.possible, c.earned});
        s.finish();
        EXPECT_EQ(s.percentage, c.percentage) << c.possible << ' ' << c.earned;
    }
    // Thirds add up in single precision and are stored as their rounded value.
    ExamScore s;
    for (int i = 0; i < 3; ++i)
        s.add({QStringLiteral("1"), i == 0, 1.0f / 3.0f, i == 0 ? 1.0f / 3.0f : 0.0f});
    // The percentage is taken from the sums after rounding: 0.3333 earned becomes 0.33, and 0.33
    // of 1.00 gives 33, not 33.33. finish has to come after the last add.
    s.finish();
    EXPECT_EQ(s.possible, 1.0f);
    EXPECT_EQ(s.earned, 0.33f);
    EXPECT_EQ(s.percentage, 33.0f);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.right, 1);
    EXPECT_EQ(s.kindCount[1], 3);
    EXPECT_EQ(s.kindRight[1], 1);
}

TEST(ExamScoring, TheReportHasNineLinesWithIdeographicGaps)
{
    ExamScore s;
    // The fields are filled directly and finish is not called, so the report must print them as
    // they stand. Each kind appears as right/count, such as 1/3 for kind 2, and points always have
    // two decimals.
    s.count = 12;
    s.right = 7;
    s.kindCount = {1, 2, 3, 4, 1, 1};
    s.kindRight = {0, 2, 1, 2, 1, 1};
    s.possible = 20;
    s.earned = 12.5f;
    s.percentage = 62.5f;
    EXPECT_EQ(examReport(QStringLiteral("k01"), QStringLiteral("安全考试"), s),
              QString::fromUtf8("[考生]：k01\u3000\u3000\u3000\u3000\u3000[考类]：安全考试\r\n"
                                "\r\n"
                                "总题数：12\u3000\u3000总对数：7\u3000\u3000总题分：20.00\u3000\u3000考生综合得分：12.50\r\n"
                                "\r\n"
                                "知识题：0/1\u3000\u3000\u3000判断题：2/2\u3000\u3000\u3000单选题：1/3\r\n"
                                "\r\n"
                                "多选题：2/4\u3000\u3000\u3000填空题：1/1\u3000\u3000\u3000解答题：1/1\r\n"
                                "\r\n"
                                "折算为百分制后，[实际得分] = 62.50 分。"));
}
