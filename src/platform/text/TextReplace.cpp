/*
 * Replaces substrings and shortens character runs in one left-to-right scan, without looking at
 * its own output again.
 */
#include "platform/text/TextReplace.h"

namespace vx {

QString replaceOnePass(const QString& text, QStringView from, QStringView to)
{
    if (from.isEmpty())
        return text;
    qsizetype hit = text.indexOf(from);
    if (hit < 0)
        return text;
    QString out;
    out.reserve(to.size() > from.size() ? text.size() + text.size() / 2 : text.size());
    qsizetype done = 0;
    while (hit >= 0) {
        out.append(QStringView(text).mid(done, hit - done));
        out.append(to);
        done = hit + from.size();
        // The search goes on in the source text, so a match formed by a replacement stays: turning
        // blank-LF into LF leaves one blank of two before a line feed.
        hit = text.indexOf(from, done);
    }
    out.append(QStringView(text).mid(done));
    return out;
}

QString capRuns(const QString& text, QChar unit, int keep)
{
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (const QChar c : text) {
        if (c == unit) {
            // With keep 1, three units in a row leave one; keep 0 removes them all.
            if (++run > keep)
                continue;
        } else {
            run = 0;
        }
        out.append(c);
    }
    return out;
}

} // namespace vx
