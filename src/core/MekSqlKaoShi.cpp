#include "core/MekSqlKaoShi.h"

#include "core/AppState.h"
#include "platform/db/SqlValues.h"

namespace vx {

void ResetKaoShengInfo()
{
    ExamineeInfo k;
    k.设置日 = db::unsetDate();
    k.考试日 = db::unsetDate();
    k.有效日 = db::unsetDate();
    app().KaoShengInfo = k;
}

} // namespace vx
