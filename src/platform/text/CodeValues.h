#pragma once
// Character code lists for the answer-format tool: for each UTF-16 code unit an
// ideographic blank, the character, "=" and its code as a signed 16-bit number.
#include <QString>

namespace vx {

// GBK codes, two bytes big-endian ("题" is CC E2, so -13086); 63 ("?") for a character
// GBK cannot encode. "" for an empty text.
QString AscValueList(const QString& text);

// UTF-16 code units ("题" is U+9898, so -26472).
QString AscWValueList(const QString& text);

} // namespace vx
