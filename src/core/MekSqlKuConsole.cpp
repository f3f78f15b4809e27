// The developer console's statements on the server, through the server's checked function.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlValues.h"

#include <QSqlQuery>

namespace vx {
namespace {
// The developer console gets the longer statement time-out.
constexpr int kConsoleTimeoutSeconds = 20;
} // namespace

RemoteStatementResult ZhiXingYcSql(const QString& statement, const std::optional<QString>& value)
{
    const AppState& s = app();
    RemoteStatementResult r;
    db::DbConnection conn(s.CnnSql, kConsoleTimeoutSeconds);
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

} // namespace vx
