/*
 * Formats the sums with two decimals: 4 points earned of 11 are reported as 36.36 out of a
 * hundred.
 */
#include "mocktest/TestReport.h"

#include "platform/text/NumberFormat.h"

namespace vx {

QString scoreReportText(const ScoreSums& sums)
{
    return QStringLiteral("考试得分：【 ") + formatFixed(sums.earned(), 2) + QStringLiteral(" 分 】，总分：【 ")
        + formatFixed(sums.total(), 2) + QStringLiteral(" 分 】。") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("----> 百分制成绩为：【 ") + formatFixed(sums.percent(), 2) + QStringLiteral(" 分 】。");
}

} // namespace vx
