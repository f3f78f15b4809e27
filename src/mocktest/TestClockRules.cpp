#include "mocktest/TestClockRules.h"

#include "platform/ui/Geometry.h"

namespace vx {

std::optional<int> testScreenTop(int screenHeightPixels)
{
    if (screenHeightPixels > 768)
        return std::nullopt;
    return screenHeightPixels > 720 ? 0 : -ui::twipsToPixels(360);
}

} // namespace vx
