#include "platform/db/ConnectionLoan.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace vx::db {
namespace {

struct Loan {
    QString key; // the connection string
    int timeoutSeconds = 0;
    QSqlDatabase db;
    bool out = false;
};

// Per thread: a Qt SQL connection belongs to the thread that made it.
thread_local Loan* t_loan = nullptr;

} // namespace

ConnectionLoan::ConnectionLoan(DbConnection* lender)
{
    if (t_loan || !lender || !lender->isOpen() || !lender->isLocal())
        return;
    t_loan = new Loan{lender->connectionString(), lender->timeoutSeconds(), lender->database(), false};
    m_lending = true;
}

ConnectionLoan::~ConnectionLoan()
{
    if (!m_lending)
        return;
    delete t_loan;
    t_loan = nullptr;
}

QSqlDatabase ConnectionLoan::borrow(const QString& connectionString, int timeoutSeconds)
{
    Loan* loan = t_loan;
    if (!loan || loan->out || loan->timeoutSeconds != timeoutSeconds || loan->key != connectionString
        || !loan->db.isOpen())
        return {};
    loan->out = true;
    return loan->db;
}

void ConnectionLoan::giveBack()
{
    Loan* loan = t_loan;
    if (!loan || !loan->out)
        return;
    // Outside a transaction SQLite refuses the rollback, which changes nothing.
    QSqlQuery(loan->db).exec(QStringLiteral("ROLLBACK"));
    loan->out = false;
}

} // namespace vx::db
