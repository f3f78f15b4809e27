#pragma once
// RTF -> QTextDocument. Stored question texts, export files and the help file are read
// here; the reader never fails: it skips what it cannot show and returns the best
// document it can, in time and memory bounded by the input's length.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vx::rtf {

class RtfReader {
public:
    // True when the text starts (after white space) with "{\rtf": anything else is
    // shown as plain text by the callers.
    static bool isRtf(QStringView text);

    // Replaces the document's content. Characters above U+007F in the string are taken
    // as they are; \'hh pairs are decoded by the font's \fcharset or the \ansicpg.
    static void read(QStringView rtf, QTextDocument& doc);

    // A whole RTF file as bytes (the help file): raw 8-bit bytes outside escapes are
    // taken as UTF-8 when they form valid UTF-8, else as GBK.
    static void readBytes(const QByteArray& bytes, QTextDocument& doc);
};

} // namespace vx::rtf
