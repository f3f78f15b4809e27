#pragma once
// Runs an SQL script (several statements separated by ';') on one database.
#include <QSqlDatabase>
#include <QStringList>

namespace vx::db {

// Splits at ';' outside quotes and comments; comments are dropped, empty statements skipped.
QStringList splitSqlScript(const QString& script);
// Runs every statement in one transaction; false (and the error in *error) on the first failure.
bool runSqlScript(QSqlDatabase& db, const QString& script, QString* error = nullptr);

} // namespace vx::db
