#include "platform/db/ConnectionMask.h"

namespace vx::db {
namespace {

bool isPasswordKey(QStringView key)
{
    const QStringView k = key.trimmed();
    return k.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0
        || k.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
}

// The end (exclusive) of the value that starts at from: past the closing brace of a
// braced value (or the text's end when it has none), else at the next ';'.
qsizetype valueEnd(const QString& text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('{')) {
        for (++i; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('}'))
                continue;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                ++i; // an escaped brace
                continue;
            }
            return i + 1;
        }
        return text.size();
    }
    const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
    return semi < 0 ? text.size() : semi;
}

} // namespace

QString maskConnectionPasswords(const QString& text)
{
    QString out;
    qsizetype pos = 0; // start of the current key
    while (pos < text.size()) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), pos);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), pos);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without a value: kept as it stands.
            const qsizetype end = semi < 0 ? text.size() : semi + 1;
            out += text.mid(pos, end - pos);
            pos = end;
            continue;
        }
        const qsizetype end = valueEnd(text, eq + 1);
        out += text.mid(pos, eq + 1 - pos);
        if (isPasswordKey(QStringView(text).mid(pos, eq - pos)))
            out += QStringLiteral("******");
        else
            out += text.mid(eq + 1, end - eq - 1);
        pos = end;
        // The separator after the value, and anything a braced value leaves before it.
        const qsizetype next = text.indexOf(QLatin1Char(';'), pos);
        const qsizetype stop = next < 0 ? text.size() : next + 1;
        out += text.mid(pos, stop - pos);
        pos = stop;
    }
    return out;
}

} // namespace vx::db
