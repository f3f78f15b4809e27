/*
 * Each function builds its window on the stack and blocks in exec() until it closes; the window is
 * then destroyed, so nothing held in its members carries over to the next opening.
 */
#include "remote/RemoteOpener.h"

#include "remote/FrmCnnLocal.h"
#include "remote/FrmFar.h"
#include "remote/FrmShiJuanUp.h"
#include "remote/FrmXiaZaiSJ.h"
#include "remote/FrmYcUser1.h"
#include "remote/FrmYcZhuCe.h"

namespace vx {

void openRemoteLogin()
{
    FrmYcZhuCe window;
    window.exec();
}

void openRemoteProfile()
{
    FrmYcUser1 window;
    window.exec();
}

void openPaperUpload()
{
    FrmShiJuanUp window;
    window.exec();
}

void openPaperDownload()
{
    FrmXiaZaiSJ window;
    window.exec();
}

void openServerAddress()
{
    FrmCnnLocal window;
    window.exec();
}

void openSync()
{
    FrmFar window;
    window.exec();
}

} // namespace vx
