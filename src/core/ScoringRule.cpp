#include "core/ScoringRule.h"

#include "platform/text/Blanks.h"
#include "platform/text/NumberFormat.h"

namespace vx {

float PingFen_DaAn(const QString& correct, const QString& given, float full, float perOption)
{
    const QString right = trimBlanks(correct);
    const QString answer = trimBlanks(given);
    if (!(full > 0))
        full = 2;
    // The exact match comes first: it earns full even where the checks below would not.
    if (answer == right)
        return full;
    if (!(perOption > 0))
        return 0;
    const qsizetype n = answer.size();
    if (n < 1 || n > 5)
        return 0;
    // One option that is not in the correct answer loses everything; a repeated letter
    // is looked up and counted again.
    for (const QChar c : answer) {
        if (!right.contains(c, Qt::CaseSensitive))
            return 0;
    }
    float points = perOption * static_cast<float>(n);
    if (points > full)
        points = full;
    return formatFixed(points, 3).toFloat();
}

} // namespace vx
