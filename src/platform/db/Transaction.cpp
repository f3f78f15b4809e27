#include "platform/db/Transaction.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbLog.h"
#include "platform/db/LocalWaitSign.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vx::db {

Transaction::Transaction(DbConnection& conn, Begin how)
    : m_db(&conn.database())
{
    if (conn.isOpen())
        begin(how);
}

Transaction::Transaction(QSqlDatabase& db)
    : m_db(&db)
{
    if (db.isOpen())
        begin();
}

void Transaction::begin(Begin how)
{
    const LocalWaitScope waitScope;
    if (how == Begin::Immediate) {
        // The driver's commit and rollback end it as they end their own begin.
        QSqlQuery q(*m_db);
        m_active = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_active) {
            m_error = q.lastError();
            logStatementError(QStringLiteral("BEGIN IMMEDIATE"), m_error);
        }
        return;
    }
    // As at the commit: SQLite's refusal keeps its code through the statement.
    if (m_db->driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery q(*m_db);
        m_active = q.exec(QStringLiteral("BEGIN"));
        if (!m_active)
            m_error = q.lastError();
    } else {
        m_active = m_db->transaction();
        if (!m_active)
            m_error = m_db->lastError();
    }
    if (!m_active)
        logStatementError(QStringLiteral("BEGIN"), m_error);
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!m_active)
        return false;
    const LocalWaitScope waitScope;
    // SQLite meets a full disk or a lost lock at the commit, when the pages are written;
    // its driver's own commit keeps the text of such a refusal but drops its code, by
    // which the cause is named: the statement keeps it. (The server's driver commits
    // through its own call, which also sees a commit the server turned into a rollback.)
    if (m_db->driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery q(*m_db);
        if (q.exec(QStringLiteral("COMMIT"))) {
            m_active = false;
            return true;
        }
        m_error = q.lastError();
    } else {
        if (m_db->commit()) {
            m_active = false;
            return true;
        }
        m_error = m_db->lastError();
    }
    logStatementError(QStringLiteral("COMMIT"), m_error);
    rollback();
    return false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_db->rollback())
        logStatementError(QStringLiteral("ROLLBACK"), m_db->lastError());
}

} // namespace vx::db
