// Placeholder bodies until the remote link lands.
#include "core/MekSqlKu.h"
namespace vx {
bool ReadUx4SqlVersion(const QString&) { return false; }
bool CeShiYcSql(const QString&) { return false; }
bool LianJieYcSql() { return false; }
bool DuChuYcTuPian(const QString&, const QString&, int) { return false; }
} // namespace vx
