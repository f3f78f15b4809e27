/*
 * Maps RTF charset and code page numbers to codec names and decodes byte strings with them. A null
 * name tells the caller to use its next choice: the reader goes from the font's charset to the
 * document's code page. decodeBytes must get a whole run of bytes at once, since a character may
 * span several and nothing is carried over between calls.
 */
#include "platform/rtf/RtfCodepage.h"

namespace vx::rtf {

const char* encodingForCharset(int charset)
{
    switch (charset) {
    case 0: return "windows-1252";
    case 2: return "ISO-8859-1"; // symbol fonts: keep the byte values
    case 77: return "macintosh";
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return nullptr; // 1 (default charset) and others: the document's code page
    }
}

const char* encodingForCodepage(int codepage)
{
    switch (codepage) {
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1252: return "windows-1252";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

QString decodeBytes(const char* encoding, const QByteArray& bytes)
{
    // Keyed by the pointer, not the spelling, so callers pass string literals; a reused buffer
    // could find another codec's decoder. Calls on one thread share these decoders, hence the
    // reset before each use.
    thread_local std::map<const char*, std::unique_ptr<QStringDecoder>> decoders;
    auto& slot = decoders[encoding];
    if (!slot)
        slot = std::make_unique<QStringDecoder>(encoding, QStringConverter::Flag::Stateless);
    // Without the codec, each byte becomes one Latin-1 character.
    if (!slot->isValid())
        return QString::fromLatin1(bytes);
    // A line feed ends any multi-byte sequence, so a cut-off character still shows
    // as U+FFFD instead of vanishing inside the codec.
    slot->resetState();
    QString out = slot->decode(bytes + '\n');
    // Takes off the line feed added above; input that ended in one keeps its own.
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

} // namespace vx::rtf
