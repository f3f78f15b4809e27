#include "papers/PapersOpener.h"

#include "core/AreaPlaceholder.h"
#include "papers/FrmShiJuanEdit.h"

#include <QApplication>

namespace vx {

void openPaperEditor()
{
    FrmShiJuanEdit window(QApplication::activeWindow());
    if (window.load())
        window.exec();
}

void openCompaction() { showAreaPlaceholder(QStringLiteral("优化数据")); }
void openFormatTool() { showAreaPlaceholder(QStringLiteral("标题格式")); }
void openDbConsole() { showAreaPlaceholder(QStringLiteral("数据库控制台")); }

} // namespace vx
