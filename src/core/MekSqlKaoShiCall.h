#pragma once
// Inside the exam engine (core/MekSqlKaoShi*) only: the caller values its checked server functions take, the
// one-row 结果 they answer, the read-only transaction the administrators' condition runs
// in, and the one failure message.
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"

#include <QVariantList>
#include <optional>

namespace vx::examcall {

// The account session of this run's remote login (administrators).
QVariantList administrator();
// The examinee session of the exam login (the examinee), which names the category and
// the examinee on the server.
QVariantList examinee();
// The scoring's caller, called by the examinee and by administrators: the examinee
// session while an exam runs (it ends when the exam screen closes), else the account
// session.
QVariantList either();

// The 结果 of a checked function answering one row; no value on a failure, a Null or a
// refusal (below 0).
std::optional<qint64> result(db::DbConnection& conn, const QString& statement, const QVariantList& values);
// The same on an own connection on CnnSql.
std::optional<qint64> result(const QString& statement, const QVariantList& values);

// Makes the transaction read-only (it must be active and have run nothing yet).
bool makeReadOnly(db::DbConnection& conn, const db::Transaction& tx);

// Shows CuoWuXinXi; for the failure paths, which then return their failure value.
void showFailure();

} // namespace vx::examcall
