/*
 * Splits RTF source into tokens: braces, control words with their number, symbols, hex bytes and
 * plain text. next chooses the kind from one character and hands anything after a backslash to
 * readBackslash. Both move m_pos past what they return, so a caller's loop advances until the
 * input is used up.
 */
#include "platform/rtf/RtfTokenizer.h"

#include <climits>

namespace vx::rtf {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Control words are at most 32 letters; longer runs are read but cut.
constexpr qsizetype kMaxWordLength = 32;

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken t;
    while (m_pos < m_in.size()) {
        const QChar c = m_in.at(m_pos);
        if (c == QLatin1Char('{')) {
            ++m_pos;
            t.kind = RtfToken::GroupOpen;
            return t;
        }
        if (c == QLatin1Char('}')) {
            ++m_pos;
            t.kind = RtfToken::GroupClose;
            return t;
        }
        if (c == QLatin1Char('\\'))
            return readBackslash();
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++m_pos; // line ends in RTF source carry no meaning
            continue;
        }
        // c is none of the characters that end a run, so at least one is taken. A line end cuts
        // the text into two tokens.
        const qsizetype start = m_pos;
        while (m_pos < m_in.size()) {
            const QChar d = m_in.at(m_pos);
            if (d == QLatin1Char('{') || d == QLatin1Char('}') || d == QLatin1Char('\\') || d == QLatin1Char('\r')
                || d == QLatin1Char('\n'))
                break;
            ++m_pos;
        }
        t.kind = RtfToken::Text;
        t.text = m_in.mid(start, m_pos - start);
        return t;
    }
    return t;
}

RtfToken RtfTokenizer::readBackslash()
{
    RtfToken t;
    ++m_pos; // the backslash
    if (m_pos >= m_in.size())
        return t; // a lone backslash at the end: nothing more
    const QChar c = m_in.at(m_pos);
    if (isAsciiLetter(c)) {
        const qsizetype start = m_pos;
        // All the letters are consumed even when the word is cut, so the excess does not show up
        // as text.
        while (m_pos < m_in.size() && isAsciiLetter(m_in.at(m_pos)))
            ++m_pos;
        t.kind = RtfToken::Word;
        t.word = m_in.mid(start, qMin(m_pos - start, kMaxWordLength));
        bool negative = false;
        // A minus counts only before a digit: \b-x gives the word b and the text -x.
        if (m_pos + 1 < m_in.size() && m_in.at(m_pos) == QLatin1Char('-') && isDigit(m_in.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        while (m_pos < m_in.size() && isDigit(m_in.at(m_pos))) {
            t.hasParam = true;
            // Adding stops once the value exceeds INT_MAX, while the digits are still consumed.
            // The largest value reached is 21474836479, which fits qint64; 99999999999 stops at
            // 9999999999 and is clamped to 2147483647.
            if (value <= INT_MAX)
                value = value * 10 + (m_in.at(m_pos).unicode() - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        t.param = int(qBound<qint64>(qint64(INT_MIN), value, qint64(INT_MAX)));
        // Only one blank is taken; a second one is text.
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char(' '))
            ++m_pos; // the delimiting blank belongs to the word
        return t;
    }
    ++m_pos;
    if (c == QLatin1Char('\'')) {
        const int hi = m_pos < m_in.size() ? hexValue(m_in.at(m_pos)) : -1;
        const int lo = m_pos + 1 < m_in.size() ? hexValue(m_in.at(m_pos + 1)) : -1;
        if (hi < 0 || lo < 0) {
            // A broken escape: drop it and go on with what follows.
            t.kind = RtfToken::Symbol;
            t.symbol = QLatin1Char('\'');
            return t;
        }
        m_pos += 2;
        t.kind = RtfToken::HexByte;
        // For c4 this is 12 * 16 + 4 = 196.
        t.byte = uchar(hi * 16 + lo);
        return t;
    }
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        // A backslash before a line end is a paragraph mark.
        if (c == QLatin1Char('\r') && m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
        t.kind = RtfToken::Word;
        t.word = u"par";
        return t;
    }
    t.kind = RtfToken::Symbol;
    t.symbol = c;
    return t;
}

void RtfTokenizer::skip(qint64 n)
{
    // Stops at the end of the input however large n is. Right after a \bin word m_pos already
    // stands on the first data character, as the delimiting blank is gone.
    if (n > 0)
        m_pos += qsizetype(qMin<qint64>(n, m_in.size() - m_pos));
}

} // namespace vx::rtf
