/*
 * Runs the import and export window as a local object, destroyed once exec() returns.
 */
#include "transfer/TransferOpener.h"

#include "transfer/FrmDaoRuChu.h"

namespace vx {

void openImportExport()
{
    FrmDaoRuChu window;
    window.exec();
}

} // namespace vx
