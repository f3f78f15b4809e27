#pragma once
// Why a write to the local database file failed, told to the user in a few Chinese words.
// SQLite reports a file it cannot write, a full disk or a lock held by another program
// through its result codes (QSqlError::nativeErrorCode); the file work around it (the
// compaction's rename and flush) through errno. Both map onto the same causes, so that
// every window names a cause the same way instead of showing the engine's English text
// or guessing one.
#include <QString>

class QSqlError;

namespace vx::db {

enum class LocalFileFault {
    None,      // no failure
    ReadOnly,  // the file (or its folder) may not be written
    DiskFull,  // no room left on the disk
    InUse,     // another program holds the file's lock
    Damaged,   // not a database, or a damaged one
    CannotOpen,
    DiskError, // the disk failed to read or write
    Other,     // the statement or its values: not the file's fault
};

// The cause of a refused statement on the local file (Other when the code names none).
LocalFileFault localFileFaultOf(const QSqlError& error);
// The cause of a statement that failed: as localFileFaultOf, Other where no error was
// recorded (a failure with no engine error is still a failure).
LocalFileFault failureCauseOf(const QSqlError& error);
// The cause of a failed file operation, from its errno.
LocalFileFault localFileFaultOfErrno(int error);
// A fault of the file or its disk rather than of one statement: every later write of
// the same run meets it too, so it is said once and the work stops.
bool isFileFault(LocalFileFault fault);
// The cause in one short sentence, e.g. "数据库文件为只读，无法写入。"; empty for None.
QString localFileFaultText(LocalFileFault fault);
// A window's message with the cause after a blank line when the file is at fault
// (isFileFault); the message alone otherwise.
QString withFileFaultCause(const QString& message, LocalFileFault fault);

// Whether this process may write the file, asked of the file system itself (it is
// opened for writing and closed, unchanged): None, or the cause that refuses it. A
// read-only file still opens for reading, and SQLite would only fail at the first write.
LocalFileFault fileWriteFault(const QString& path);
// Whether a new file can be made in the folder (a probe file is made and removed).
LocalFileFault folderWriteFault(const QString& folder);

} // namespace vx::db
