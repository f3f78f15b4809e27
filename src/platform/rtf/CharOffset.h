#pragma once
// The raise (positive) or lowering (negative) of characters in twips. The exact value
// is kept in a property of the character format; the text is drawn moved by that
// much from the baseline at its own size, not with the super/subscript sizing.
#include <QTextCharFormat>

namespace vx::rtf {

inline constexpr int kCharOffsetTwipsProperty = QTextFormat::UserProperty + 0x5201;

int charOffsetTwips(const QTextCharFormat& f);

// Sets the offset and the drawn baseline shift for a font of pointSize points.
void setCharOffsetTwips(QTextCharFormat& f, int twips, double pointSize);

// Recomputes the drawn shift after the font size changed.
void refreshCharOffset(QTextCharFormat& f, double pointSize);

} // namespace vx::rtf
