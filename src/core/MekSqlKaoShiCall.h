#pragma once
// Inside the exam engine (core/MekSqlKaoShi*) only: the caller values its checked server functions take
// (called through core/ServerCall.h), the read-only transaction the administrators'
// condition runs in, and the one failure message.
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

// Makes the transaction read-only (it must be active and have run nothing yet).
bool makeReadOnly(db::DbConnection& conn, const db::Transaction& tx);

// Shows CuoWuXinXi; for the failure paths, which then return their failure value.
void showFailure();

// The first line of the server's reason in a failed statement's error text; empty when
// the text is no server error (a lost link, a time-out of the connection).
QString serverReason(const QString& errorText);
// For a condition that failed: the server's "条件串有错误：<reason>" when it rejected the
// condition, else CuoWuXinXi (a refused caller, a lost link).
void showConditionFailure(const QString& reason);

} // namespace vx::examcall
