#include "remote/RemoteOpener.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openRemoteLogin() { showAreaPlaceholder(QStringLiteral("远程登录")); }
void openRemoteProfile() { showAreaPlaceholder(QStringLiteral("远程编辑")); }
void openPaperUpload() { showAreaPlaceholder(QStringLiteral("上传试卷")); }
void openPaperDownload() { showAreaPlaceholder(QStringLiteral("下载试卷")); }
void openServerAddress() { showAreaPlaceholder(QStringLiteral("指定服务器")); }
void openSync() { showAreaPlaceholder(QStringLiteral("服务器版本与同步")); }

} // namespace vx
