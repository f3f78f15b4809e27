/*
 * Turns the typed text of a jump into the position to show and the text to put back.
 */
#include "editor/EditorNavigation.h"

#include "editor/EditorNumbers.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"

#include <algorithm>

namespace vx::editor {

GoStep goStep(const QString& typed, int total)
{
    const QString target = trimBlanks(typed);
    if (!db::sortsAfterBlank(target))
        return {false, 1, QStringLiteral("1")};
    // The upper limit is applied last, so a total of 0 wins over the minimum of 1.
    const int n = std::min(std::max(nearestWhole(target), 1), std::max(total, 0));
    return {true, n, QString::number(n)};
}

} // namespace vx::editor
