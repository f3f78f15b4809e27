#include "platform/text/GbkCodes.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace vx {

namespace {

constexpr quint32 kUnknown = 0xFFFFFFFFu;

// GBK bytes per BMP code unit, found on first use: (length << 16) | bytes.
class GbkTable {
public:
    GbkTable() : m_codes(0x10000, kUnknown) {}

    GbkCode lookup(char16_t c)
    {
        quint32& slot = m_codes[c];
        if (slot == kUnknown)
            slot = encode(c);
        return {int(slot >> 16), quint16(slot & 0xFFFF)};
    }

private:
    // Fresh converters for each character: Qt keeps an ICU converter's error flag
    // across resetState(), so a reused one would refuse every character after the
    // first it could not encode. Each character is looked up once.
    static quint32 encode(char16_t c)
    {
        if (c < 0x80)
            return (1u << 16) | c;
        if (QChar::isSurrogate(c))
            return 0;
        QStringEncoder enc("GBK", QStringConverter::Flag::Stateless);
        if (!enc.isValid())
            return 0;
        const QByteArray bytes = enc.encode(QStringView(&c, 1));
        if (enc.hasError() || bytes.isEmpty() || bytes.size() > 2)
            return 0;
        // A byte sequence that does not decode back to the character is a substitute.
        QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
        const QString back = dec.decode(bytes);
        if (dec.hasError() || back.size() != 1 || back.at(0).unicode() != c)
            return 0;
        quint32 v = 0;
        for (char b : bytes)
            v = (v << 8) | uchar(b);
        return (quint32(bytes.size()) << 16) | v;
    }

    std::vector<quint32> m_codes;
};

} // namespace

GbkCode gbkCode(char16_t c)
{
    thread_local GbkTable table;
    return table.lookup(c);
}

QByteArray toGbk(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        const GbkCode code = gbkCode(u);
        if (code.length == 2)
            out += char(code.value >> 8);
        if (code.length > 0)
            out += char(code.value & 0xFF);
        else
            out += '?';
    }
    return out;
}

QString fromGbk(QByteArrayView bytes)
{
    // A fresh stateful decoder holds a cut-off last character back; the line feed fed
    // after the bytes ends it, so it shows as U+FFFD instead of vanishing.
    QStringDecoder dec("GBK");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    QString out = dec.decode(bytes);
    out += dec.decode(QByteArrayView("\n", 1));
    out.chop(1);
    return out;
}

} // namespace vx
