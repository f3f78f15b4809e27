/*
 * Opens each window as a local object with the active window as parent; exec blocks until it
 * closes, and the object is then destroyed.
 */
#include "papers/PapersOpener.h"

#include "papers/FrmGeShi.h"
#include "papers/FrmMekSQL.h"
#include "papers/FrmShiJuanEdit.h"
#include "papers/FrmSuoJian.h"

#include <QApplication>

namespace vx {

void openPaperEditor()
{
    FrmShiJuanEdit window(QApplication::activeWindow());
    // load runs before the window is shown; when it returns false, the editor does not appear.
    if (window.load())
        window.exec();
}

void openCompaction()
{
    FrmSuoJian window(QApplication::activeWindow());
    window.exec();
}

void openFormatTool()
{
    FrmGeShi window(QApplication::activeWindow());
    window.exec();
}

void openDbConsole()
{
    FrmMekSQL window(QApplication::activeWindow());
    window.exec();
}

} // namespace vx
