// The printing module: QtPrintSupport behind one C function. Built beside the program
// and loaded on the first print; see platform/ui/PagePrinting.h.
#include "platform/ui/PagePrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT int vx_printOnDefaultPrinter(const QPixmap& picture)
{
    using vx::ui::PrintOutcome;
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return int(PrintOutcome::NoPrinter);
    QPrinter printer(printerInfo);
    QPainter painter;
    if (!painter.begin(&printer))
        return int(PrintOutcome::Failed);
    const QRect page = painter.viewport();
    painter.drawPixmap(page.topLeft(), picture.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.end();
    return int(PrintOutcome::Printed);
}
