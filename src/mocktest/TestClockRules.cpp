/*
 * Pins the test window to the top edge by screen height alone: 768 gives 0, 769 gives none.
 */
#include "mocktest/TestClockRules.h"

namespace vx {

std::optional<int> testScreenTop(int screenHeightPixels)
{
    if (screenHeightPixels > 768)
        return std::nullopt;
    return 0;
}

} // namespace vx
