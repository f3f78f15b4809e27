#pragma once
// The window a message box belongs to: the one the user is working in when the box is
// raised. Asking the window system which window is active is not enough: right after a
// box closes no window may be active yet, and a box without an owner then opens under
// an always-on-top screen, unseen, while that screen waits for it.
#include <QWidget>

namespace vx::ui {

// The top of the program's modal windows (every window but the main one runs modally),
// else the active window, else a visible always-on-top window, else any visible window;
// nullptr when no window is shown (start-up messages).
QWidget* boxOwner();

} // namespace vx::ui
