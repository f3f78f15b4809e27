// The causes of refused writes on real SQLite files, in the user's words: a read-only
// file, a connection that may only read, another program's lock, a full disk, a damaged
// or missing file; and the same causes from errno for the file work around them.
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/Queries.h"
#include "core/LocalDatabase.h"
#include "support/TinyDisk.h"
#include "support/WithoutRootOverride.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

using namespace vx;
using db::LocalFileFault;

namespace {

// A small WAL database with one table, as the program's files are.
bool makeDatabase(const QString& path)
{
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        d.setDatabaseName(path);
        QSqlQuery q(d);
        ok = d.open() && q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.exec(QStringLiteral("Create Table t (x)"))
            && q.exec(QStringLiteral("Insert Into t Values (1)"));
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return ok;
}

// What a write of a row of `bytes` bytes on a fresh connection to path is refused for.
LocalFileFault faultOfWrite(const QString& path, int bytes = 10, const QString& before = {}, int timeoutSeconds = 15)
{
    db::DbConnection conn(localConnectionString(path, {}), timeoutSeconds);
    if (!conn.open())
        return db::localFileFaultOf(conn.lastSqlError());
    if (!before.isEmpty() && !db::changedRows(conn, before))
        return LocalFileFault::Other;
    if (db::changedRows(conn, QStringLiteral("Insert Into t Values (zeroblob(?))"), {bytes}))
        return LocalFileFault::None;
    return db::localFileFaultOf(conn.lastSqlError());
}

} // namespace

TEST(LocalFileFault, RefusedWritesOnRealFilesNameTheirCause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vexa100.mdb"));
    ASSERT_TRUE(makeDatabase(path));
    EXPECT_EQ(faultOfWrite(path), LocalFileFault::None);

    // A connection that may only read: the engine's own read-only refusal.
    EXPECT_EQ(faultOfWrite(path, 10, QStringLiteral("PRAGMA query_only = 1")), LocalFileFault::ReadOnly);

    // Another program holds the write lock.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        EXPECT_EQ(faultOfWrite(path, 10, {}, 0), LocalFileFault::InUse);
        lock.exec(QStringLiteral("ROLLBACK"));
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // Damaged and missing files.
    const QString damaged = dir.filePath(QStringLiteral("damaged.mdb"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'z'));
    }
    EXPECT_EQ(faultOfWrite(damaged), LocalFileFault::Damaged);
    EXPECT_EQ(faultOfWrite(dir.filePath(QStringLiteral("missing.mdb"))), LocalFileFault::CannotOpen);
}

TEST(LocalFileFault, AReadOnlyFileOrFolderIsNamedAsSuch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vexa100.mdb"));
    ASSERT_TRUE(makeDatabase(path));
    {
        test::WithoutRootOverride asUser;
        if (!asUser.active())
            GTEST_SKIP() << "permissions cannot be enforced here";
        // SQLite opens a read-only file all the same and refuses the write.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        EXPECT_EQ(db::fileWriteFault(path), LocalFileFault::ReadOnly);
        EXPECT_EQ(faultOfWrite(path), LocalFileFault::ReadOnly);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        EXPECT_EQ(db::folderWriteFault(dir.path()), LocalFileFault::ReadOnly);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    EXPECT_EQ(db::fileWriteFault(path), LocalFileFault::None);
    EXPECT_EQ(db::folderWriteFault(dir.path()), LocalFileFault::None);
    EXPECT_EQ(faultOfWrite(path), LocalFileFault::None);
}

TEST(LocalFileFault, AFullDiskIsNamedAsSuch)
{
    test::TinyDisk disk(512);
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    const QString path = disk.path(QStringLiteral("Vexa100.mdb"));
    ASSERT_TRUE(makeDatabase(path));
    {
        // A connection open before the disk fills (as the program keeps one): its write
        // needs new blocks for the WAL, larger than any the file has had.
        db::DbConnection conn(localConnectionString(path, {}));
        ASSERT_TRUE(conn.open());
        ASSERT_TRUE(disk.fill());
        EXPECT_FALSE(db::changedRows(conn, QStringLiteral("Insert Into t Values (zeroblob(?))"), {200 * 1024}));
        EXPECT_EQ(db::localFileFaultOf(conn.lastSqlError()), LocalFileFault::DiskFull)
            << conn.lastSqlError().nativeErrorCode().toStdString();
        // A connection opened on the full disk cannot even size the WAL's index.
        EXPECT_EQ(faultOfWrite(path), LocalFileFault::DiskFull);
    }
    disk.empty();
    EXPECT_EQ(faultOfWrite(path, 200 * 1024), LocalFileFault::None);
    // The refused write left the file whole.
    db::DbConnection conn(localConnectionString(path, {}));
    ASSERT_TRUE(conn.open());
    EXPECT_EQ(db::scalar(conn, QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()).toString(),
              QStringLiteral("ok"));
    EXPECT_EQ(db::scalar(conn, QStringLiteral("Select Count(*) From t")).value_or(-1).toInt(), 2);
}

TEST(LocalFileFault, ErrnoMapsOntoTheSameCausesAndEveryCauseHasItsOwnWords)
{
    const std::pair<int, LocalFileFault> cases[] = {
        {0, LocalFileFault::None},          {EACCES, LocalFileFault::ReadOnly}, {EROFS, LocalFileFault::ReadOnly},
        {EPERM, LocalFileFault::ReadOnly},  {ENOSPC, LocalFileFault::DiskFull}, {EDQUOT, LocalFileFault::DiskFull},
        {EBUSY, LocalFileFault::InUse},     {EIO, LocalFileFault::DiskError},   {ENOENT, LocalFileFault::CannotOpen},
        {EINVAL, LocalFileFault::Other},
    };
    for (const auto& [error, fault] : cases)
        EXPECT_EQ(db::localFileFaultOfErrno(error), fault) << error;

    EXPECT_TRUE(db::localFileFaultText(LocalFileFault::None).isEmpty());
    EXPECT_FALSE(db::isFileFault(LocalFileFault::None));
    EXPECT_FALSE(db::isFileFault(LocalFileFault::Other));
    QStringList texts;
    for (LocalFileFault f : {LocalFileFault::ReadOnly, LocalFileFault::DiskFull, LocalFileFault::InUse,
                             LocalFileFault::Damaged, LocalFileFault::CannotOpen, LocalFileFault::DiskError,
                             LocalFileFault::Other}) {
        const QString text = db::localFileFaultText(f);
        EXPECT_TRUE(text.endsWith(QChar(u'。'))) << text.toStdString();
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        for (QChar c : text)
            EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << "no English in " << text.toStdString();
        EXPECT_EQ(db::isFileFault(f), f != LocalFileFault::Other);
        texts << text;
    }
    EXPECT_EQ(db::localFileFaultText(LocalFileFault::ReadOnly), QStringLiteral("数据库文件为只读，无法写入。"));
    EXPECT_EQ(db::localFileFaultText(LocalFileFault::DiskFull), QStringLiteral("磁盘已满，无法写入数据库文件。"));
    EXPECT_EQ(db::localFileFaultText(LocalFileFault::InUse), QStringLiteral("数据库文件正被其他程序使用。"));
}
