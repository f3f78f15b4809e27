#include "papers/LocalCompaction.h"

#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/Queries.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vx {
namespace {

// Compaction reads the whole file: give it longer than an ordinary statement.
constexpr int kCompactTimeoutSeconds = 120;

// Takes the program's idle connection off the file for the run and puts it back after.
class FileReleased {
public:
    FileReleased() : m_wasKept(localFileKept()) { releaseLocalFile(); }
    ~FileReleased()
    {
        if (m_wasKept)
            keepLocalFileOpen(app().CnnLocal);
    }
    FileReleased(const FileReleased&) = delete;
    FileReleased& operator=(const FileReleased&) = delete;

private:
    bool m_wasKept;
};

QString connectionStringFor(const QString& file)
{
    return localConnectionString(file, app().ShuJuKuMiMa);
}

// Flushes a file (or folder) to the disk; false with errno set on failure.
bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A failed step in the user's words (never the engine's English text), and its cause.
struct Failure {
    QString text; // empty: no failure
    db::LocalFileFault cause = db::LocalFileFault::None;
};

Failure failure(const QString& what, db::LocalFileFault cause)
{
    return {what + QStringLiteral("：") + db::localFileFaultText(cause), cause};
}

Failure systemError(const QString& what) { return failure(what, db::localFileFaultOfErrno(errno)); }

Failure engineError(const QString& what, const db::DbConnection& conn)
{
    return failure(what, db::localFileFaultOf(conn.lastSqlError()));
}

bool removeIfPresent(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// A copy that could not take the database's place is of no use: remove it whole.
void dropCopy(const QString& copy)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(copy + suffix);
}

bool useWal(const QString& file, Failure* error)
{
    db::DbConnection conn(connectionStringFor(file), kCompactTimeoutSeconds);
    const bool ok = conn.open()
        && db::scalar(conn, QStringLiteral("PRAGMA journal_mode = WAL"))
                   .value_or(QVariant())
                   .toString()
                   .compare(QLatin1String("wal"), Qt::CaseInsensitive)
            == 0;
    if (!ok)
        *error = engineError(QStringLiteral("无法设置副本的日志方式"), conn);
    return ok;
}

Failure copyAndReplace(const QString& dataFile, const QString& copy, const BeforeReplaceHook& beforeReplace)
{
    QString journalMode;
    {
        db::DbConnection conn(connectionStringFor(dataFile), kCompactTimeoutSeconds);
        if (!conn.open())
            return engineError(QStringLiteral("无法打开数据库文件"), conn);
        journalMode = db::scalar(conn, QStringLiteral("PRAGMA journal_mode")).value_or(QVariant()).toString();
        if (!db::changedRows(conn, QStringLiteral("VACUUM INTO ?"), {copy})) {
            const Failure error = engineError(QStringLiteral("无法写出压缩后的副本"), conn);
            dropCopy(copy);
            return error;
        }
    }
    // The copy comes out in the rollback journal mode; it takes the original's.
    if (journalMode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        Failure error;
        if (!useWal(copy, &error)) {
            dropCopy(copy);
            return error;
        }
    }
    // The last close checkpointed the WAL into the file; a WAL still beside it belongs
    // to another program, and after the rename it would be applied to the copy.
    if (QFileInfo::exists(dataFile + QStringLiteral("-wal"))) {
        dropCopy(copy);
        return {QStringLiteral("数据库文件正被其他程序使用"), db::LocalFileFault::InUse};
    }
    if (!syncPath(copy, false)) {
        const Failure error = systemError(QStringLiteral("无法写入磁盘"));
        dropCopy(copy);
        return error;
    }
    if (beforeReplace && !beforeReplace()) {
        dropCopy(copy);
        return {QStringLiteral("压缩已中止"), db::LocalFileFault::Other};
    }
    // An index of a WAL that is gone would describe another file.
    QFile::remove(dataFile + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(dataFile).constData()) != 0) {
        const Failure error = systemError(QStringLiteral("无法替换数据库文件"));
        dropCopy(copy);
        return error;
    }
    syncPath(QFileInfo(dataFile).absolutePath(), true);
    return {};
}

Failure inPlace(const QString& dataFile)
{
    db::DbConnection conn(connectionStringFor(dataFile), kCompactTimeoutSeconds);
    if (!conn.open())
        return engineError(QStringLiteral("无法打开数据库文件"), conn);
    if (!db::changedRows(conn, QStringLiteral("VACUUM")))
        return engineError(QStringLiteral("无法压缩数据库文件"), conn);
    return {};
}

Failure compact(const QString& programDir, const QString& dataFile, CompactMethod method,
               const BeforeReplaceHook& beforeReplace)
{
    if (!QFileInfo(dataFile).isFile())
        return {QStringLiteral("没有数据库文件？"), db::LocalFileFault::CannotOpen};
    const QString copy = programDir + kCompactCopyName;
    if (!removeIfPresent(copy))
        return {QStringLiteral("无法删除旧的") + kCompactCopyName, db::localFileFaultOfErrno(errno)};
    // A journal left by an earlier copy would be read as this copy's.
    dropCopy(copy);

    // A file that may not be written is never replaced; and SQLite would open it
    // read-only, leave its WAL behind and pass for another program holding it.
    if (const db::LocalFileFault fault = db::fileWriteFault(dataFile); fault != db::LocalFileFault::None)
        return {db::localFileFaultText(fault), fault};
    if (method == CompactMethod::CopyAndReplace) {
        const db::LocalFileFault fault = db::folderWriteFault(programDir);
        if (fault == db::LocalFileFault::ReadOnly)
            return {QStringLiteral("程序目录不能写入，无法写出压缩后的副本。"), fault};
        if (fault != db::LocalFileFault::None)
            return failure(QStringLiteral("无法在程序目录中写出压缩后的副本"), fault);
    }

    FileReleased released;
    if (db::localFileInUse(dataFile))
        return {QStringLiteral("数据库文件仍在使用中"), db::LocalFileFault::InUse};
    return method == CompactMethod::CopyAndReplace ? copyAndReplace(dataFile, copy, beforeReplace) : inPlace(dataFile);
}

} // namespace

QString compactLocalDatabase(const QString& programDir, const QString& dataFile, CompactMethod method,
                             const BeforeReplaceHook& beforeReplace, db::LocalFileFault* cause)
{
    const Failure f = compact(programDir, dataFile, method, beforeReplace);
    if (cause)
        *cause = f.text.isEmpty() ? db::LocalFileFault::None : f.cause;
    return f.text;
}

} // namespace vx
