#pragma once
// GBK (code page 936), the encoding of the question files and of RTF's \'hh bytes,
// whatever the locale. No byte-order mark is read or written.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vx {

// The GBK bytes of one UTF-16 code unit: length 1 or 2 with the bytes big-endian in
// value, or length 0 when GBK has no code for it (surrogate halves included).
struct GbkCode {
    int length = 0;
    quint16 value = 0;
};
GbkCode gbkCode(char16_t c);

// The text in GBK, one '?' for each code unit GBK cannot encode.
QByteArray toGbk(QStringView text);

// GBK bytes as text; bytes that are not GBK (a cut-off last character too) become U+FFFD.
QString fromGbk(QByteArrayView bytes);

// The text files' form of GBK: GB18030, which keeps GBK's bytes for every character GBK
// has (the euro sign as GBK's single byte 0x80, not GB18030's A2E3) and gives every
// other character a code, so that what an export writes the import reads back whole.
// Only a lone surrogate half becomes '?'.
QByteArray toGb18030(QStringView text);
// The reverse, reading plain GBK files too; bytes that are neither (a cut-off last
// character too) become U+FFFD. Where GBK reads a code of the private use area that
// GB18030 gives a real character (A8BC: U+1E3F), the real character is read.
QString fromGb18030(QByteArrayView bytes);

} // namespace vx
