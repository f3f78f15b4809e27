#include "remote/RemoteOpener.h"

#include "core/AreaPlaceholder.h"
#include "remote/FrmCnnLocal.h"
#include "remote/FrmXiaZaiSJ.h"
#include "remote/FrmYcZhuCe.h"

namespace vx {

void openRemoteLogin()
{
    FrmYcZhuCe window;
    window.exec();
}

void openRemoteProfile() { showAreaPlaceholder(QStringLiteral("远程编辑")); }
void openPaperUpload() { showAreaPlaceholder(QStringLiteral("上传试卷")); }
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

void openSync() { showAreaPlaceholder(QStringLiteral("服务器版本与同步")); }

} // namespace vx
