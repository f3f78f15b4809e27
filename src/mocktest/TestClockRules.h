#pragma once
// Where the test screen sits on small screens.
#include "core/QuestionSteps.h"

#include <optional>

namespace vx {

// Where the window's top goes on a screen of this height (pixels): 0 on screens up to
// 768 pixels high (on those up to 720 the window is shorter and fits whole, title bar
// included); none on larger screens, where the window stays centred.
std::optional<int> testScreenTop(int screenHeightPixels);

} // namespace vx
