// Placeholder bodies until the normalisers land.
#include "core/MekJiaMiStr.h"
#include "AppSettings.h"
namespace vx {
QString JiaJieMiStr(const QString& text, int) { return text; }
int scramblerKey() { return settings::kScramblerKey; }
} // namespace vx
