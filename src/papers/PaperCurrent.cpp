#include "papers/PaperCurrent.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "platform/notify/Notifier.h"

namespace vx {

bool makePaperCurrent(const QString& paperId)
{
    UserInfo& user = app().MyUserInfo;
    if (!SheZhi_DangQianShiJuan(app().ShuJuKuWenJian, app().ShuJuKuMiMa, user.用户号, paperId)) {
        msgBox(QStringLiteral("[设置当前试卷]时出错了，请联系程序员！"));
        return false;
    }
    user.试卷号 = paperId;
    // Its result plays no part: the choice is stored either way.
    DuRu_DangQianShiJuan(paperId);
    return true;
}

} // namespace vx
