#pragma once
// One operation's own connection: opened on a connection string, used for the
// operation's statements, closed and removed when the object goes out of scope.
// Nothing is kept open between operations, except that a server string asking for a
// pool ("Max Pool Size") hands its connection, reset, to the next operation on the same
// string (ConnectionPool.h), and that a local one may work on a connection lent for a
// sequence of operations (ConnectionLoan.h). Every statement runs through exec(), which
// logs a refusal under vx.db (statement text only, see DbLog.h); the reads built on it
// are in Queries.h, the transaction guard in Transaction.h.
#include "platform/db/ConnectionString.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace vx::db {

class DbConnection {
public:
    // timeoutSeconds: busy time-out on the local file, statement_timeout on the server.
    explicit DbConnection(const QString& connectionString, int timeoutSeconds = 15);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens the connection. A local file that is missing or empty is a failure:
    // opening never creates a database.
    bool open();
    bool isOpen() const { return m_open; }
    bool isLocal() const { return m_info.isLocal(); }
    const QString& connectionString() const { return m_key; }
    int timeoutSeconds() const { return m_timeoutSeconds; }
    // How long a statement on the local file waits now for another program's lock (the
    // short wait while the file is known held, LocalFileHold.h).
    int busyMilliseconds() const { return m_busyMilliseconds; }
    QSqlDatabase& database() { return m_db; }
    QString lastError() const { return m_error; }
    // The refusal of the last statement (or of the open) as the driver gave it, its
    // engine code included (LocalFileFault.h names the cause from it); invalid when the
    // last statement ran or its failure had no engine error.
    const QSqlError& lastSqlError() const { return m_sqlError; }
    // The last failure as its user may read it: the engine's first line (DbLog's
    // shownError), or this connection's own text when the engine gave none.
    QString shownError() const;
    // The outcome of a statement run on the driver's own handle (BinaryCall.h), kept as
    // exec() keeps one: error invalid when the statement ran.
    void noteOutcome(const QSqlError& error);

    // A forward-only query on this connection with the statement prepared and the
    // values bound in placeholder order, executed. False on any failure.
    bool exec(QSqlQuery& query, const QString& statement, const QVariantList& values = {});
    QSqlQuery query(); // a forward-only query on this connection, not yet prepared
    // To be asked when next() has returned false: false (logged, kept in lastError())
    // when the step failed on an error, true when the rows simply ran out. A loop that
    // skips this takes a read error mid-way for the end of the rows.
    bool rowsEnded(const QSqlQuery& query);

private:
    // Takes an idle connection of the pool for this string (ConnectionPool.h).
    bool openPooled();
    // A local file's busy time-out: the short one while the file is known held
    // (LocalFileHold.h), the connection's own otherwise.
    int wantedBusyMilliseconds() const;
    void applyBusyTimeout();
    // Sets the local wait (LocalWaitSign.h; SQLite's own time-out where ours cannot be had).
    bool setBusyWait(int milliseconds);
    // Notes what a statement on the local file tells of another program's hold.
    void noteHold(const QString& statement, bool succeeded, const QSqlError& error);

    ConnectionInfo m_info;
    QString m_key; // the connection string: the pool's key
    QString m_name;
    QSqlDatabase m_db;
    int m_timeoutSeconds;
    int m_busyMilliseconds = 0; // the busy time-out the local connection has now
    bool m_open = false;
    bool m_borrowed = false; // working on a lent connection (ConnectionLoan.h)
    QString m_error;
    QSqlError m_sqlError;
};

// Whether the last statement on conn was ended because a lock it waited for was not
// granted within its lock_timeout (PostgreSQL's lock_not_available, SQLSTATE 55P03):
// another transaction holds what it needs.
bool waitedOutLock(const DbConnection& conn);

// Whether a connection of this program (on this thread) is open on the local database
// file; code that replaces the file refuses while one is.
bool localFileInUse(const QString& file);

// Runs fn(conn) on a fresh own connection; returns fallback when the connection cannot open.
// The one-statement reads of Queries.h and callers with several statements use it.
template <typename Fn, typename R>
R withConnection(const QString& connectionString, R fallback, Fn&& fn, int timeoutSeconds = 15)
{
    DbConnection conn(connectionString, timeoutSeconds);
    if (!conn.open())
        return fallback;
    return fn(conn);
}

} // namespace vx::db
