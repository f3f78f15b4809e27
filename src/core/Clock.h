#pragma once
// The program's one clock. Every read of the local date and time goes through now(),
// so a test can stop and move time for everything that depends on it at once (record
// IDs, the remote link state, the main window's motto).
#include <QDateTime>

#include <functional>

namespace vx {

// The local date and time: the replaced source when one is set, else the system clock.
QDateTime now();

// Replaces where now() reads from (tests install a stopped clock); nullptr restores the
// system clock. Returns the previous source (empty for the system clock).
using ClockSource = std::function<QDateTime()>;
ClockSource setClockSource(ClockSource source);

} // namespace vx
