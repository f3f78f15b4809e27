#pragma once
// One idle connection on the local database file, held for the whole run. Every
// operation opens and closes its own connection; when such a close is the file's last,
// SQLite checkpoints the WAL into the file and waits for the disk twice, which made a
// single counter write cost about 30 ms. With this connection open no operation closes
// the file last: commits stay in the WAL (synchronous=NORMAL: a killed program loses
// nothing), and the checkpoint runs when the WAL grows large and at exit.
//
// Code that copies or replaces the database file must call releaseLocalFile() first,
// so that the file holds every commit, and keepLocalFileOpen() again afterwards.
#include <QString>

namespace vx {
namespace db {
class DbConnection;
}

// Opens the idle connection on connectionString (closing an earlier one). A file that
// cannot be opened is not kept; nothing else changes. Released at the latest when the
// application object goes.
void keepLocalFileOpen(const QString& connectionString);
// Closes it; the last close of the file checkpoints the WAL into it.
void releaseLocalFile();
// Whether a connection is held (for tests).
bool localFileKept();
// The held connection, or null: a sequence of operations may borrow it through a
// db::ConnectionLoan instead of opening the file for each (the start-up does).
db::DbConnection* keptLocalConnection();

} // namespace vx
