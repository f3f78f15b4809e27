// Placeholder bodies until the user table lands.
#include "core/MekUser.h"
namespace vx {
bool DuQuBenDiUser(const QString&) { return false; }
bool XieRuBenDiUser(const QString&) { return false; }
void SheZhiDangQianUser() {}
} // namespace vx
