#pragma once
// Creating a new local database from the schema and base data built into the program.
#include <QString>

namespace vx {

// Creates the database file at path with the schema and the base data. Refuses
// (false) when a file is already there: an existing database is never overwritten.
bool createLocalDatabase(const QString& path, QString* error = nullptr, bool withBaseData = true);

// The ADO-form connection string of a local database file.
QString localConnectionString(const QString& path, const QString& password);

} // namespace vx
