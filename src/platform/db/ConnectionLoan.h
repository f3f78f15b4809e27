#pragma once
// Lends one open local connection to the operations that run while a loan lives, on
// the loan's thread: a DbConnection opened on the same connection string with the same
// time-out while the lent connection is free works on it instead of opening the file
// again, and hands it back when it goes. An operation opened while the connection is
// out (a nested one) opens its own, as it always does, so two operations never share a
// connection at the same time.
//
// Opening the local file costs more than most statements the start-up runs (the
// driver's set-up, the WAL's shared memory, the schema read afresh): the start-up's
// steps run under a loan of the connection that holds the file open.
//
// A borrower behaves as its own connection: a transaction it left unfinished is rolled
// back when it hands the connection back, as a close would have done. Queries must not
// outlive their DbConnection (they do not outlive an own connection either).
#include <QSqlDatabase>
#include <QString>

namespace vx::db {

class DbConnection;

class ConnectionLoan {
public:
    // Lends lender (open, on the local file) until the loan goes. Lends nothing when
    // lender is null or not an open local connection, or when this thread already has a
    // loan (the outer one goes on lending).
    explicit ConnectionLoan(DbConnection* lender);
    ~ConnectionLoan();
    ConnectionLoan(const ConnectionLoan&) = delete;
    ConnectionLoan& operator=(const ConnectionLoan&) = delete;

    bool lending() const { return m_lending; }

    // For DbConnection: the lent connection when this thread has a loan for
    // (connectionString, timeoutSeconds) and it is free (it is then out), else an invalid one.
    static QSqlDatabase borrow(const QString& connectionString, int timeoutSeconds);
    // For DbConnection: the borrowed connection comes back; an unfinished transaction
    // is rolled back.
    static void giveBack();

private:
    bool m_lending = false;
};

} // namespace vx::db
