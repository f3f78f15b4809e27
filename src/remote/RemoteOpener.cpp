#include "remote/RemoteOpener.h"

#include "core/AreaPlaceholder.h"
#include "remote/FrmCnnLocal.h"
#include "remote/FrmFar.h"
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

void openPaperUpload() { showAreaPlaceholder(QStringLiteral("上传试卷")); }
void openPaperDownload() { showAreaPlaceholder(QStringLiteral("下载试卷")); }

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
