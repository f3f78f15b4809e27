#pragma once
// Creating a new local database from the schema and base data built into the program.
#include <QString>

namespace vx {

// Creates the database file at path with the schema and the base data. Refuses
// (false) when a file is already there: an existing database is never overwritten.
bool createLocalDatabase(const QString& path, QString* error = nullptr, bool withBaseData = true);

// The ADO-form connection string of a local database file.
QString localConnectionString(const QString& path, const QString& password);

// Whether another program holds the local database so that it cannot be written: its
// write lock cannot be taken (and given back at once) within waitSeconds. A file that
// cannot be opened for another reason is not held: the work that follows reports it.
// Windows that would otherwise wait out the busy time-out of each statement, with no
// word to the user, ask this first.
bool localDatabaseHeld(const QString& connectionString, int waitSeconds);

// How long the start-up and the windows wait to learn whether the file is held: for
// the write lock, and as long again to open the file. Enough for another program's
// ordinary write to end; short enough that the user is not left without a word.
inline constexpr int kLocalHeldWaitSeconds = 2;

// The start-up's refusal when another program holds the file (path: the file).
QString localDatabaseInUseText(const QString& path);
// The window's refusal: "本地数据库正被其他程序占用，暂时无法<work>！" and what to do,
// titled "数据库忙：" (work such as "导入或导出试题").
void reportLocalDatabaseHeld(const QString& work);

} // namespace vx
