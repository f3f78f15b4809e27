#include "mocktest/MockTestOpener.h"

#include "core/AppState.h"
#include "core/AreaPlaceholder.h"

namespace vx {

void openTestSettings()
{
    showAreaPlaceholder(app().ChuanDi_MoShi == QStringLiteral("模拟测试") ? QStringLiteral("模拟测试")
                                                                           : QStringLiteral("设置参数"));
    app().ChuanDi_MoShi.clear();
}

} // namespace vx
