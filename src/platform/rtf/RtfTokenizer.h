#pragma once
// Splits RTF into groups, control words, control symbols, \'hh bytes and text runs.
// Every call consumes at least one character, so reading is linear in the input.
#include <QString>

namespace vx::rtf {

struct RtfToken {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, HexByte, Text };
    Kind kind = End;
    QStringView word;        // Word: its letters
    bool hasParam = false;   // Word: a number followed
    int param = 0;           // Word: the number, clamped to the int range
    QChar symbol;            // Symbol: the character after the backslash
    uchar byte = 0;          // HexByte
    QStringView text;        // Text: a run without CR, LF or special characters
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(QStringView input) : m_in(input) {}
    RtfToken next();
    // Drops n characters of binary data (\binN); fewer when the input ends first.
    void skip(qint64 n);

private:
    RtfToken readBackslash();
    QStringView m_in;
    qsizetype m_pos = 0;
};

} // namespace vx::rtf
