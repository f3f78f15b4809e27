/*
 * Opens the connection, then begins; after a failed open, active() and commit() return false.
 */
#include "remote/ServerTransaction.h"

#include "core/AppState.h"

namespace vx {

ServerTransaction::ServerTransaction(int timeoutSeconds) : m_conn(app().CnnSql, timeoutSeconds)
{
    if (m_conn.open())
        m_tx.emplace(m_conn);
}

} // namespace vx
