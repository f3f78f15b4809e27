// Placeholder bodies until the lookup lists land.
#include "core/MekLieBiao5ID.h"
namespace vx {
int JiShu_LieBiao(const QString&, const QString&, const QString&) { return 0; }
bool DuRu_LieBiao(const QString&, const QString&, const QString&, LookupList&) { return false; }
void loadAllLookupLists() {}
} // namespace vx
namespace vx {
int SuoYin_WeiZhiBianHao(const QString&) { return -1; }
int SuoYin_JieDuanBianHao(const QString&) { return -1; }
int SuoYin_LeiBieBianHao(const QString&) { return -1; }
int SuoYin_XingZhiBianHao(const QString&) { return -1; }
int SuoYin_NanDuBianHao(const QString&) { return -1; }
int SuoYin_WeiZhiMingCheng(const QString&) { return -1; }
int SuoYin_JieDuanMingCheng(const QString&) { return -1; }
int SuoYin_LeiBieMingCheng(const QString&) { return -1; }
int SuoYin_XingZhiMingCheng(const QString&) { return -1; }
int SuoYin_NanDuMingCheng(const QString&) { return -1; }
QString MingCheng_WeiZhi(const QString&) { return {}; }
QString MingCheng_JieDuan(const QString&) { return {}; }
QString MingCheng_LeiBie(const QString&) { return {}; }
QString MingCheng_XingZhi(const QString&) { return {}; }
QString MingCheng_NanDu(const QString&) { return {}; }
} // namespace vx
