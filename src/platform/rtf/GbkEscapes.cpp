#include "platform/rtf/GbkEscapes.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace vx::rtf {

namespace {

constexpr quint32 kUnknown = 0xFFFFFFFFu;
constexpr quint32 kNoGbk = 0xFFFFFFFEu;

// GBK bytes per BMP character, found on first use: (length << 16) | bytes.
class GbkTable {
public:
    GbkTable() : m_codes(0x10000, kUnknown) {}

    quint32 lookup(char16_t c)
    {
        quint32& slot = m_codes[c];
        if (slot == kUnknown)
            slot = encode(c);
        return slot;
    }

private:
    // Fresh converters for each character: Qt keeps an ICU converter's error flag
    // across resetState(), so a reused one would refuse every character after the
    // first it could not encode. Each character is looked up once.
    static quint32 encode(char16_t c)
    {
        if (QChar::isSurrogate(c))
            return kNoGbk;
        QStringEncoder enc("GBK", QStringConverter::Flag::Stateless);
        if (!enc.isValid())
            return kNoGbk;
        const QByteArray bytes = enc.encode(QStringView(&c, 1));
        if (enc.hasError() || bytes.isEmpty() || bytes.size() > 2)
            return kNoGbk;
        // A byte sequence that does not decode back to the character is a substitute.
        QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
        const QString back = dec.decode(bytes);
        if (dec.hasError() || back.size() != 1 || back.at(0).unicode() != c)
            return kNoGbk;
        quint32 v = 0;
        for (char b : bytes)
            v = (v << 8) | uchar(b);
        return (quint32(bytes.size()) << 16) | v;
    }

    std::vector<quint32> m_codes;
};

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
    thread_local GbkTable table;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u == QChar::LineSeparator) {
            out += QLatin1String("\\line ");
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            continue; // control characters and embedded objects are not text
        } else if (u < 0x7F) {
            out += ch;
        } else {
            const quint32 code = table.lookup(u);
            if (code == kNoGbk) {
                out += QLatin1String("\\u");
                out += QString::number(int(qint16(u)));
                out += QLatin1Char('?');
            } else if ((code >> 16) == 2) {
                appendHex(out, (code >> 8) & 0xFF);
                appendHex(out, code & 0xFF);
            } else {
                appendHex(out, code & 0xFF);
            }
        }
    }
}

} // namespace vx::rtf
