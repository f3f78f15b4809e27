#include "platform/db/Transaction.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbLog.h"

#include <QSqlError>

namespace vx::db {

Transaction::Transaction(DbConnection& conn)
    : m_db(&conn.database())
{
    if (conn.isOpen())
        begin();
}

Transaction::Transaction(QSqlDatabase& db)
    : m_db(&db)
{
    if (db.isOpen())
        begin();
}

void Transaction::begin()
{
    m_active = m_db->transaction();
    if (!m_active)
        logStatementError(QStringLiteral("BEGIN"), m_db->lastError());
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
    logStatementError(QStringLiteral("COMMIT"), m_db->lastError());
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
