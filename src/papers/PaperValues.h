#pragma once
// How the paper editor reads numbers out of typed text: the leading decimal number
// (full-width digits folded, blanks and separators dropped), rounded half to even, and
// the limits of the columns it is stored in. The Go box uses the same reading.
#include <QString>
#include <optional>

namespace vx::papers {

// The number at the start of the text; 0 when the text does not start with one.
double leadingNumber(const QString& text);
// The leading number rounded half to even (12.5 -> 12, 13.5 -> 14); no value when it
// does not fit a signed 32-bit integer.
std::optional<qint32> wholeNumber(const QString& text);
// As wholeNumber, within 0 to 255.
std::optional<quint8> byteNumber(const QString& text);
// The position Go jumps to: the typed number (1 when the box is blank), clamped to
// 1 .. count. A count below 1 gives 1.
int goPosition(const QString& typed, int count);

} // namespace vx::papers
