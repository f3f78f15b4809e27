/*
 * Gives tests two ways into the PostgreSQL test server: as the administrator, to prepare and
 * inspect data, and with the program's own connection string, to act as a client. The server
 * helpers, digest and log readers use the first; ClientSession and loginResult use the second. The
 * guard classes change roles, triggers, policies or accounts when constructed or called, and undo
 * this as administrator in their destructors. They must therefore outlive the statements under
 * test, and a test should look at their success result before relying on the change.
 */
#include "support/TestServer.h"

#include "AppSettings.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace vx::test {

int serverPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    // A port that is missing, not a number or outside 1 to 65535 falls back to the program's own
    // port.
    return ok && port > 0 && port < 65536 ? port : kProgramServerPort;
}

QString serverString() { return serverStringOnPort(serverPort()); }

QString serverStringOnPort(int port)
{
    QString s = QString::fromUtf8(settings::kRemoteDefault2);
    // Captures just the digits after the comma in the Server part, so the rest of the string stays
    // as the program has it. With port 6000, "Server=host,5000;database=x" becomes
    // "Server=host,6000;database=x". A string without a port there comes back unchanged.
    static const QRegularExpression portOfServer(QStringLiteral("Server=[^;]*,(\\d+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = portOfServer.match(s);
    if (m.hasMatch())
        s.replace(m.capturedStart(1), m.capturedLength(1), QString::number(port));
    return s;
}

QString clusterDir()
{
    const QString dir = qEnvironmentVariable("VX_PG_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/vx-pg") : dir;
}

void useClusterClientCertificate()
{
    // A folder already set in the environment wins over the cluster's own.
    if (qEnvironmentVariableIsEmpty("VX_CLIENT_CERT_DIR"))
        qputenv("VX_CLIENT_CERT_DIR", QString(clusterDir() + QStringLiteral("/client")).toLocal8Bit());
}

QString adminString()
{
    // The server is given as a folder below the cluster directory, not as a host name: with the
    // default directory the string starts with "Server=/tmp/vx-pg/sock,".
    return QStringLiteral("Server=%1/sock,%2;database=ZolVexa100;Uid=postgres").arg(clusterDir()).arg(serverPort());
}

QString unreachableString()
{
    // Port 1 on loopback normally has no listener, and the short timeout bounds the wait if the
    // attempt is not refused at once.
    return QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\VOZER2008,1;database=ZolVexa100;Uid=zol;Pwd=x;"
                          "Connect Timeout=2");
}

bool serverExec(const QString& sql, const QVariantList& values)
{
    db::DbConnection conn(adminString());
    QSqlQuery q;
    return conn.open() && conn.exec(q, sql, values);
}

// Hands the text straight to QSqlQuery instead of going through DbConnection::exec. There are no
// bound values, so callers splice names and values into the statement and must quote them
// themselves.
bool serverRun(const QString& sql)
{
    db::DbConnection conn(adminString());
    if (!conn.open())
        return false;
    QSqlQuery q(conn.database());
    return q.exec(sql);
}

QVariant serverScalar(const QString& sql, const QVariantList& values)
{
    db::DbConnection conn(adminString());
    QSqlQuery q;
    // Failure and an empty result both give an invalid QVariant; a caller testing isNull() cannot
    // tell them from an SQL NULL.
    if (!conn.open() || !conn.exec(q, sql, values) || !q.next())
        return {};
    return q.value(0);
}

// The list is empty on failure as well as when no row matches.
QStringList serverColumn(const QString& sql)
{
    db::DbConnection conn(adminString());
    QSqlQuery q;
    QStringList out;
    if (conn.open() && conn.exec(q, sql))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

// Builds one entry per public table from its row count, a hash of its rows, the table's grants and
// its column grants, so a changed permission shows as well as changed data. An empty result means
// failure, or that no table was listed.
QString allTablesDigest()
{
    db::DbConnection conn(adminString());
    if (!conn.open())
        return {};
    QString digest;
    // format('%I') quotes a name where needed, so it can be spliced in both as an identifier and
    // inside the regclass literal. The two names compared below need no quotes and come back bare.
    const QStringList tables = serverColumn(QStringLiteral("SELECT format('%I', tablename) FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
    for (const QString& t : tables) {
        // Left out: the login attempts (a refused login is meant to be counted) and a
        // session's last use (a call may move it on).
        const QString row = t == QStringLiteral("vx_login_attempts") ? QStringLiteral("NULL::text")
                            : t == QStringLiteral("vx_sessions")
                                ? QStringLiteral("(x.token_hash, x.kind, x.用户号, x.考类, x.考试人, x.started)::text")
                                : QStringLiteral("x::text");
        // For the login attempts the count is empty too, and hashing nothing but NULLs yields an
        // empty string. The entry then starts with "::" and still carries the grants.
        const QString count = t == QStringLiteral("vx_login_attempts") ? QStringLiteral("''") : QStringLiteral("count(*)::text");
        QSqlQuery q;
        // Rows are sorted by their own text before hashing, so their physical order, which an
        // update can change, has no effect. The coalesce calls matter because a single NULL would
        // turn the whole concatenation into NULL.
        if (!conn.exec(q, QStringLiteral("SELECT %3 || ':' || coalesce(md5(string_agg(%2, '|' ORDER BY %2)), '')"
                                         " || ':' || (SELECT coalesce(relacl::text, '') FROM pg_class WHERE oid = '%1'::regclass)"
                                         " || ':' || (SELECT string_agg(coalesce(attacl::text, ''), ',' ORDER BY attnum) FROM pg_attribute"
                                         "            WHERE attrelid = '%1'::regclass)"
                                         " FROM %1 x").arg(t, row, count))
            || !q.next())
            return {};
        digest += t + QLatin1Char('=') + q.value(0).toString() + QLatin1Char(';');
    }
    return digest;
}

qint64 serverLogSize()
{
    const QVariant size = serverScalar(QStringLiteral("SELECT (pg_stat_file(pg_current_logfile())).size"));
    // -1 marks a failed query, as 0 is a possible size.
    return size.isNull() ? -1 : size.toLongLong();
}

QString serverLogFrom(qint64 offset)
{
    const QVariant size = serverScalar(QStringLiteral("SELECT (pg_stat_file(pg_current_logfile())).size"));
    // Nothing is read unless the current log file has grown past the offset; this also covers a
    // newer, smaller file.
    if (size.isNull() || size.toLongLong() <= offset)
        return {};
    // Offsets count bytes: from 1000 with a size of 1500, 500 bytes are read. The binary function
    // is used because the text one makes the server check the encoding, which fails if the range
    // cuts a character.
    return QString::fromUtf8(serverScalar(QStringLiteral("SELECT pg_read_binary_file(pg_current_logfile(), ?, ?)"),
                                          {offset, size.toLongLong() - offset})
                                 .toByteArray());
}

ClientSession::ClientSession() : m_conn(std::make_unique<db::DbConnection>(serverString())) { m_open = m_conn->open(); }
ClientSession::~ClientSession() = default;
bool ClientSession::isOpen() const { return m_open; }
db::DbConnection& ClientSession::connection() { return *m_conn; }

// An empty string means success; otherwise it is the driver's native code, for PostgreSQL the
// SQLSTATE. Calls on one ClientSession share its connection, so a transaction or setting from one
// call is still there in the next.
QString ClientSession::run(const QString& sql)
{
    QSqlQuery q(m_conn->database());
    return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
}

QVariant ClientSession::scalar(const QString& sql)
{
    QSqlQuery q(m_conn->database());
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

namespace {

// Values go into ALTER ROLE as written, so those that need SQL quotes carry them here. A bare 1
// for a timeout is one millisecond.
const struct {
    const char* name;
    const char* value;
} kHostileDefaults[] = {
    {"search_path", "pg_temp"},
    {"statement_timeout", "1"},
    {"lock_timeout", "1"},
    {"idle_in_transaction_session_timeout", "1"},
    {"idle_session_timeout", "1"},
    {"default_transaction_read_only", "on"},
    {"default_transaction_isolation", "'serializable'"},
    {"default_transaction_deferrable", "on"},
    {"client_encoding", "'LATIN1'"},
    {"standard_conforming_strings", "off"},
    {"DateStyle", "'SQL, DMY'"},
    {"IntervalStyle", "'sql_standard'"},
    {"extra_float_digits", "-15"},
    {"TimeZone", "'Pacific/Kiritimati'"},
    {"work_mem", "'64kB'"},
    {"synchronous_commit", "off"},
    {"local_preload_libraries", "'vx_no_such_library'"},
    {"exit_on_error", "on"},
};

} // namespace

HostileRoleDefaults::HostileRoleDefaults()
{
    {
        // The client role changes its own defaults here. The inner scope ends this session before
        // the pool is cleared below.
        ClientSession zol;
        if (!zol.isOpen())
            return;
        m_ok = true;
        for (const auto& d : kHostileDefaults) {
            // Each setting is made for the role and again for the role in this database, where the
            // narrower one takes precedence: 18 settings give 36 statements. run() stands before
            // && m_ok so that the remaining settings are still attempted after one has failed.
            for (const char* scope : {"", " IN DATABASE \"ZolVexa100\""})
                m_ok = zol.run(QStringLiteral("ALTER ROLE zol%1 SET %2 = %3").arg(QString::fromLatin1(scope), QString::fromLatin1(d.name),
                                                                                   QString::fromLatin1(d.value)))
                           .isEmpty()
                    && m_ok;
        }
    }
    // Every connection from here on is a new one, which the new defaults reach.
    db::ConnectionPool::clear();
}

// Undone as the administrator, whose own sessions these defaults do not touch. In the database
// scope everything is reset, but role-wide just the listed names, so other role-wide defaults of
// zol survive.
HostileRoleDefaults::~HostileRoleDefaults()
{
    serverRun(QStringLiteral("ALTER ROLE zol IN DATABASE \"ZolVexa100\" RESET ALL"));
    for (const auto& d : kHostileDefaults)
        serverRun(QStringLiteral("ALTER ROLE zol RESET %1").arg(QString::fromLatin1(d.name)));
}

// Creates the session directly as administrator, with no password involved.
QString userSession(const QString& id)
{
    return serverScalar(QStringLiteral("SELECT vx_session_new_user(?)"), {id}).toString();
}

QString sessionAccount(const QString& token)
{
    return serverScalar(QStringLiteral("SELECT vx_session_user(?)"), {token}).toString();
}

QString unknownSession() { return QString(64, QLatin1Char('0')); }

// Returns the token of a session that was opened and then ended, for calls that must refuse it.
QString endedSession(const QString& id)
{
    const QString token = userSession(id);
    serverExec(QStringLiteral("SELECT JieShu_HuiHua(?)"), {token});
    return token;
}

QString expiredSession(const QString& id)
{
    const QString token = userSession(id);
    // Puts the last use one second beyond the server's own idle limit, so this keeps working if
    // the limit changes. The table holds the SHA-256 of the token's bytes, hence the hex decoding
    // before hashing.
    serverExec(QStringLiteral("UPDATE vx_sessions SET last_used = now() - vx_session_idle() - INTERVAL '1 second' "
                              "WHERE token_hash = sha256(decode(?, 'hex'))"),
               {token});
    return token;
}

QString loginAttempt(db::DbConnection& conn, const QString& id, const QVariant& password)
{
    QSqlQuery q;
    return conn.exec(q, QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"), {id, password}) && q.next()
               ? q.value(0).toString()
               : QString();
}

// Logs in by the two steps of the server's interface, on one connection: the password is exchanged
// for an attempt, and the attempt for the result text. A failure in either step, including an
// empty attempt, reads "error".
QString loginResult(const QString& id, const QVariant& password)
{
    db::DbConnection conn(serverString());
    QSqlQuery q;
    if (!conn.open())
        return QStringLiteral("error");
    const QString attempt = loginAttempt(conn, id, password);
    if (attempt.isEmpty() || !conn.exec(q, QStringLiteral("SELECT 结果 FROM YcUserDengLu(?)"), {attempt}) || !q.next())
        return QStringLiteral("error");
    return q.value(0).toString();
}

// Runs as administrator and states the client address as an argument, so one test can play several
// clients.
QString attemptFrom(const QString& client, const QString& id, const QString& password)
{
    return serverScalar(QStringLiteral("SELECT vx_user_attempt(?, ?, ?::inet)"), {id, password, client}).toString();
}

QString examAttemptFrom(const QString& client, const QString& category, const QString& examinee, const QString& password)
{
    return serverScalar(QStringLiteral("SELECT vx_examinee_attempt(?, ?, ?, ?::inet)"), {category, examinee, password, client})
        .toString();
}

bool forgetLoginAttempts() { return serverExec(QStringLiteral("DELETE FROM vx_login_attempts")); }

// Ends the server connection in the middle of a write: a row trigger terminates its own backend
// for the first row that meets the condition. The function and trigger share a random name, which
// keeps guards living at the same time apart.
ServerLostWhen::ServerLostWhen(const QString& table, const QString& event, const QString& condition)
    : m_name(QStringLiteral("vx_test_lost_%1").arg(QRandomGenerator::global()->bounded(1u << 30))), m_table(table)
{
    // Termination is a signal that the backend handles at its next interrupt check. The sleep
    // provides one, so the statement dies here instead of going on to RETURN NEW.
    m_ok = serverRun(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN"
                                    " PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END $$")
                           .arg(m_name))
           && serverRun(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1()")
                            .arg(m_name, event, table, condition));
}

ServerLostWhen::~ServerLostWhen()
{
    // The trigger depends on the function, so dropping the function first would be refused.
    serverRun(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(m_name, m_table));
    serverRun(QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(m_name));
}

// Does the same for reads, which fire no triggers: a row security policy calls the terminating
// function for a matching row and lets other rows through.
ServerLostReading::ServerLostReading(const QString& table, const QString& condition)
    : m_name(QStringLiteral("vx_test_lost_%1").arg(QRandomGenerator::global()->bounded(1u << 30))), m_table(table)
{
    // Row security is switched on last, once the policy exists, because without a policy it hides
    // every row from those it applies to. FORCE extends it to the table's owner; superusers still
    // bypass it.
    m_ok = serverRun(QStringLiteral("CREATE FUNCTION %1() RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN"
                                    " PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN true; END $$")
                           .arg(m_name))
           && serverRun(QStringLiteral("CREATE POLICY %1 ON %2 USING (CASE WHEN %3 THEN %1() ELSE true END)")
                            .arg(m_name, table, condition))
           && serverRun(QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY, FORCE ROW LEVEL SECURITY").arg(table));
}

ServerLostReading::~ServerLostReading()
{
    // Switched off before the policy is dropped, so there is no moment when ordinary roles see an
    // empty table. The function goes last because the policy depends on it.
    serverRun(QStringLiteral("ALTER TABLE %1 NO FORCE ROW LEVEL SECURITY, DISABLE ROW LEVEL SECURITY").arg(m_table));
    serverRun(QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(m_name, m_table));
    serverRun(QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(m_name));
}

// Removes each account together with the sessions, login attempts and upload tally kept under its
// id.
TempAccounts::~TempAccounts()
{
    for (const QString& id : m_ids) {
        serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id});
        serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE 用户号 = ?"), {id});
        serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE kind = 'user' AND subject = ?"), {id});
        serverExec(QStringLiteral("DELETE FROM vx_upload_tally WHERE 用户号 = ?"), {id});
    }
}

QString TempAccounts::add(const QString& password, int level)
{
    // A random number below 2^28 fits seven hex digits, padded with zeros: 255 gives "t00000ff".
    // The id is remembered only after the insert succeeded, so the destructor never deletes an
    // account this object did not make.
    const QString id = QStringLiteral("t%1").arg(QRandomGenerator::global()->bounded(1u << 28), 7, 16, QLatin1Char('0'));
    if (!serverExec(QStringLiteral("INSERT INTO 用户表 (用户号, 密码, 信誉度) VALUES (?, vx_hash_password(?), ?)"),
                    {id, password, level}))
        return {};
    m_ids << id;
    return id;
}

// Gives both maker accounts a known password for the object's lifetime, keeping the stored hash
// and level for the way back.
MakerAccounts::MakerAccounts(const QString& password)
{
    for (const QString& maker : {QStringLiteral("Zol"), QStringLiteral("Mek")}) {
        const QVariant hash = serverScalar(QStringLiteral("SELECT 密码 FROM 用户表 WHERE 用户号 = ?"), {maker});
        const QVariant level = serverScalar(QStringLiteral("SELECT 信誉度 FROM 用户表 WHERE 用户号 = ?"), {maker});
        if (hash.isNull() || level.isNull()
            || !serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = vx_hash_password(?) WHERE 用户号 = ?"), {password, maker}))
            return;
        // Saved only after the update went through. If the second maker fails, the first one's
        // pair is already here and is still restored.
        m_saved << hash << level;
    }
}

MakerAccounts::~MakerAccounts()
{
    const QStringList makers{QStringLiteral("Zol"), QStringLiteral("Mek")};
    // The list holds hash and level in turn, so index 0 belongs to makers[0] and index 2 to
    // makers[1]. The old hash is written back as it was, not hashed again.
    for (qsizetype i = 0; i + 1 < m_saved.size(); i += 2)
        serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = ?, 信誉度 = ? WHERE 用户号 = ?"),
                   {m_saved[i], m_saved[i + 1], makers[i / 2]});
    // The sessions and login attempts the test made for the makers go with it.
    for (const QString& maker : makers) {
        serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE 用户号 = ?"), {maker});
        serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE kind = 'user' AND subject = ?"), {maker});
    }
}

// Needs no undo of its own, since the destructor restores the saved level along with the hash.
bool MakerAccounts::setLevel(const QString& maker, int level)
{
    return serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {level, maker});
}

} // namespace vx::test
