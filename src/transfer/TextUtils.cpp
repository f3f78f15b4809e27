/*
 * Filters a text one UTF-16 unit at a time into a new string.
 */
#include "transfer/TextUtils.h"

namespace vx {

QString StripAllSpace(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Other blanks, such as U+00A0, stay in the text.
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\u3000' || u == u' ')
            continue;
        out.append(c);
    }
    return out;
}

} // namespace vx
