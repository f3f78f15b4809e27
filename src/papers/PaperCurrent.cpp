#include "papers/PaperCurrent.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "platform/notify/Notifier.h"

namespace vx {

bool makePaperCurrent(const QString& paperId)
{
    UserInfo& user = app().MyUserInfo;
    db::LocalFileFault fault = db::LocalFileFault::None;
    if (!SheZhi_DangQianShiJuan(app().ShuJuKuWenJian, app().ShuJuKuMiMa, user.用户号, paperId, &fault)) {
        msgBox(currentPaperNotStoredText(fault));
        return false;
    }
    user.试卷号 = paperId;
    // Its result plays no part: the choice is stored either way.
    DuRu_DangQianShiJuan(paperId);
    return true;
}

} // namespace vx
