// The developer console's statements on the server, through the server's checked function.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlValues.h"

#include <QSqlQuery>

namespace vx {

RemoteStatementResult ZhiXingYcSql(const QString& statement, const std::optional<QString>& value, int timeoutSeconds)
{
    const AppState& s = app();
    RemoteStatementResult r;
    db::DbConnection conn(s.CnnSql, timeoutSeconds);
    QSqlQuery q;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("SELECT * FROM MekSql_ZhiXing(?, ?, ?, ?)"),
                      {s.MyUserInfo.用户号, s.RemotePassword, statement,
                       value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>())})
        || !q.next()) {
        r.error = conn.lastError();
        return r;
    }
    const qint64 result = db::intOr(db::field(q, QStringLiteral("结果")), -1);
    if (result >= 0) {
        r.outcome = RemoteStatementResult::Outcome::Done;
        r.rows = static_cast<int>(result);
    } else if (result == -2) {
        r.outcome = RemoteStatementResult::Outcome::Refused;
    } else {
        r.error = db::field(q, QStringLiteral("信息")).toString();
    }
    return r;
}

RemoteReadResult DuQuYcSql(const QString& query, int timeoutSeconds)
{
    const AppState& s = app();
    RemoteReadResult r;
    db::DbConnection conn(s.CnnSql, timeoutSeconds);
    QSqlQuery q;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("SELECT * FROM MekSql_DuQu(?, ?, ?)"), {s.MyUserInfo.用户号, s.RemotePassword, query})
        || !q.next()) {
        r.error = conn.lastError();
        return r;
    }
    const qint64 result = db::intOr(db::field(q, QStringLiteral("结果")), -1);
    if (result >= 0) {
        r.outcome = RemoteStatementResult::Outcome::Done;
        r.rows = static_cast<int>(result);
        r.value = db::field(q, QStringLiteral("值"));
    } else if (result == -2) {
        r.outcome = RemoteStatementResult::Outcome::Refused;
    } else {
        r.error = db::field(q, QStringLiteral("信息")).toString();
    }
    return r;
}

} // namespace vx
