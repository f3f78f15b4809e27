#pragma once
// The PostgreSQL server the *_pg tests run against (started by server/pgserver.sh). The
// program reaches it with the built-in remote string by address on the port VX_PG_PORT
// (default 3873, as pgserver.sh), as the client role zol. serverExec and serverScalar run
// as the cluster's superuser through its socket (peer identity: the tests run as root or
// as whoever started the server), for a test's set-up and checks only. Accounts made here
// are removed again.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx::test {

// The port the program's own server strings carry (the private server string and the
// seeded settings row); tests of those strings need the server there.
inline constexpr int kProgramServerPort = 3873;
int serverPort();
// The built-in remote string by address, on serverPort().
QString serverString();
// The cluster folder (VX_PG_DIR, default /tmp/vx-pg).
QString clusterDir();
// The superuser through the cluster's socket.
QString adminString();
// A string that cannot connect (a closed port, short connect time-out).
QString unreachableString();
bool serverExec(const QString& sql, const QVariantList& values = {});
QVariant serverScalar(const QString& sql, const QVariantList& values = {});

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
