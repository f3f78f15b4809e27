#pragma once
// The reads and writes every data operation is built from. Each runs one statement
// with its values bound in placeholder order, finishes its query before it returns
// and turns every failure into "no value" (the failure is logged under vx.db by
// DbConnection). A read error met while stepping is a failure too, never a shorter
// result. Where a caller must tell "no row" from "failed", it passes `failed`.
//
// Each comes in two forms: on an open connection (several statements, a transaction,
// a time-out of its own) and on a connection string, opened for the one statement
// (a connection that does not open is a failure).
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <utility>

namespace vx::db {

// The first column of the first row (a Null column is a Null QVariant). No value when
// there is no row or on failure; *failed is set to which of the two it was.
std::optional<QVariant> scalar(DbConnection& conn, const QString& statement, const QVariantList& values = {},
                               bool* failed = nullptr);
std::optional<QVariant> scalar(const QString& connectionString, const QString& statement,
                               const QVariantList& values = {}, bool* failed = nullptr);

// The first row, its values by position and by name (db::field). As scalar otherwise.
std::optional<QSqlRecord> firstRow(DbConnection& conn, const QString& statement, const QVariantList& values = {},
                                   bool* failed = nullptr);
std::optional<QSqlRecord> firstRow(const QString& connectionString, const QString& statement,
                                   const QVariantList& values = {}, bool* failed = nullptr);

// Runs a statement that returns no rows; the rows it changed (0 where the engine does
// not say). No value on failure.
std::optional<int> changedRows(DbConnection& conn, const QString& statement, const QVariantList& values = {});
std::optional<int> changedRows(const QString& connectionString, const QString& statement,
                               const QVariantList& values = {});

// Calls fn(query) on each row in order, the query standing on the row. True when every
// row was read; false when the statement fails, when a step fails mid-way (the rows
// seen so far are not the whole result), or when fn returns false, which ends the read.
template <typename Fn>
bool forEachRow(DbConnection& conn, const QString& statement, const QVariantList& values, Fn&& fn)
{
    QSqlQuery q;
    if (!conn.exec(q, statement, values))
        return false;
    while (q.next()) {
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const QSqlQuery&>, bool>) {
            if (!fn(std::as_const(q)))
                return false;
        } else {
            fn(std::as_const(q));
        }
    }
    return conn.rowsEnded(q);
}

} // namespace vx::db
