/*
 * Builds a new SQLite file from SQL scripts in the program's resources, tests whether another
 * program blocks an existing one, and supplies the connection string and the busy messages.
 * Creation uses a temporary Qt connection of its own and removes its files on failure; the lock
 * test goes through db::DbConnection.
 */
#include "core/LocalDatabase.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/SqlScript.h"
#include "platform/notify/Notifier.h"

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
    // Must come before anything else: the clean-up at the end deletes path, and would take an
    // existing database with it.
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("file exists");
        return false;
    }
    static QAtomicInteger<int> counter;
    // addDatabase replaces a connection of the same name, so each call takes a fresh number:
    // vx-create-0, then vx-create-1.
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
    // Qt wants no QSqlDatabase object left on a connection when it is removed; the inner block has
    // ended the life of db by now.
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        // A half-built file would make the next call refuse with "file exists". SQLite's -wal and
        // -shm side files belong to it and go too.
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
    // Through the connection, which notes the answer for the statements that follow
    // (LocalFileHold.h).
    QSqlQuery q;
    // IMMEDIATE takes the write lock at once; a plain BEGIN would put that off to the first write
    // and detect nothing. A failure other than InUse returns false.
    if (!conn.exec(q, QStringLiteral("BEGIN IMMEDIATE")))
        return db::localFileFaultOf(conn.lastSqlError()) == db::LocalFileFault::InUse;
    // Nothing was written; this only gives the lock back.
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

QString localDatabaseInUseText(const QString& path)
{
    return QStringLiteral("本地数据库文件《") + path + QStringLiteral("》正被其他程序占用，本软件暂时无法启动！")
        + QStringLiteral("\r\n\r\n请关闭正在使用此文件的其他程序后，再运行本软件。");
}

void reportLocalDatabaseHeld(const QString& work)
{
    msgBox(QStringLiteral("本地数据库正被其他程序占用，暂时无法") + work + QStringLiteral("！\r\n\r\n")
               + QStringLiteral("请关闭正在使用数据库的其他程序后，再点击此按钮。"),
           QStringLiteral("数据库忙："));
}

QString localConnectionString(const QString& path, const QString& password)
{
    return QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=") + db::quoteConnectionValue(path)
        + QStringLiteral(";Uid=admin;Pwd=") + db::quoteConnectionValue(password) + QLatin1Char(';');
}

} // namespace vx
