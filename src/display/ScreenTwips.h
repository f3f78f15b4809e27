#pragma once
// The full screen size in twips, as the edit jumps test it before opening the editor.
#include <QSize>

#include <functional>

namespace vx {

// The replaced source when one is set, else the primary screen; a size that cannot
// be read counts as 28800 x 16200.
QSize screenTwips();

// The screen is short (platform/ui/ShortScreen.h): the windows that would not fit it
// below the centre move to its top edge.
bool isShortScreen();

// Replaces where the size comes from (tests); nullptr restores the primary screen.
using ScreenTwipsSource = std::function<QSize()>;
ScreenTwipsSource setScreenTwipsSource(ScreenTwipsSource source);

} // namespace vx
