#include "remote/RemoteOpener.h"

#include "core/AreaPlaceholder.h"
#include "remote/FrmCnnLocal.h"
#include "remote/FrmShiJuanUp.h"
#include "remote/FrmYcZhuCe.h"

namespace vx {

void openRemoteLogin()
{
    FrmYcZhuCe window;
    window.exec();
}

void openRemoteProfile() { showAreaPlaceholder(QStringLiteral("远程编辑")); }
void openPaperUpload()
{
    FrmShiJuanUp window;
    window.exec();
}
void openPaperDownload() { showAreaPlaceholder(QStringLiteral("下载试卷")); }

void openServerAddress()
{
    FrmCnnLocal window;
    window.exec();
}

void openSync() { showAreaPlaceholder(QStringLiteral("服务器版本与同步")); }

} // namespace vx
