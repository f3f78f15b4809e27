#include "remote/ServerCall.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

QVariantList serverCaller()
{
    const AppState& s = app();
    return {s.MyUserInfo.用户号, s.RemotePassword};
}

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
