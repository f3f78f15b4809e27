#pragma once
// The symmetric scrambler of the stored remote settings.
#include <QString>

namespace vx {

// Symmetric: applied twice with the same key gives the text back. Total.
QString JiaJieMiStr(const QString& text, int key);
// The form kept in the settings row: scrambled, with the two quote characters
// written as the scrambler's markers so the stored text holds no quote.
// JiaJieMiStr of the result gives plain back.
QString scrambleForStorage(const QString& plain, int key);
// The build's scrambler key.
int scramblerKey();

} // namespace vx
