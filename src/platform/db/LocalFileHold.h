#pragma once
// Whether another program is known to hold the local database file: a statement on it
// waited out its busy time-out (or the held check found the lock taken). While it is
// known held, connections on the file wait only a short time for its lock, so that
// each later statement does not freeze the window for the whole time-out again after
// the user has been told once; the first write that succeeds, or a lock taken, ends it.
#include <QString>

namespace vx::db {

// How long a connection waits for the lock of a file known to be held.
inline constexpr int kKnownHeldBusyMilliseconds = 300;

// file: the database file's path (made absolute here).
bool localFileKnownHeld(const QString& file);
void setLocalFileKnownHeld(const QString& file, bool held);

} // namespace vx::db
