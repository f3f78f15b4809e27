/*
 * Runs the server's two-step password check and turns the wait it reports into a value and a
 * readable text. The token from the first statement is the link to the second, so both run in
 * order on one connection.
 */
#include "core/LoginAttempt.h"

#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

std::optional<QSqlRecord> checkPasswordOnServer(const QString& connectionString, const QString& attemptStatement,
                                                const QVariantList& typed, const QString& releaseStatement,
                                                QVariantList releaseValues, qsizetype tokenIndex)
{
    return db::withConnection(connectionString, std::optional<QSqlRecord>(),
                              [&](db::DbConnection& conn) -> std::optional<QSqlRecord> {
                                  const auto token = db::scalar(conn, attemptStatement, typed);
                                  // A failed call, no row and an empty token all end here, before
                                  // the second statement.
                                  if (!token || token->toString().isEmpty())
                                      return std::nullopt;
                                  // Later values move up by one: index 1 in (a, b) gives (a,
                                  // token, b).
                                  releaseValues.insert(tokenIndex, token->toString());
                                  return db::firstRow(conn, releaseStatement, releaseValues);
                              });
}

LoginWait loginWait(const QSqlRecord& row)
{
    LoginWait w;
    // A Null or negative wait becomes 0.
    w.seconds = static_cast<int>(std::max<qint64>(0, db::intOr(db::field(row, QStringLiteral("等待秒")), 0)));
    const QString cause = db::field(row, QStringLiteral("等待因")).toString();
    if (cause == QLatin1String("busy"))
        w.cause = LoginWait::Cause::Busy;
    else if (cause == QLatin1String("address"))
        w.cause = LoginWait::Cause::Address;
    return w;
}

QString loginWaitText(int seconds)
{
    // 61 seconds give 2 minutes, 0 gives 1, and 3541 round up to 60, shown as "1 小时".
    const int minutes = std::max(1, (seconds + 59) / 60);
    if (minutes < 60)
        return QStringLiteral("%1 分钟").arg(minutes);
    if (minutes % 60 == 0)
        return QStringLiteral("%1 小时").arg(minutes / 60);
    return QStringLiteral("%1 小时 %2 分钟").arg(minutes / 60).arg(minutes % 60);
}

} // namespace vx
