#pragma once
// What of a refused statement goes to the log (category vx.db): the statement's text,
// which holds '?' placeholders, and the engine's message cut to its first line with
// every quoted part masked. Bound values never reach the text, and the engines quote
// the values they echo (PostgreSQL: invalid input syntax for type integer: "…", its
// DETAIL lines name key values), so a password passed as a value is never written.
// Connection strings are never logged either.
#include <QString>

class QSqlError;

namespace vx::db {

// The engine's message as it may be logged: first line, quoted parts masked, and the
// engine's error code when it gives one.
QString loggableError(const QSqlError& error);
// The engine's message as its user may read it: the first line only, since PostgreSQL
// may add the statement's text, with the bound values Qt writes into it, on the lines
// after; the driver's text when the engine gave none. The first line still quotes a
// value a conversion refused: shown only where no bound value is a secret to convert.
QString shownError(const QSqlError& error);
// One warning line under vx.db for a statement the driver refused.
void logStatementError(const QString& statement, const QSqlError& error);

} // namespace vx::db
