// Placeholder bodies until the lookup lists land.
#include "core/MekLieBiao5ID.h"
namespace vx {
int JiShu_LieBiao(const QString&, const QString&, const QString&) { return 0; }
bool DuRu_LieBiao(const QString&, const QString&, const QString&, LookupList&) { return false; }
void loadAllLookupLists() {}
} // namespace vx
