#pragma once
// One server connection with one transaction open on it, for the exchange steps that must
// be committed together or not at all (a paper's upload, a download's charge and
// questions). Rolled back when it goes out of scope uncommitted; a connection lost on
// the way leaves the server as it was.
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vx {

class ServerTransaction {
public:
    // Opens CnnSql (timeoutSeconds: each statement's limit) and begins.
    explicit ServerTransaction(int timeoutSeconds = 60);
    ServerTransaction(const ServerTransaction&) = delete;
    ServerTransaction& operator=(const ServerTransaction&) = delete;

    // Open and begun, not yet committed or rolled back.
    bool active() const { return m_tx && m_tx->active(); }
    db::DbConnection& connection() { return m_conn; }
    // True when the server stored everything; false (everything undone) otherwise.
    bool commit() { return m_tx && m_tx->commit(); }
    // Undoes everything now (a lost connection has undone it already).
    void rollback()
    {
        if (m_tx)
            m_tx->rollback();
    }

private:
    db::DbConnection m_conn;
    std::optional<db::Transaction> m_tx;
};

} // namespace vx
