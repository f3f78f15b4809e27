#include "platform/db/DbConnection.h"

#include "platform/Logging.h"
#include "platform/db/ConnectionLoan.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbLog.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/LocalWaitSign.h"
#include "platform/db/ServerSession.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <algorithm>

namespace vx::db {
namespace {
QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vx-own-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A statement that takes the file's write lock when it runs: its success shows that no
// other program holds the file.
bool takesWriteLock(const QString& statement)
{
    static const QLatin1String kWords[] = {QLatin1String("insert"), QLatin1String("update"), QLatin1String("delete"),
                                           QLatin1String("replace"), QLatin1String("begin immediate"),
                                           QLatin1String("begin exclusive")};
    const QString s = statement.trimmed();
    for (const QLatin1String& w : kWords)
        if (s.startsWith(w, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

DbConnection::DbConnection(const QString& connectionString, int timeoutSeconds)
    : m_info(parseConnectionString(connectionString))
    , m_key(connectionString)
    , m_name(nextConnectionName())
    , m_timeoutSeconds(timeoutSeconds)
{
}

DbConnection::~DbConnection()
{
    if (!m_db.isValid())
        return;
    const LocalWaitScope waitScope; // closing may wait for the lock, to checkpoint
    if (m_borrowed) {
        // The lender goes on with its own time-out.
        if (m_busyMilliseconds != m_timeoutSeconds * 1000)
            setBusyWait(m_timeoutSeconds * 1000);
        m_db = QSqlDatabase();
        ConnectionLoan::giveBack();
        return;
    }
    // A pooled string keeps the connection for the next operation once its session is
    // reset (which fails inside an unfinished transaction: such a connection is closed).
    // The reset goes back to the settings the connection opened with (ServerSession.h).
    if (m_open && m_info.maxPoolSize > 0) {
        bool reset = false;
        {
            QSqlQuery q(m_db);
            reset = q.exec(QStringLiteral("DISCARD ALL"));
        }
        m_db = QSqlDatabase();
        if (reset && ConnectionPool::giveBack(m_key, m_name, m_info.maxPoolSize))
            return;
        m_db = QSqlDatabase::database(m_name, false);
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool DbConnection::openPooled()
{
    for (QString name = ConnectionPool::take(m_key); !name.isEmpty(); name = ConnectionPool::take(m_key)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        bool alive = db.isOpen();
        if (alive) {
            QSqlQuery q(db);
            alive = q.exec(QStringLiteral("SET statement_timeout = %1").arg(m_timeoutSeconds * 1000));
        }
        if (alive) {
            m_db = db;
            m_name = name;
            m_open = true;
            return true;
        }
        // A connection the server has dropped meanwhile: gone for good, quietly.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    return false;
}

bool DbConnection::open()
{
    if (m_open)
        return true;
    const LocalWaitScope waitScope;
    if (!m_info.isLocal() && m_info.maxPoolSize > 0 && openPooled())
        return true;
    if (m_info.isLocal()) {
        if (QSqlDatabase lent = ConnectionLoan::borrow(m_key, m_timeoutSeconds); lent.isValid()) {
            m_db = lent;
            m_borrowed = m_open = true;
            m_busyMilliseconds = m_timeoutSeconds * 1000;
            return true;
        }
        const QFileInfo fi(m_info.file);
        if (m_info.file.isEmpty() || !fi.isFile() || fi.size() == 0) {
            m_error = QStringLiteral("database file missing or empty");
            m_sqlError = QSqlError(m_error, {}, QSqlError::ConnectionError, QStringLiteral("14")); // SQLITE_CANTOPEN
            qCWarning(lcDb).noquote() << "local database file missing or empty:" << m_info.file;
            return false;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // mode=rw: SQLite must never create the file.
        QUrl url = QUrl::fromLocalFile(fi.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        m_busyMilliseconds = wantedBusyMilliseconds();
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyMilliseconds));
    } else {
        if (m_info.host.isEmpty()) {
            m_error = QStringLiteral("no server");
            qCWarning(lcDb) << "connection string names no server";
            return false;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(m_info.host);
        m_db.setPort(m_info.port);
        m_db.setDatabaseName(m_info.database);
        m_db.setUserName(m_info.user);
        m_db.setPassword(m_info.password);
        m_db.setConnectOptions(serverConnectOptions(m_info, m_timeoutSeconds * 1000, clientCertificateDir()));
    }
    if (!m_db.open()) {
        m_sqlError = m_db.lastError();
        m_error = m_sqlError.text();
        // The driver's message, never the connection string: it carries the password.
        qCWarning(lcDb).noquote() << (m_info.isLocal() ? "cannot open the local database:" : "cannot connect to the server:")
                                  << loggableError(m_db.lastError());
        return false;
    }
    // Our busy handler in place of the driver's time-out: the same wait, with its sign.
    if (m_info.isLocal())
        setLocalBusyWait(m_db, m_busyMilliseconds);
    // A file that is not an SQLite database opens fine and fails at the first read.
    const QString first = m_info.isLocal() ? QStringLiteral("PRAGMA schema_version")
                                           : QStringLiteral("SET statement_timeout = %1").arg(m_timeoutSeconds * 1000);
    QSqlQuery q(m_db);
    if (!q.exec(first)) {
        m_sqlError = q.lastError();
        m_error = m_sqlError.text();
        logStatementError(first, q.lastError());
        if (m_info.isLocal())
            noteHold(first, false, m_sqlError);
        return false;
    }
    // In WAL mode a commit need not wait for the disk: the file stays consistent and a
    // killed program loses nothing; only a power cut may lose the last commits. A file
    // in another journal mode keeps the full wait.
    if (m_info.isLocal() && q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next()
        && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    q.finish();
    m_open = true;
    return true;
}

QString DbConnection::shownError() const
{
    return m_sqlError.isValid() ? db::shownError(m_sqlError) : m_error;
}

QSqlQuery DbConnection::query()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    return q;
}

bool DbConnection::exec(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return false;
    }
    m_sqlError = QSqlError(); // the refusal of this statement only
    const LocalWaitScope waitScope;
    if (m_info.isLocal())
        applyBusyTimeout();
    query = QSqlQuery(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        m_sqlError = query.lastError();
        m_error = m_sqlError.text();
        logStatementError(statement, query.lastError());
        return false;
    }
    for (const QVariant& v : values)
        query.addBindValue(v);
    const bool ran = query.exec();
    if (m_info.isLocal())
        noteHold(statement, ran, query.lastError());
    if (!ran) {
        m_sqlError = query.lastError();
        m_error = m_sqlError.text();
        logStatementError(statement, query.lastError());
        return false;
    }
    return true;
}

int DbConnection::wantedBusyMilliseconds() const
{
    const int own = m_timeoutSeconds * 1000;
    return localFileKnownHeld(m_info.file) ? std::min(own, kKnownHeldBusyMilliseconds) : own;
}

void DbConnection::applyBusyTimeout()
{
    const int wanted = wantedBusyMilliseconds();
    if (wanted == m_busyMilliseconds)
        return;
    if (setBusyWait(wanted))
        m_busyMilliseconds = wanted;
}

bool DbConnection::setBusyWait(int milliseconds)
{
    return setLocalBusyWait(m_db, milliseconds)
           || QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

void DbConnection::noteHold(const QString& statement, bool succeeded, const QSqlError& error)
{
    if (!succeeded) {
        if (localFileFaultOf(error) == LocalFileFault::InUse) // a lock another connection holds
            setLocalFileKnownHeld(m_info.file, true);
    } else if (takesWriteLock(statement)) {
        setLocalFileKnownHeld(m_info.file, false);
    }
}

void DbConnection::noteOutcome(const QSqlError& error)
{
    m_sqlError = error;
    if (error.isValid())
        m_error = error.text();
}

bool waitedOutLock(const DbConnection& conn)
{
    return !conn.isLocal() && conn.lastSqlError().nativeErrorCode() == QLatin1String("55P03");
}

bool DbConnection::rowsEnded(const QSqlQuery& query)
{
    if (!query.lastError().isValid())
        return true;
    m_sqlError = query.lastError();
    m_error = m_sqlError.text();
    logStatementError(query.lastQuery(), query.lastError());
    return false;
}

bool localFileInUse(const QString& file)
{
    const QString target = QFileInfo(file).absoluteFilePath();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& name : names) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
            continue;
        // Local connections name the file as a file: URL with its options.
        const QUrl url(db.databaseName());
        const QString path = url.isLocalFile() ? url.toLocalFile() : db.databaseName();
        if (QFileInfo(path).absoluteFilePath() == target)
            return true;
    }
    return false;
}

} // namespace vx::db
