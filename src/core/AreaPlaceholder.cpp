/*
 * Shows the shared not-built-yet notice through msgBox, passing the window's name.
 */
#include "core/AreaPlaceholder.h"

#include "platform/notify/Notifier.h"

namespace vx {

void showAreaPlaceholder(const QString& windowName)
{
    msgBox(kNotBuiltYet, windowName);
}

} // namespace vx
