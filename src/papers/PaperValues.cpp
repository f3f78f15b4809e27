#include "papers/PaperValues.h"

#include "platform/db/SqlValues.h"
#include "platform/text/TextUtils.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace vx::papers {

double leadingNumber(const QString& text)
{
    bool ok = false;
    const double n = QLocale::c().toDouble(QuShuZhi(BanJiaoShuZi(text)), &ok);
    return ok ? n : 0.0;
}

namespace {

// Rounded half to even when it lies in [low, high].
std::optional<qint64> roundedWithin(const QString& text, qint64 low, qint64 high)
{
    const double n = std::nearbyint(leadingNumber(text)); // the default rounding mode: half to even
    if (!(n >= static_cast<double>(low) && n <= static_cast<double>(high)))
        return std::nullopt;
    return static_cast<qint64>(n);
}

} // namespace

std::optional<qint32> wholeNumber(const QString& text)
{
    const auto n = roundedWithin(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return n ? std::optional<qint32>(static_cast<qint32>(*n)) : std::nullopt;
}

std::optional<quint8> byteNumber(const QString& text)
{
    const auto n = roundedWithin(text, 0, 255);
    return n ? std::optional<quint8>(static_cast<quint8>(*n)) : std::nullopt;
}

int goPosition(const QString& typed, int count)
{
    const QString folded = BanJiaoShuZi(typed);
    double n = db::sortsAfterBlank(folded) ? std::nearbyint(leadingNumber(folded)) : 1.0;
    if (!(n >= 1.0)) // also NaN
        n = 1.0;
    if (n > count)
        n = count;
    return n < 1.0 ? 1 : static_cast<int>(n);
}

} // namespace vx::papers
