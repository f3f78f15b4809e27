#include "editor/EditorOpener.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openQuestionEditor()
{
    showAreaPlaceholder(QStringLiteral("编辑试题"));
}

} // namespace vx
