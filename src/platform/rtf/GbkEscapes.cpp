/*
 * Writes text as RTF source, appended to the caller's string: appendEscapedText picks a form for
 * each UTF-16 unit, and appendHex writes one GBK byte as an escape.
 */
#include "platform/rtf/GbkEscapes.h"

#include "platform/text/GbkCodes.h"

namespace vx::rtf {

namespace {

void appendHex(QString& out, uint byte)
{
    static const char digits[] = "0123456789abcdef";
    out += QLatin1String("\\'");
    out += QLatin1Char(digits[(byte >> 4) & 0xF]);
    out += QLatin1Char(digits[byte & 0xF]);
}

} // namespace

void appendEscapedText(QString& out, QStringView text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u == '\t') {
            // The trailing blank ends the control word; without it a following letter would join
            // the word, as in \tabx.
            out += QLatin1String("\\tab ");
        } else if (u == QChar::LineSeparator) {
            out += QLatin1String("\\line ");
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            continue; // control characters and embedded objects are not text
        } else if (u < 0x7F) {
            out += ch;
        } else {
            const GbkCode code = gbkCode(u);
            if (code.length == 0) {
                out += QLatin1String("\\u");
                // The number is signed 16-bit, so units from 0x8000 up come out negative: 0xFFFD
                // would be written as -3.
                out += QString::number(int(qint16(u)));
                out += QLatin1Char('?');
            } else {
                // Lead byte first: 0xC4E3 becomes \'c4\'e3.
                if (code.length == 2)
                    appendHex(out, code.value >> 8);
                appendHex(out, code.value & 0xFF);
            }
        }
    }
}

} // namespace vx::rtf
