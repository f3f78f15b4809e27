// The developer console's statements and reads on the server, through the server's
// checked functions.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "core/ServerCall.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlValues.h"

#include <QSqlQuery>

namespace vx {
namespace {

// Calls one of the console's functions with the session of this run's remote login
// before values, and reads its 结果: 0 and up done (the query then
// stands on the result row), kServerRefusal refused, anything else failed with 信息.
// It reads the row itself rather than through callServer: a failure must carry the
// connection's error text or the server's 信息.
bool callConsoleFunction(db::DbConnection& conn, QSqlQuery& q, const QString& call, const QVariantList& values,
                         RemoteStatementResult& r)
{
    if (!conn.open() || !conn.exec(q, call, QVariantList{remoteSession()} + values) || !q.next()) {
        // The server's own words, never the call's text: it carries the session.
        r.error = conn.shownError();
        return false;
    }
    const qint64 result = db::intOr(db::field(q, QStringLiteral("结果")), -1);
    if (result >= 0) {
        r.outcome = RemoteStatementResult::Outcome::Done;
        r.rows = static_cast<int>(result);
        return true;
    }
    if (result == kServerRefusal)
        r.outcome = RemoteStatementResult::Outcome::Refused;
    else
        r.error = db::field(q, QStringLiteral("信息")).toString();
    return false;
}

} // namespace

RemoteStatementResult ZhiXingYcSql(const QString& statement, const std::optional<QString>& value, int timeoutSeconds)
{
    RemoteStatementResult r;
    db::DbConnection conn(app().CnnSql, timeoutSeconds);
    QSqlQuery q;
    callConsoleFunction(conn, q, QStringLiteral("SELECT * FROM MekSql_ZhiXing(?, ?, ?)"),
                        {statement, value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>())}, r);
    return r;
}

RemoteReadResult DuQuYcSql(const QString& query, int timeoutSeconds)
{
    RemoteReadResult r;
    db::DbConnection conn(app().CnnSql, timeoutSeconds);
    QSqlQuery q;
    if (callConsoleFunction(conn, q, QStringLiteral("SELECT * FROM MekSql_DuQu(?, ?)"), {query}, r))
        r.value = db::field(q, QStringLiteral("值"));
    return r;
}

} // namespace vx
