#pragma once
// What every checked server function of the exchange is called with and answers.
#include <QVariantList>

#include <optional>

namespace vx {

// The caller's two values every checked server function takes first: the current
// user's ID and the password typed at this run's login (kept in memory only).
QVariantList serverCaller();

// Runs statement (a SELECT * FROM function(...) answering one row) on CnnSql with its
// own connection and gives the row's 结果; no value on any failure or a Null result.
std::optional<qint64> serverResult(const QString& statement, const QVariantList& values, int timeoutSeconds = 15);

} // namespace vx
