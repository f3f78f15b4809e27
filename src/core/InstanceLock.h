#pragma once
// The single-instance test of the start-up: a QLockFile in the program folder. A lock
// held by a running copy refuses the start; a lock left by a crash is taken over. A
// crash's lock in a folder that cannot be written cannot be taken over (removing it
// needs the folder): that is told apart from a running copy, so the user hears what
// is wrong instead of "already running".
class QLockFile;
class QString;

namespace vx {

enum class InstanceLock {
    Taken,             // this copy holds the lock
    HeldByRunningCopy, // another copy of the program runs
    StaleInReadOnlyFolder, // a crash's lock that the folder does not let us remove
    NotUsable,         // no lock can be made at all: the start goes on without the test
};

// Tries the lock once, without waiting (its stale time is set to 0: a lock whose
// process is gone is stale at once).
InstanceLock takeInstanceLock(QLockFile& lock, const QString& folder);

} // namespace vx
