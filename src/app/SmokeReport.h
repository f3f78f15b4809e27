#pragma once
// Test hook of the real-window smoke suite (scripts/smoke/): when the environment
// variable VX_SMOKE_REPORT names a file, every top-level window is described in it
// after its first paint, one JSON line per showing: class, object name, X window id,
// Qt's frame and inner geometry, the visible labels (text, size, size hint, whether
// the text fits) and the buttons' centres on the screen (where the suite clicks).
// Without the variable nothing is installed.
namespace vx {

void installSmokeReportIfAsked();

} // namespace vx
