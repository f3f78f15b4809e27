#pragma once
// Windows that would not fit a short screen below its centre go to its top edge each
// time they are activated (a window manager places a new window where it likes, and a
// message box or another window may have taken the focus away and given it back).
#include <functional>
#include <optional>

class QWidget;

namespace vx::ui {

// Where the window's outer top goes, in pixels below the top of its screen; no value
// leaves the window where it is. Asked at every activation.
using ShortScreenTop = std::function<std::optional<int>()>;

// The common rule: the top edge of a short screen (ShortScreen.h).
std::optional<int> topEdgeOfShortScreen(const QWidget* window);

// Moves the window as top says whenever it becomes the active window, and again when
// its frame shows up or changes after that (a window manager may report it late); by
// default as topEdgeOfShortScreen says.
void placeOnShortScreen(QWidget* window, ShortScreenTop top = {});

} // namespace vx::ui
