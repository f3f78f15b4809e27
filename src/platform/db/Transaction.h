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
#include <QSqlError>

namespace vx::db {

class DbConnection;

class Transaction {
public:
    // Deferred takes the write lock at the first write; Immediate at once, so that a
    // file that cannot be written (read-only, held by another program) fails the begin
    // rather than each write of a long run.
    enum class Begin { Deferred, Immediate };

    // Begins on the connection; not active when it is not open or the begin fails.
    explicit Transaction(DbConnection& conn, Begin how = Begin::Deferred);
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
    // The refused begin or commit (LocalFileFault.h names its cause); invalid otherwise.
    const QSqlError& lastError() const { return m_error; }

private:
    void begin(Begin how = Begin::Deferred);

    QSqlDatabase* m_db = nullptr;
    bool m_active = false;
    QSqlError m_error;
};

} // namespace vx::db
