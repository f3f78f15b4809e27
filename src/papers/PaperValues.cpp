/*
 * Turns typed text into numbers in stages: leadingNumber extracts, wholeNumber rounds and checks
 * 32 bits, byteNumber narrows further.
 */
#include "papers/PaperValues.h"

#include "platform/db/SqlValues.h"
#include "platform/text/TextUtils.h"

#include <QLocale>
#include <cmath>

namespace vx::papers {

double leadingNumber(const QString& text)
{
    bool ok = false;
    // The C locale reads a point as the decimal sign whatever the system's language.
    const double n = QLocale::c().toDouble(QuShuZhi(BanJiaoShuZi(text)), &ok);
    return ok ? n : 0.0;
}

std::optional<qint32> wholeNumber(const QString& text)
{
    return db::strictInt32(leadingNumber(text), 0); // halves to even, within the 32-bit range
}

std::optional<quint8> byteNumber(const QString& text)
{
    // Rounding comes before the range check: 255.4 passes as 255, 255.5 becomes 256 and is
    // refused.
    const auto n = wholeNumber(text);
    if (!n || *n < 0 || *n > 255)
        return std::nullopt;
    return static_cast<quint8>(*n);
}

int goPosition(const QString& typed, int count)
{
    const QString folded = BanJiaoShuZi(typed);
    double n = db::sortsAfterBlank(folded) ? std::nearbyint(leadingNumber(folded)) : 1.0;
    if (!(n >= 1.0)) // also NaN
        n = 1.0;
    // Clamping is done on the double, before the cast, because a huge typed number would not fit
    // an int.
    if (n > count)
        n = count;
    return n < 1.0 ? 1 : static_cast<int>(n);
}

} // namespace vx::papers
