#pragma once
// Timing helpers of the start-up benchmarks: run the event loop until a window has
// been painted for the first time, then report the time since the process began.
#include <QString>

class QWidget;

namespace vx::bench {

// Runs the event loop until w has received its first paint event (or 10 s passed).
// True when it was painted. With reportLabel, reportStartTime(reportLabel) runs as
// soon as the painting is done, before work the window queued behind its paint.
bool waitForFirstPaint(QWidget* w, const char* reportLabel = nullptr);
// Milliseconds since this process started (from the kernel's start time).
double millisecondsSinceProcessStart();
// Prints "<label>: <ms> ms since process start (monotonic <ns> ns, cpu <ms> ms)" on
// standard output: the monotonic clock now and the process's CPU time so far.
void reportStartTime(const char* label);

} // namespace vx::bench
