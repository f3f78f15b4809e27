/*
 * Builds the console's SQL text and runs it on one of two routes: a local connection string is
 * opened here, while for any other the remote calls are used and the string itself is not passed
 * on. Both routes end in the same ConsoleResult. Table, field and condition are joined into the
 * text as they come; the written value alone travels as a parameter. A local result starts as
 * Failed and turns Done after the work has succeeded, and Refused can come from the remote route
 * only.
 */
#include "papers/ConsoleOps.h"

#include "core/MekSqlKu.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace vx {
namespace {

// Both routes share these limits. consoleRunStatement uses the write limit for whatever statement
// it is given, a select included.
constexpr int kReadTimeoutSeconds = 20;
constexpr int kWriteTimeoutSeconds = 30;

bool isLocal(const QString& connectionString) { return db::parseConnectionString(connectionString).isLocal(); }

// Stands between table and condition, so the typed condition needs no leading space.
QString blank() { return QStringLiteral(" "); }

ConsoleResult fromRemote(const RemoteStatementResult& r)
{
    ConsoleResult out;
    out.rows = r.rows;
    out.error = r.error;
    out.outcome = r.outcome == RemoteStatementResult::Outcome::Done      ? ConsoleResult::Outcome::Done
        : r.outcome == RemoteStatementResult::Outcome::Refused ? ConsoleResult::Outcome::Refused
                                                               : ConsoleResult::Outcome::Failed;
    return out;
}

// A value the text buffer can hold: text or a number, never Null or bytes.
std::optional<QString> asBufferText(const QVariant& value)
{
    if (value.isNull() || value.typeId() == QMetaType::QByteArray)
        return std::nullopt;
    return value.toString();
}

} // namespace

ConsoleRead consoleReadField(const QString& connectionString, const QString& table, const QString& field,
                             const QString& condition)
{
    // "Select Top 1": the limit goes after the condition, which may end in an order.
    const QString query = QStringLiteral("Select ") + field + QStringLiteral(" As ZiDuan From ") + table + blank()
        + condition + QStringLiteral(" Limit 1");
    ConsoleRead read;
    if (!isLocal(connectionString)) {
        const RemoteReadResult r = DuQuYcSql(query, kReadTimeoutSeconds);
        // Fills the ConsoleResult part of read and leaves value unset, so a refused or failed read
        // carries no value.
        static_cast<ConsoleResult&>(read) = fromRemote(r);
        if (read.outcome == ConsoleResult::Outcome::Done)
            read.value = r.rows == 0 ? std::optional<QString>(QString()) : asBufferText(r.value);
        return read;
    }
    db::DbConnection conn(connectionString, kReadTimeoutSeconds);
    bool failed = !conn.open();
    const std::optional<QVariant> value = failed ? std::nullopt : db::scalar(conn, query, {}, &failed);
    // An empty result of scalar is ambiguous by itself: failed marks an error, and without it
    // there was no row, which reads as "".
    if (failed) {
        read.error = conn.shownError();
        return read;
    }
    read.outcome = ConsoleResult::Outcome::Done;
    read.value = value ? asBufferText(*value) : std::optional<QString>(QString());
    return read;
}

ConsoleResult consoleWriteField(const QString& connectionString, const QString& table, const QString& field,
                                const QString& condition, const QString& buffer)
{
    // An empty buffer writes an empty text, never Null.
    const QString value = buffer.isNull() ? QStringLiteral("") : buffer;
    // Every row the select chooses, its order and limits included, is written: the
    // rows are chosen by their row identity inside the one statement.
    if (!isLocal(connectionString)) {
        // ctid is PostgreSQL's row address. The inner select lets the condition carry an Order By
        // or a Limit: "Where ( 性质 = '5' ) Limit 3" writes three rows. The condition must not end
        // in a semicolon, as a bracket follows it.
        const QString update = QStringLiteral("Update ") + table + QStringLiteral(" Set ") + field
            + QStringLiteral(" = $1 Where ctid In (Select ctid From ") + table + blank() + condition + QLatin1Char(')');
        return fromRemote(ZhiXingYcSql(update, value, kWriteTimeoutSeconds));
    }
    ConsoleResult r;
    db::DbConnection conn(connectionString, kWriteTimeoutSeconds);
    if (!conn.open()) {
        r.error = conn.lastError();
        return r;
    }
    const QString update = QStringLiteral("Update ") + table + QStringLiteral(" Set ") + field
        + QStringLiteral(" = ? Where rowid In (Select rowid From ") + table + blank() + condition + QLatin1Char(')');
    // Declared after conn and so destroyed before it. A failed update skips the commit, and a
    // failed commit is reported as Failed although the update itself ran.
    db::Transaction tx(conn);
    const std::optional<int> rows = db::changedRows(conn, update, {value});
    if (!rows || !tx.commit()) {
        r.error = conn.lastError();
        return r;
    }
    r.outcome = ConsoleResult::Outcome::Done;
    r.rows = *rows;
    return r;
}

ConsoleResult consoleRunStatement(const QString& connectionString, const QString& statement)
{
    if (!isLocal(connectionString))
        return fromRemote(ZhiXingYcSql(statement, std::nullopt, kWriteTimeoutSeconds));
    ConsoleResult r;
    db::DbConnection conn(connectionString, kWriteTimeoutSeconds);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, statement)) {
        r.error = conn.lastError();
        return r;
    }
    r.outcome = ConsoleResult::Outcome::Done;
    // QSqlQuery answers -1 when the number of rows cannot be determined; that is shown as 0.
    r.rows = qMax(0, q.numRowsAffected());
    return r;
}

} // namespace vx
