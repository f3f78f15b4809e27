#pragma once
// One operation's own connection: opened on a connection string, used for the
// operation's statements, closed and removed when the object goes out of scope.
// Nothing is kept open between operations.
#include "platform/db/ConnectionString.h"

#include <QSqlDatabase>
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
    QSqlDatabase& database() { return m_db; }
    QString lastError() const { return m_error; }

    // A forward-only query on this connection with the statement prepared and the
    // values bound in placeholder order, executed. False on any failure.
    bool exec(QSqlQuery& query, const QString& statement, const QVariantList& values = {});
    QSqlQuery query(); // a forward-only query on this connection, not yet prepared

    bool transaction();
    bool commit();
    bool rollback();

private:
    ConnectionInfo m_info;
    QString m_name;
    QSqlDatabase m_db;
    int m_timeoutSeconds;
    bool m_open = false;
    QString m_error;
};

// Runs fn(conn) on a fresh own connection; returns fallback when the connection cannot open.
template <typename Fn, typename R>
R withConnection(const QString& connectionString, R fallback, Fn&& fn, int timeoutSeconds = 15)
{
    DbConnection conn(connectionString, timeoutSeconds);
    if (!conn.open())
        return fallback;
    return fn(conn);
}

} // namespace vx::db
