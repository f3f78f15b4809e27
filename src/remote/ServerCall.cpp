#include "remote/ServerCall.h"

#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

QVariantList serverCaller() { return {remoteSession()}; }

std::optional<qint64> serverResult(const QString& statement, const QVariantList& values, int timeoutSeconds)
{
    const auto row = db::withConnection(
        app().CnnSql, std::optional<QSqlRecord>(),
        [&](db::DbConnection& conn) { return db::firstRow(conn, statement, values); }, timeoutSeconds);
    if (!row)
        return std::nullopt;
    const QVariant v = db::field(*row, QStringLiteral("结果"));
    if (v.isNull())
        return std::nullopt;
    return db::intOr(v, -1);
}

} // namespace vx
