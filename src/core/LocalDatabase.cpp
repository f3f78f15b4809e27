#include "core/LocalDatabase.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlScript.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vx {
namespace {
QString readResource(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

bool createLocalDatabase(const QString& path, QString* error, bool withBaseData)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("file exists");
        return false;
    }
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("vx-create-%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QString script = readResource(QStringLiteral(":/localdb/schema.sql"));
            if (withBaseData)
                script += QLatin1Char('\n') + readResource(QStringLiteral(":/localdb/base.sql"));
            ok = !script.isEmpty() && db::runSqlScript(db, script, error);
            db.close();
        } else if (error) {
            *error = QStringLiteral("cannot create file");
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    return ok;
}

bool localDatabaseHeld(const QString& connectionString, int waitSeconds)
{
    db::DbConnection conn(connectionString, waitSeconds);
    // Opening reads the schema, which a program holding the file in exclusive mode blocks.
    if (!conn.open())
        return conn.lastError().contains(QLatin1String("locked"));
    QSqlQuery q = conn.query();
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        const QString code = q.lastError().nativeErrorCode();
        return code == QLatin1String("5") || code == QLatin1String("6"); // SQLITE_BUSY, SQLITE_LOCKED
    }
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

QString localConnectionString(const QString& path, const QString& password)
{
    return QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=") + db::quoteConnectionValue(path)
        + QStringLiteral(";Uid=admin;Pwd=") + db::quoteConnectionValue(password) + QLatin1Char(';');
}

} // namespace vx
