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

namespace {

// The whole of bytes through a fresh decoder, a cut-off last character as U+FFFD.
QString decodeToTheEnd(QStringDecoder& decoder, QByteArrayView bytes)
{
    // A stateful decoder holds a cut-off last character back (and the stateless flag
    // does not change that); the line feed fed after the bytes ends it, so it shows as
    // U+FFFD instead of vanishing.
    QString out = decoder.decode(bytes);
    out += decoder.decode(QByteArrayView("\n", 1));
    out.chop(1);
    return out;
}

constexpr char16_t kEuro = 0x20AC;
constexpr char kGbkEuro = '\x80';

bool isGbLead(uchar b) { return b >= 0x81 && b <= 0xFE; }
bool isGbFourByteSecond(uchar b) { return b >= 0x30 && b <= 0x39; }

} // namespace

QString fromGbk(QByteArrayView bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return decodeToTheEnd(dec, bytes);
}

QByteArray toGb18030(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype start = 0;
    // Runs between the characters written here go to the encoder whole: a character
    // at a time would cost a converter each.
    const auto flush = [&](qsizetype end) {
        if (end <= start)
            return;
        QStringEncoder enc("GB18030", QStringConverter::Flag::Stateless);
        out += enc.isValid() ? QByteArray(enc.encode(text.sliced(start, end - start))) : toGbk(text.sliced(start, end - start));
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            i += 2;
            continue;
        }
        if (c != kEuro && !QChar::isSurrogate(c)) {
            ++i;
            continue;
        }
        flush(i);
        out += c == kEuro ? kGbkEuro : '?';
        start = ++i;
    }
    flush(n);
    return out;
}

QString fromGb18030(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end <= start)
            return;
        QStringDecoder dec("GB18030");
        out += dec.isValid() ? decodeToTheEnd(dec, bytes.sliced(start, end - start)) : fromGbk(bytes.sliced(start, end - start));
    };
    // GB18030 has no single byte 0x80, GBK's euro sign: find it where a character starts
    // (as a second byte it belongs to the character before).
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b == 0x80) {
            flush(i);
            out += QChar(kEuro);
            start = ++i;
        } else if (!isGbLead(b) || i + 1 >= n) {
            ++i;
        } else if (const auto second = static_cast<uchar>(bytes[i + 1]); isGbFourByteSecond(second)) {
            const bool whole = i + 3 < n && isGbLead(static_cast<uchar>(bytes[i + 2]))
                               && isGbFourByteSecond(static_cast<uchar>(bytes[i + 3]));
            i += whole ? 4 : 1;
        } else {
            // A second byte that cannot follow the lead is read again as a character of its own.
            i += second >= 0x40 && second != 0x7F && second != 0xFF ? 2 : 1;
        }
    }
    flush(n);
    return out;
}

} // namespace vx
