#pragma once
// Text helpers of the question import and export that other areas also use.
#include <QString>

namespace vx {

// The text without any tab, line feed, carriage return, full-width blank (U+3000)
// or blank: "is there anything to show?" tests look at what is left.
QString StripAllSpace(const QString& text);

} // namespace vx
