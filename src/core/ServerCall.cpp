/*
 * Runs a server statement and sorts its first row into failed, refused or answered, either on the
 * caller's connection or on one opened for the call.
 */
#include "core/ServerCall.h"

#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

QVariantList serverCaller() { return {remoteSession()}; }

ServerOutcome callServer(db::DbConnection& conn, const QString& statement, const QVariantList& values)
{
    ServerOutcome outcome;
    const auto row = db::firstRow(conn, statement, values);
    // Each early return hands back the untouched outcome, whose default kind is Failed.
    if (!row)
        return outcome;
    const QVariant v = db::field(*row, QStringLiteral("结果"));
    bool isNumber = false;
    const qint64 result = v.toLongLong(&isNumber);
    // The Null test is needed besides the number test: a Null of a numeric type can convert to 0
    // with success, and would pass for a real answer.
    if (v.isNull() || !isNumber)
        return outcome;
    outcome.row = *row;
    outcome.kind = result == kServerRefusal ? ServerOutcome::Kind::Refused : ServerOutcome::Kind::Value;
    outcome.value = result;
    return outcome;
}

ServerOutcome callServer(const QString& statement, const QVariantList& values, int timeoutSeconds)
{
    return db::withConnection(
        app().CnnSql, ServerOutcome(), [&](db::DbConnection& conn) { return callServer(conn, statement, values); },
        timeoutSeconds);
}

} // namespace vx
