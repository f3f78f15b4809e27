/*
 * Looks for a page number in two places, first after a "P" near the start, then between "第" and
 * "页" anywhere in the text. Both slices go through pageOf, and 0 means no page was found.
 */
#include "transfer/PageNumber.h"

#include "platform/text/Blanks.h"
#include "transfer/LeadingNumber.h"

#include <cmath>

namespace vx {

namespace {

constexpr qint32 kMaxPage = 99999;

// A whole page number: the nearest whole number (halves to the even neighbour), capped.
qint32 pageOf(QStringView digits)
{
    const std::optional<double> v = leadingDecimal(digits);
    if (!v)
        return 0;
    const double whole = std::nearbyint(*v);
    // The limits are tested on the double because casting one beyond the qint32 range is
    // undefined. A negative value becomes -1, which both uses below treat as no page.
    return whole > kMaxPage ? kMaxPage : whole < 0 ? -1 : static_cast<qint32>(whole);
}

} // namespace

qint32 YeMaFromJieDa(const QString& explanation)
{
    const QString s = trimBlanks(explanation);
    if (s.size() < 2)
        return 0;
    QString head = s.left(15);
    head.replace(QChar(0xFF30), QLatin1Char('P')).replace(QChar(0xFF50), QLatin1Char('P')).replace(QLatin1Char('p'), QLatin1Char('P'));
    const qsizetype p = head.indexOf(QLatin1Char('P'));
    if (p >= 0) {
        // Six characters are one more than kMaxPage has digits, so "P123456" is capped at 99999
        // rather than cut to 12345.
        const qint32 v = pageOf(QStringView(head).mid(p + 1, 6));
        if (v > 0)
            return v;
    }
    const qsizetype c = s.indexOf(QStringLiteral("第"));
    if (c < 0)
        return 0;
    const qsizetype d = s.indexOf(QStringLiteral("页"), c);
    if (d < 0 || d - c > 8 || d - c < 2)
        return 0;
    const qint32 v = pageOf(QStringView(s).mid(c + 1, d - c - 1));
    return v < 1 ? 0 : v;
}

} // namespace vx
