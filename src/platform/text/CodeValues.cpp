/*
 * Builds one list entry per UTF-16 code unit through a shared loop, the two public functions
 * supplying the code lookup.
 */
#include "platform/text/CodeValues.h"

#include "platform/text/GbkCodes.h"

namespace vx {

namespace {

template <typename CodeOf>
QString codeValueList(const QString& text, CodeOf codeOf)
{
    QString out;
    for (const QChar c : text) {
        out += QChar(0x3000);
        out += c;
        out += QLatin1Char('=');
        out += QString::number(qint16(codeOf(c.unicode())));
    }
    return out;
}

} // namespace

QString AscValueList(const QString& text)
{
    return codeValueList(text, [](char16_t u) {
        const GbkCode code = gbkCode(u);
        // Surrogate halves have length 0 too, so a character outside the BMP gives two entries of
        // 63.
        return code.length == 0 ? quint16('?') : code.value;
    });
}

QString AscWValueList(const QString& text)
{
    return codeValueList(text, [](char16_t u) { return quint16(u); });
}

} // namespace vx
