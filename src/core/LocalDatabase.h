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

} // namespace vx
