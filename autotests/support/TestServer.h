#pragma once
// The PostgreSQL server the *_pg tests run against (started by server/pgserver.sh). The
// program reaches it with the built-in remote string by address on the port VX_PG_PORT
// (default 3873, as pgserver.sh), as the client role zol with the cluster's client
// certificate. serverExec and serverScalar run
// as the cluster's superuser through its socket (peer identity: the tests run as root or
// as whoever started the server), for a test's set-up and checks only. Accounts made here
// are removed again.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace vx::db {
class DbConnection;
}

namespace vx::test {

// The port the program's own server strings carry (the private server string and the
// seeded settings row); tests of those strings need the server there.
inline constexpr int kProgramServerPort = 3873;
int serverPort();
// The built-in remote string by address, on serverPort().
QString serverString();
// The same string on another port (a relay's, support/AddressRelay.h).
QString serverStringOnPort(int port);
// The cluster folder (VX_PG_DIR, default /tmp/vx-pg).
QString clusterDir();
// Points the program's connections at the client certificate the cluster's script made
// (clusterDir()/client), unless VX_CLIENT_CERT_DIR names one already. The test main
// calls it before any test.
void useClusterClientCertificate();
// The superuser through the cluster's socket.
QString adminString();
// A string that cannot connect (a closed port, short connect time-out).
QString unreachableString();
bool serverExec(const QString& sql, const QVariantList& values = {});
// A statement as typed, without preparing (role, function and other definitions).
bool serverRun(const QString& sql);
QVariant serverScalar(const QString& sql, const QVariantList& values = {});
// The first column of every row, read as the superuser.
QStringList serverColumn(const QString& sql);
// The contents of every table of the schema (every column, the password hashes
// included) and the rights on them, in one text; empty on failure.
QString allTablesDigest();
// The size of the server's current log file (-1 when the server keeps none, i.e. runs
// without its logging collector), and its text from byte offset on.
qint64 serverLogSize();
QString serverLogFrom(qint64 offset);

// One connection as the client role, as every program has it (the built-in string and
// the client certificate): a hostile client's session.
class ClientSession {
public:
    ClientSession();
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;
    bool isOpen() const;
    // Runs a statement as typed (no preparing, so that any kind of statement reaches the
    // server); the SQLSTATE of its failure, or "" when it ran.
    QString run(const QString& sql);
    // The first column of the first row of a statement run as typed; invalid on failure.
    QVariant scalar(const QString& sql);
    db::DbConnection& connection();

private:
    std::unique_ptr<db::DbConnection> m_conn;
    bool m_open = false;
};

// While it lives, the shared role carries the defaults a hostile client would set for it
// (for the program's database and for every database), set by the role itself: no
// search path, time-outs of a millisecond, read-only serializable transactions, odd date,
// number and time-zone formats, a library that does not load, every error ending the
// session. They go again afterwards.
// The connection pool is emptied, so that every later connection starts with them.
class HostileRoleDefaults {
public:
    HostileRoleDefaults();
    ~HostileRoleDefaults();
    HostileRoleDefaults(const HostileRoleDefaults&) = delete;
    HostileRoleDefaults& operator=(const HostileRoleDefaults&) = delete;
    // Every default was accepted (a role may set its own).
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// While it lives the server drops the connection of any statement that changes a row of
// the table matching the condition (NEW. names the changed row): the server lost in the
// middle of a call, with whatever that call's transaction had written undone.
class ServerLostWhen {
public:
    ServerLostWhen(const QString& table, const QString& event, const QString& condition);
    ~ServerLostWhen();
    ServerLostWhen(const ServerLostWhen&) = delete;
    ServerLostWhen& operator=(const ServerLostWhen&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_name, m_table;
    bool m_ok = false;
};

// The same for reads: while it lives the server drops the connection of any statement
// that reads a row of the table matching the condition (column names bare), the
// superuser's own reads excepted (a row-level policy that the table's owner is held to).
class ServerLostReading {
public:
    ServerLostReading(const QString& table, const QString& condition);
    ~ServerLostReading();
    ServerLostReading(const ServerLostReading&) = delete;
    ServerLostReading& operator=(const ServerLostReading&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_name, m_table;
    bool m_ok = false;
};

// A live session of account id, made on the server as its login makes one (whether the
// account exists or not); empty when the server cannot be reached.
QString userSession(const QString& id);
// The account of a live account session; empty when it is not live.
QString sessionAccount(const QString& token);
// A well-formed token of no session.
QString unknownSession();
// A session of id that has ended (JieShu_HuiHua), or one idle past the expiry.
QString endedSession(const QString& id);
QString expiredSession(const QString& id);

// The login's two calls (core/LoginAttempt.h) as a hostile client makes them. The first
// call on conn, as the client role: the attempt's token (empty on failure).
QString loginAttempt(db::DbConnection& conn, const QString& id, const QVariant& password);
// Both calls, each committed, on an own connection: the login's 结果 as text ("error" on
// failure).
QString loginResult(const QString& id, const QVariant& password);
// An attempt recorded as if it came from the client address given (the tests reach the
// server from 127.0.0.1 only), made by the superuser and committed: its token, which
// the second call takes as the client's. Of an account, and of an examinee.
QString attemptFrom(const QString& client, const QString& id, const QString& password);
QString examAttemptFrom(const QString& client, const QString& category, const QString& examinee, const QString& password);
// Every login attempt forgotten (a clean start for the tests of the login rules).
bool forgetLoginAttempts();

// Fresh server accounts with known passwords (stored hashed, as the seed does).
class TempAccounts {
public:
    TempAccounts() = default;
    ~TempAccounts();
    TempAccounts(const TempAccounts&) = delete;
    TempAccounts& operator=(const TempAccounts&) = delete;
    // A new account of 8 characters; empty on failure.
    QString add(const QString& password, int level = 1);

private:
    QStringList m_ids;
};

// The maker accounts Zol and Mek with a known password (and, while it lives, the levels
// a test gives them); their own hashes and levels come back afterwards.
class MakerAccounts {
public:
    explicit MakerAccounts(const QString& password);
    ~MakerAccounts();
    MakerAccounts(const MakerAccounts&) = delete;
    MakerAccounts& operator=(const MakerAccounts&) = delete;
    bool ok() const { return m_saved.size() == 4; }
    bool setLevel(const QString& maker, int level);

private:
    QVariantList m_saved;
};

} // namespace vx::test
