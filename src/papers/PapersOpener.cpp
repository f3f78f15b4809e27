#include "papers/PapersOpener.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openPaperEditor() { showAreaPlaceholder(QStringLiteral("编辑试卷")); }
void openCompaction() { showAreaPlaceholder(QStringLiteral("优化数据")); }
void openFormatTool() { showAreaPlaceholder(QStringLiteral("标题格式")); }
void openDbConsole() { showAreaPlaceholder(QStringLiteral("数据库控制台")); }

} // namespace vx
