#pragma once
// The one way to call a checked server function that answers one row with a 结果, and
// to read what came back. The call says only what happened; the window (or the exam
// engine) decides what to show for each outcome.
#include <QSqlRecord>
#include <QVariantList>

namespace vx {

namespace db {
class DbConnection;
}

// What every checked server function answers when it refuses the call (a session that
// is not live, a caller without the right, bad input): nothing has changed. Functions
// whose results are fixed by the client's own contract (the logins, the paper upload,
// the profile reads) keep those values instead (server/functions/common.sql).
inline constexpr qint64 kServerRefusal = -1;

// What one call of a checked server function came to.
struct ServerOutcome {
    enum class Kind {
        Failed,  // no answer: no link, a time-out, a statement the server rejected, no row or a Null 结果
        Refused, // the server answered kServerRefusal and changed nothing
        Value,   // the server answered this 结果
    };
    Kind kind = Kind::Failed;
    qint64 value = 0; // the 结果 when kind is Value
    QSqlRecord row;   // the whole answered row when the server answered (Refused or Value)

    bool failed() const { return kind == Kind::Failed; }
    bool refused() const { return kind == Kind::Refused; }
    bool hasValue() const { return kind == Kind::Value; }
};

// The value every checked server function takes first: the session of this run's remote
// login (core/RemoteSession.h), from which the server finds the caller.
QVariantList serverCaller();

// Runs statement (a SELECT on a function answering one row with a 结果 column) on an
// open server connection, inside whatever transaction it has begun.
ServerOutcome callServer(db::DbConnection& conn, const QString& statement, const QVariantList& values);

// The same on an own connection on CnnSql.
ServerOutcome callServer(const QString& statement, const QVariantList& values, int timeoutSeconds = 15);

} // namespace vx
