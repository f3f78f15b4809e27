// Placeholder bodies until the settings-row operations land.
#include "core/MekBanBen.h"
namespace vx {
int ZengJiaBenJiJiShu() { return -1; }
bool ChuShiHuaBanBenBiao() { return false; }
bool DuQuBanBenBiao() { return true; }
bool XieRuGeShiChuan(const QString&) { return false; }
bool XieRuYuanBanShuoMing(const QString&) { return false; }
bool XieRuRuanJianXianShi(const QString&) { return false; }
} // namespace vx
