/*
 * Reads numbers from editor text and writes them back, in the C locale both ways.
 */
#include "editor/EditorNumbers.h"

#include "platform/text/TextUtils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::editor {

double leadingNumber(const QString& text) { return QLocale::c().toDouble(QuShuZhi(text)); }

int nearestWhole(const QString& text)
{
    const double rounded = std::nearbyint(leadingNumber(text)); // FE_TONEAREST: halves to even
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The clamp runs on doubles, before the cast, because casting an out-of-range double to int is
    // undefined.
    return static_cast<int>(std::clamp(rounded, lo, hi));
}

// Seven significant digits: 12345678 becomes "1.234568e+07".
QString numberText(double value) { return QString::number(value, 'g', 7); }

} // namespace vx::editor
