/*
 * Tidies plain text by a fixed chain of replacements in which the later steps rely on the earlier
 * ones.
 */
#include "platform/text/PlainTextCleanup.h"

#include "platform/text/Blanks.h"
#include "platform/text/TextReplace.h"

namespace vx {

QString CollapseSpaces(const QString& text) { return capRuns(text, QLatin1Char(' '), 1); }

QString CollapseLineFeeds(const QString& text) { return capRuns(text, QLatin1Char('\n'), 1); }

QString NormalizeTextBlock(const QString& text)
{
    QString s = trimBlanks(text);
    if (s.isEmpty())
        return {};
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.remove(QLatin1Char('\r'));
    s.replace(QChar(0x3000), QLatin1Char(' '));
    s = CollapseSpaces(s);
    // One pass is enough since blank runs are already single; it turns a line of blanks into an
    // empty one that the next step drops.
    s = replaceOnePass(s, u" \n", u"\n");
    s = trimBlanks(CollapseLineFeeds(s));
    // With runs already single, one line feed at most stands at either edge.
    if (s.startsWith(QLatin1Char('\n')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    if (s.isEmpty())
        return {};
    return trimBlanks(replaceOnePass(s, u"\n", u"\r\n"));
}

} // namespace vx
