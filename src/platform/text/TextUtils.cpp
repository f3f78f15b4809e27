/*
 * Cleans typed text and reads numbers from it, keeping no state between calls. GuoLvStr,
 * BanJiaoShuZi and BanJiaoZiMu return an empty string for text that sortsBeforeBlank accepts,
 * where QuShuZhi returns "0". QuShuZhi lower-cases and trims its text, scans for the end of the
 * leading number, parses that part in the C locale and hands the double to plainDecimal for
 * printing.
 */
#include "platform/text/TextUtils.h"

#include "platform/text/Blanks.h"

#include <QLocale>
#include <cmath>

namespace vx {
namespace {

// "Empty" for these functions: sorts before a single blank, that is empty or
// starting with a control character.
bool sortsBeforeBlank(const QString& s) { return s.isEmpty() || s.front().unicode() < 0x20; }

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A finite value as plain decimal text rounded to 15 significant digits: never an
// exponent, no trailing zeros after the point ("1e-05" is "0.00001", "1e+15" is
// "1000000000000000"). Typed values are read back as numbers, and the boxes show them.
QString plainDecimal(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also no "-0"
    // "-d.dddddddddddddde+XX": the 15 significant digits and the power of ten.
    const QString sci = QString::number(value, 'e', 14);
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    const bool negative = sci.startsWith(QLatin1Char('-'));
    // For 12.5, sci is "1.25000000000000e+01": digits ends up as "125", and the exponent 1 is the
    // power of ten of its first digit.
    QString digits = sci.left(ePos).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    // The point falls after exponent + 1 digits. 0.00001 (exponent -5) gets four zeros between the
    // point and its "1", 1e15 gets fifteen zeros after it, and 12.5 is split after two digits.
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace


QString StripAllSpace(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\u3000' || u == u' ')
            continue;
        out.append(c);
    }
    return out;
}


QString GuoLvStr(const QString& text)
{
    if (sortsBeforeBlank(text))
        return {};
    QString s = text;
    s.remove(QChar(0x3000));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\''));
    // Tested again because the removals can leave nothing, or bring a control character to the
    // front.
    if (sortsBeforeBlank(s))
        return {};
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : std::as_const(s)) {
        const char16_t u = c.unicode();
        // Both halves of a surrogate pair lie above 0x100, so characters outside the BMP stay
        // whole.
        if (isAsciiAlnum(u) || u > 0x100)
            kept += c;
    }
    return kept;
}

QString BanJiaoShuZi(const QString& text)
{
    if (sortsBeforeBlank(text))
        return {};
    // "１，２３４．５" becomes "1234.5": the full-width comma goes, the full-width point becomes "." and
    // the digits become ASCII.
    QString s = text;
    s.remove(QChar(0x3000));
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0xFF0C));
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\''));
    s.replace(QChar(0x2015), QLatin1Char('-'));
    s.replace(QChar(0xFF0B), QLatin1Char('+'));
    s.replace(QChar(0x00B7), QLatin1Char('.'));
    s.replace(QChar(0xFF0E), QLatin1Char('.'));
    for (char16_t d = 0; d < 10; ++d)
        s.replace(QChar(char16_t(0xFF10 + d)), QChar(char16_t(u'0' + d)));
    return s;
}

QString BanJiaoZiMu(const QString& text)
{
    if (sortsBeforeBlank(text))
        return {};
    QString s = text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF21 && u <= 0xFF3A)
            c = QChar(char16_t(u'A' + (u - 0xFF21)));
        else if (u >= 0xFF41 && u <= 0xFF5A)
            c = QChar(char16_t(u'a' + (u - 0xFF41)));
    }
    return s;
}

QString QuShuZhi(const QString& text)
{
    QString s = trimBlanks(text.toLower());
    if (sortsBeforeBlank(s))
        return QStringLiteral("0");

    bool sawDigit = false;
    qsizetype end = 0;
    for (; end < s.size(); ++end) {
        const char16_t u = s.at(end).unicode();
        if (u >= u'0' && u <= u'9')
            sawDigit = true;
        else if (u != u'.' && u != u'+' && u != u'-' && u != u'e')
            break;
    }
    if (end < s.size()) {
        if (!sawDigit)
            return QStringLiteral("0");
        s.truncate(end);
    }

    bool ok = false;
    const double value = QLocale::c().toDouble(s, &ok);
    // Catches a malformed run and a value too large for a double, such as "1e999".
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    return plainDecimal(value);
}

} // namespace vx
