#pragma once
// How the editor reads a number typed or stored as text: the number at the start of
// the text, taken to the nearest whole number with halves to the even one
// ("5.5" -> 6, "2.5" -> 2, "12abc" -> 12, "abc" -> 0).
#include <QString>

namespace vx::editor {

// The number at the start of the text (0 when there is none).
double leadingNumber(const QString& text);
// leadingNumber taken to the nearest whole number, halves to even, kept within the
// 32-bit range.
int nearestWhole(const QString& text);
// A number as the editor writes it into a box: "0.5", "2", "12.5".
QString numberText(double value);

} // namespace vx::editor
