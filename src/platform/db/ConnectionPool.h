#pragma once
// Idle server connections kept for the next operation on the same connection string,
// as the strings ask ("Max Pool Size"). DbConnection takes one when it opens and gives
// it back when it goes, so an operation still behaves as its own open and close: the
// session is reset (DISCARD ALL) before a connection is kept, its time-out is set again
// when it is taken, and a connection that fails either step is closed and dropped.
// Only the application's main thread pools (a Qt SQL connection belongs to the thread
// that made it); a few connections per string are kept, none longer than a minute idle.
#include <QString>

namespace vx::db {

namespace ConnectionPool {

// The name of an idle open connection kept for key (the whole connection string), or
// empty; the name leaves the pool.
QString take(const QString& key);
// Keeps the open connection name for key when this thread pools and there is room
// (at most limit, and never more than a few); false when it was not kept.
bool giveBack(const QString& key, const QString& name, int limit);
// Closes and removes every idle connection (at exit, and for measurements without the pool).
void clear();
// Idle connections kept now.
int idleCount();

} // namespace ConnectionPool

} // namespace vx::db
