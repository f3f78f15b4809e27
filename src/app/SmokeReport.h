#pragma once
// Test hook of the real-window smoke suite (scripts/smoke/): when the environment
// variable VX_SMOKE_REPORT names a file, every top-level window is described in it
// after its first paint and after each key or click, one JSON line a time: class,
// object name, X window id, the X window id of the window it belongs to (a dialog's or
// message box's owner), Qt's frame and inner geometry, the visible labels (text, size,
// size hint, whether the text fits, centre), the buttons (text, enabled, centre on the
// screen, where the suite clicks) and the named input controls (line edits, lists,
// text boxes: class, enabled, centre; a line box's shown text and whether it fits; a
// rich box's first 60 characters and whether its text fits or can be scrolled to).
// Without the variable nothing is installed.
namespace vx {

void installSmokeReportIfAsked();

} // namespace vx
