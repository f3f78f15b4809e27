#pragma once
// What the user sees while a statement on the local file waits for another program's
// lock. SQLite waits inside the statement, up to the busy time-out (15 s), with the
// window unable to draw: without a sign it looks hung. Every local connection gets a
// busy handler of ours that waits as SQLite's own would and raises the installed sign
// the first time it finds the lock taken; the statement's end lowers it. platform/db
// knows no widgets: platform/ui implements the sign (the busy pointer) and the program
// installs it, as it installs the notifier.
class QSqlDatabase;

namespace vx::db {

class LocalWaitSign {
public:
    virtual ~LocalWaitSign() = default;
    // Called on the thread that waits (any thread: a sign shows only where it can).
    virtual void waitBegins() = 0;
    // The statement that waited is over, whether it got the lock or gave up.
    virtual void waitEnds() = 0;
};

// Installs sign (not owned); nullptr for none. Returns the previous one.
LocalWaitSign* setLocalWaitSign(LocalWaitSign* sign);

// For DbConnection: db (an open local connection) waits up to milliseconds for a lock
// another connection holds, with the sign up while it waits. False when the engine's
// call cannot be had: the caller then sets SQLite's own busy time-out.
bool setLocalBusyWait(QSqlDatabase& db, int milliseconds);

// Around the statements of a local connection: a sign the scope's statements raised on
// this thread goes down when the scope ends.
class LocalWaitScope {
public:
    LocalWaitScope() = default;
    ~LocalWaitScope();
    LocalWaitScope(const LocalWaitScope&) = delete;
    LocalWaitScope& operator=(const LocalWaitScope&) = delete;
};

} // namespace vx::db
