#pragma once
// What every checked server function of the exchange is called with and answers.
#include <QVariantList>

#include <optional>

namespace vx {

namespace db {
class DbConnection;
}

// The value every checked server function takes first: the session of this run's remote
// login (core/RemoteSession.h), from which the server finds the caller.
QVariantList serverCaller();

// Runs statement (a SELECT * FROM function(...) answering one row) on CnnSql with its
// own connection and gives the row's 结果; no value on any failure or a Null result.
std::optional<qint64> serverResult(const QString& statement, const QVariantList& values, int timeoutSeconds = 15);

// The same on an open server connection, inside whatever transaction it has begun.
std::optional<qint64> serverResult(db::DbConnection& conn, const QString& statement, const QVariantList& values);

} // namespace vx
