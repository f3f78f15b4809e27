#pragma once
// Timing helpers of the start-up benchmarks: run the event loop until a window has
// been painted for the first time, then report the time since the process began.
#include <QString>

class QWidget;

namespace vx::bench {

// Runs the event loop until w has received its first paint event (or 10 s passed).
// True when it was painted.
bool waitForFirstPaint(QWidget* w);
// Milliseconds since this process started (from the kernel's start time).
double millisecondsSinceProcessStart();
// Prints "<label>: <ms> ms since process start" on standard output.
void reportStartTime(const char* label);

} // namespace vx::bench
