#pragma once
// The raise (positive) or lowering (negative) of characters in twips. The exact value
// is kept in a property of the character format; the text is drawn moved by that
// much from the baseline at its own size, not with the super/subscript sizing.
#include <QFont>
#include <QTextCharFormat>

namespace vx::rtf {

inline constexpr int kCharOffsetTwipsProperty = QTextFormat::UserProperty + 0x5201;

int charOffsetTwips(const QTextCharFormat& f);

// Sets the offset and the drawn baseline shift for text drawn in drawnFont (the
// format's family and point size resolved against the document's default).
void setCharOffsetTwips(QTextCharFormat& f, int twips, const QFont& drawnFont);

// Recomputes the drawn shift after the font changed.
void refreshCharOffset(QTextCharFormat& f, const QFont& drawnFont);

} // namespace vx::rtf
