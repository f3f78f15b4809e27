/*
 * Runs one statement per call and returns its value, row or change count as an optional. The
 * connection-string overloads open a connection through onOwnConnection and hand it to the
 * overload that takes an open one, so the statement logic exists once; both row reads share
 * stepToFirst.
 */
#include "platform/db/Queries.h"

namespace vx::db {
namespace {

// Steps to the first row; false when there is none, with *failed telling a failing
// step from an empty result.
bool stepToFirst(DbConnection& conn, QSqlQuery& q, const QString& statement, const QVariantList& values,
                 bool* failed)
{
    bool failure = !conn.exec(q, statement, values);
    const bool found = !failure && q.next();
    // next() returns false both at the end and on an error, so rowsEnded() decides: an empty
    // result leaves failure false, a broken step sets it.
    if (!failure && !found)
        failure = !conn.rowsEnded(q);
    if (failed)
        *failed = failure;
    return found;
}

template <typename R, typename Fn>
R onOwnConnection(const QString& connectionString, bool* failed, Fn&& fn)
{
    // When it does open, stepToFirst overwrites this with the real outcome.
    if (failed)
        *failed = true; // stays so when the connection does not open
    return withConnection(connectionString, R(), std::forward<Fn>(fn));
}

} // namespace

std::optional<QVariant> scalar(DbConnection& conn, const QString& statement, const QVariantList& values, bool* failed)
{
    QSqlQuery q;
    if (!stepToFirst(conn, q, statement, values, failed))
        return std::nullopt;
    // The value is taken while q still stands on the row; q is destroyed on return, before an own
    // connection closes.
    return q.value(0);
}

std::optional<QVariant> scalar(const QString& connectionString, const QString& statement, const QVariantList& values,
                               bool* failed)
{
    return onOwnConnection<std::optional<QVariant>>(
        connectionString, failed, [&](DbConnection& conn) { return scalar(conn, statement, values, failed); });
}

std::optional<QSqlRecord> firstRow(DbConnection& conn, const QString& statement, const QVariantList& values,
                                   bool* failed)
{
    QSqlQuery q;
    if (!stepToFirst(conn, q, statement, values, failed))
        return std::nullopt;
    return q.record();
}

std::optional<QSqlRecord> firstRow(const QString& connectionString, const QString& statement,
                                   const QVariantList& values, bool* failed)
{
    return onOwnConnection<std::optional<QSqlRecord>>(
        connectionString, failed, [&](DbConnection& conn) { return firstRow(conn, statement, values, failed); });
}

std::optional<int> changedRows(DbConnection& conn, const QString& statement, const QVariantList& values)
{
    QSqlQuery q;
    if (!conn.exec(q, statement, values))
        return std::nullopt;
    // The driver reports -1 when it cannot tell, which becomes 0 here, so 0 does not prove that
    // nothing changed.
    return q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
}

std::optional<int> changedRows(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    return onOwnConnection<std::optional<int>>(
        connectionString, nullptr, [&](DbConnection& conn) { return changedRows(conn, statement, values); });
}

} // namespace vx::db
