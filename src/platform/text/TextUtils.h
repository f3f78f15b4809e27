#pragma once
// Text helpers every area shares: blank stripping, the answer and ID normalisers,
// and the leading-number reading of typed values.
#include <QString>

namespace vx {

// The text without any tab, line feed, carriage return, full-width blank (U+3000)
// or blank: "is there anything to show?" tests look at what is left.
QString StripAllSpace(const QString& text);

// Typed IDs cleaned: blanks and quotes gone, ASCII letters, digits and characters
// above U+0100 kept.
QString GuoLvStr(const QString& text);
// Full-width digits and signs folded to ASCII, separators and blanks removed.
QString BanJiaoShuZi(const QString& text);
// Full-width Latin letters folded to ASCII.
QString BanJiaoZiMu(const QString& text);
// The leading number of a typed value as plain decimal text, 15 significant digits,
// never an exponent ("0" when there is none).
QString QuShuZhi(const QString& text);

} // namespace vx
