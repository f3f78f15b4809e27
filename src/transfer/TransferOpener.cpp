#include "transfer/TransferOpener.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openImportExport() { showAreaPlaceholder(QStringLiteral("导入导出")); }

} // namespace vx
