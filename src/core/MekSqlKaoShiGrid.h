#pragma once
// The administrators' grids and the server: values as the grids show and send them back
// (dates with their time, yes/no as true/false, Null as a null text), the rows of a
// grid read on an own connection on CnnSql, and a grid's pending changes sent to one
// checked batch function.
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vx {

QString gridText(const QVariant& value);

// Every row of the statement, columns values as text; no value on a failure, with the
// driver's text in *error.
std::optional<QList<QStringList>> readGridRows(const QString& statement, const QVariantList& values, int columns,
                                               QString* error);

// SELECT 结果 FROM function(account session, changes as JSON); false when it fails (the
// function then changes nothing), with the server's reason (the first line of its error)
// in *error, or the driver's text when no server answered.
bool sendGridChanges(const QString& function, const QJsonObject& changes, QString* error);

} // namespace vx
