#pragma once
// The short-screen rule, the one place it is defined. A screen at most 768 pixels (11520
// twips) high is short: a window that would not fit it below its centre goes to its top
// edge. One at most 720 pixels (10800 twips) high is shorter still: the program's
// tallest windows (a client area of 713 to 735 pixels under a title bar) do not fit even
// at its top edge and are made that much shorter.
#include "platform/ui/Geometry.h"

namespace vx::ui {

inline constexpr int kShortScreenPixels = 768;
inline constexpr int kVeryShortScreenPixels = 720;

constexpr bool isShortScreen(int screenHeightPixels) { return screenHeightPixels <= kShortScreenPixels; }
constexpr bool isShortScreenTwips(int screenHeightTwips)
{
    return screenHeightTwips <= kShortScreenPixels * kTwipsPerPixel;
}
constexpr bool isVeryShortScreen(int screenHeightPixels) { return screenHeightPixels <= kVeryShortScreenPixels; }

} // namespace vx::ui
