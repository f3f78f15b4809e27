// The test screen's own rules apart from the window: the score report (the answer rules
// are the core's; where the window sits on short screens is the common rule).
#include "mocktest/TestReport.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(TestScreenRules, ScoreReportTexts)
{
    struct Case { std::vector<std::pair<double, double>> rows; const char* text; };
    const Case cases[] = {
        {{{1, 1}, {2, 0}, {2, 2}, {5, 0}, {1, 1}},
         "考试得分：【 4.00 分 】，总分：【 11.00 分 】。\r\n\r\n----> 百分制成绩为：【 36.36 分 】。"},
        {{{4, 4}, {6, 3.5}}, "考试得分：【 7.50 分 】，总分：【 10.00 分 】。\r\n\r\n----> 百分制成绩为：【 75.00 分 】。"},
        // Worth nothing: the total counts as 100, so the percentage is the points earned.
        {{{0, 0}, {0, 0}}, "考试得分：【 0.00 分 】，总分：【 100.00 分 】。\r\n\r\n----> 百分制成绩为：【 0.00 分 】。"},
        {{{0, 2.5}}, "考试得分：【 2.50 分 】，总分：【 100.00 分 】。\r\n\r\n----> 百分制成绩为：【 2.50 分 】。"},
    };
    for (const Case& c : cases) {
        ScoreSums sums;
        for (const auto& [points, earned] : c.rows)
            sums.add(points, earned);
        EXPECT_EQ(scoreReportText(sums), u8(c.text));
    }
}
