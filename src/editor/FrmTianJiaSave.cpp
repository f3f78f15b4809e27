// The question editor's save ("更新(&U)"). Writing a question is not built yet: the
// button says so and the window stays in the state it was in.
#include "editor/FrmTianJia.h"

#include "core/AreaPlaceholder.h"

namespace vx {

bool FrmTianJia::cmdUpdate()
{
    showAreaPlaceholder(QStringLiteral("保存试题"));
    return false;
}

} // namespace vx
