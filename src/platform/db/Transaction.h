#pragma once
// A transaction that rolls back unless committed: every early return of a failing
// step leaves the database as it was, without a hand-written rollback on each path.
//
//     db::Transaction tx(conn);
//     if (!tx.active() || !step1() || !step2())
//         return false;          // rolled back here
//     return tx.commit();        // a failed commit rolls back too
//
// Queries of the transaction must be finished before it ends (the helpers of
// Queries.h finish theirs before they return).
#include <QSqlDatabase>

namespace vx::db {

class DbConnection;

class Transaction {
public:
    // Begins on the connection; not active when it is not open or the begin fails.
    explicit Transaction(DbConnection& conn);
    explicit Transaction(QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begun and not yet committed or rolled back.
    bool active() const { return m_active; }
    // True when the changes are stored; false when the transaction was not active or
    // the commit failed, and then everything is rolled back.
    bool commit();
    void rollback();

private:
    void begin();

    QSqlDatabase* m_db = nullptr;
    bool m_active = false;
};

} // namespace vx::db
