/*
 * Gathers the characters of a leading number one at a time, stops at the first that cannot belong,
 * and converts them together.
 */
#include "transfer/LeadingNumber.h"

#include <QString>

namespace vx {

namespace {

bool skipped(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

} // namespace

std::optional<double> leadingDecimal(QStringView text)
{
    QString number;
    bool digits = false;
    bool point = false;
    for (QChar c : text) {
        if (skipped(c))
            continue;
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!sign || !number.isEmpty())
            break;
        number += c;
    }
    // A sign or point without digits gives no value. A second point only ends the number: "1.2.3"
    // gives 1.2.
    if (!digits)
        return std::nullopt;
    return number.toDouble();
}

} // namespace vx
