#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vx {

QString formatFixed(double value, int places)
{
    if (!std::isfinite(value))
        return QString::number(value);
    places = std::clamp(places, 0, 20);
    // The exact decimal expansion of the double (1074 fractional digits reach the smallest
    // one), so that a half is told from a value a hair above or below it.
    std::string exact(1500, '\0');
    const auto res =
        std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value), std::chars_format::fixed, 1074);
    exact.resize(static_cast<std::size_t>(res.ptr - exact.data()));
    const std::size_t point = exact.find('.');

    // Kept digits: the whole part and `places` decimals; the digit after them decides.
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(places));
    if (exact[point + 1 + static_cast<std::size_t>(places)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const std::size_t whole = kept.size() - static_cast<std::size_t>(places);
    std::string out = kept.substr(0, whole);
    if (places > 0)
        out += '.' + kept.substr(whole);
    const bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
    if (value < 0 && !zero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString shortestText(float value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString out = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
    return out == QLatin1String("-0") ? QStringLiteral("0") : out;
}

} // namespace vx
