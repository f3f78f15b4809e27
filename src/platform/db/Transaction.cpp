#include "platform/db/Transaction.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbLog.h"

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
    m_active = m_db->transaction();
    if (!m_active) {
        m_error = m_db->lastError();
        logStatementError(QStringLiteral("BEGIN"), m_error);
    }
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (m_db->commit()) {
        m_active = false;
        return true;
    }
    m_error = m_db->lastError();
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
