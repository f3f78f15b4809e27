#pragma once
// The private server's superuser for the exam benches: their set-up and clean-up, and the
// sessions they use made as the logins hand them out (VX_PG_DIR and VX_PG_PORT as for the
// tests).
#include <QString>
#include <QVariant>

namespace vx::bench {

// Runs sql as the cluster's superuser over its socket; first, when given, takes the first
// value of the first row (Null when none). False when the server does not answer or the
// statement fails.
bool admin(const QString& sql, const QVariantList& values = {}, QVariant* first = nullptr);
// Runs a statement that cannot be prepared (ANALYZE) as the superuser, unbound.
bool adminRun(const QString& sql);
// Removes an exam bench's data: the category's sessions, exam rows, examinees and the
// category itself, and the paper's questions.
void removeExamData(const QString& category, const QString& paper);
// The token the statement (a vx_session_new_* call) answers; empty on failure.
QString newSession(const QString& sql, const QVariantList& values = {});

} // namespace vx::bench
