#pragma once
// Blank trimming as the stored IDs expect it: only the blank ' ' is removed, not tabs
// or ideographic spaces (QString::trimmed would take those too).
#include <QString>

namespace vx {

inline QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace vx
