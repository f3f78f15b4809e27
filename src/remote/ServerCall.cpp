/*
 * Supplies the session value that leads each server call's arguments, and reduces a one-row answer
 * to the number in its 结果 column. The overload without a connection borrows one on CnnSql and runs
 * the same code.
 */
#include "remote/ServerCall.h"

#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

QVariantList serverCaller() { return {remoteSession()}; }

std::optional<qint64> serverResult(db::DbConnection& conn, const QString& statement, const QVariantList& values)
{
    const auto row = db::firstRow(conn, statement, values);
    if (!row)
        return std::nullopt;
    const QVariant v = db::field(*row, QStringLiteral("结果"));
    // Checked before the conversion, so that a Null stays no value and does not become the
    // fallback -1.
    if (v.isNull())
        return std::nullopt;
    return db::intOr(v, -1);
}

std::optional<qint64> serverResult(const QString& statement, const QVariantList& values, int timeoutSeconds)
{
    return db::withConnection(
        app().CnnSql, std::optional<qint64>(),
        [&](db::DbConnection& conn) { return serverResult(conn, statement, values); }, timeoutSeconds);
}

} // namespace vx
