/*
 * Runs the whole start-up sequence against temporary program folders and checks its outcome, its
 * message and what it leaves behind. A good start loads the shared state, raises the run counter
 * in the settings row and keeps the database file open; other cases damage, lock or write-protect
 * something first and expect the start to end with a fitting message. The kept file can outlive a
 * single test, so tests that need it closed release it themselves. The lock argument may be null,
 * which leaves out the test for a second running copy.
 */
#include "AppSettings.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "core/MekJiaMiStr.h"
#include "core/MekMain.h"
#include "support/OtherProgram.h"
#include "support/ReadOnlyDatabase.h"
#include "support/TempLocalDb.h"
#include "support/TinyDisk.h"
#include "support/WithoutRootOverride.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <optional>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vx;
using Outcome = StartupResult::Outcome;

namespace {
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    int runCount() const { return db.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(); }
    test::TempLocalDb db;
};

// A file that can't be opened gives empty bytes, so a missing file and an empty one look the same
// here; callers that care must also test for existence.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(StartupTest, EveryStartRaisesTheRunCounterAndLoadsTheState)
{
    for (int i = 1; i <= 3; ++i) {
        // Null for the lock lets one process start three times in a row without being refused as a
        // second copy.
        const StartupResult r = runStartupSequence(db.programDir(), nullptr);
        ASSERT_EQ(r.outcome, Outcome::Ok) << r.message.toStdString();
        EXPECT_EQ(runCount(), i);
    }
    const AppState& s = app();
    EXPECT_EQ(s.BanBenInfo.本机计数, 3);
    EXPECT_EQ(s.BanBenInfo.软件显示, QStringLiteral("Lumo题库"));
    EXPECT_EQ(s.ShuJuKuWenJian, db.path());
    EXPECT_EQ(s.ShiTiTuMuLu, db.programDir() + QStringLiteral("VxPicS/"));
    EXPECT_EQ(s.LinShiTu2, db.programDir() + QStringLiteral("VxPicS/MyTempTu02"));
    EXPECT_EQ(s.MyUserInfo.用户号, QStringLiteral("单机用户"));
    EXPECT_FLOAT_EQ(s.MoRenFenZhi[15], 5.0f);
    EXPECT_EQ(s.LieXingZhi.count(), 16);
    EXPECT_TRUE(s.CnnSql1.contains(QStringLiteral("Server=127.0.0.1")));
    EXPECT_EQ(s.CnnSql, s.CnnSql1);
    EXPECT_TRUE(s.CnnSql2.contains(QStringLiteral("Server=localhost")));
    EXPECT_EQ(s.CnnMoRen1, QString::fromUtf8(settings::kRemoteDefault1));
    EXPECT_FALSE(s.YuanChengDengLu);
}

// The start-up keeps the file open, so the run counter's commit stays in the WAL
// instead of a checkpoint waiting for the disk; releasing the file checkpoints it.
TEST_F(StartupTest, TheFileIsKeptOpenSoCommitsStayInTheWalUntilReleased)
{
    const QString wal = db.path() + QStringLiteral("-wal");
    ASSERT_EQ(runStartupSequence(db.programDir(), nullptr).outcome, Outcome::Ok);
    EXPECT_TRUE(localFileKept());
    EXPECT_EQ(runCount(), 1); // the check's own connection closes, but not last
    // Had the start closed the file, the check's connection would have been the last to close, and
    // SQLite would have moved the log into the file and removed it.
    EXPECT_GT(QFileInfo(wal).size(), 0);
    releaseLocalFile();
    EXPECT_FALSE(localFileKept());
    EXPECT_FALSE(QFile::exists(wal)); // checkpointed into the file and removed
    EXPECT_EQ(runCount(), 1);
}

TEST_F(StartupTest, ProgramFolderEndsInOneSeparator)
{
    ASSERT_EQ(runStartupSequence(QStringLiteral(" ") + db.programDir() + QStringLiteral(" "), nullptr).outcome,
              Outcome::Ok);
    EXPECT_EQ(app().ChengXuMuLu, db.programDir());
    QString bare = db.programDir();
    bare.chop(1);
    ASSERT_EQ(runStartupSequence(bare, nullptr).outcome, Outcome::Ok);
    EXPECT_EQ(app().ChengXuMuLu, db.programDir());
}

TEST(StartupDamaged, EndsWithThePathAndWritesNothing)
{
    using Damage = std::function<void(test::TempLocalDb&)>;
    // The file is flushed and closed when f goes out of scope, so the start sees the whole
    // content. The assertion leaves just this lambda on failure, not the test.
    const auto overwrite = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const std::pair<const char*, Damage> cases[] = {
        {"missing", [](test::TempLocalDb& db) { QFile::remove(db.path()); }},
        {"empty", [&](test::TempLocalDb& db) { overwrite(db.path(), {}); }},
        {"foreign", [&](test::TempLocalDb& db) { overwrite(db.path(), "Not a database, a text file named like one.\n"); }},
        {"no settings row", [](test::TempLocalDb& db) { ASSERT_TRUE(db.exec(QStringLiteral("Delete From 版本表"))); }},
        {"malformed settings row",
         [](test::TempLocalDb& db) { ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 新版日期 = 'gestern'"))); }},
    };
    for (const auto& [what, damage] : cases) {
        test::TempLocalDb db;
        ASSERT_TRUE(db.ok());
        damage(db);
        const QByteArray before = fileBytes(db.path());
        const StartupResult r = runStartupSequence(db.programDir(), nullptr);
        EXPECT_EQ(r.outcome, Outcome::DatabaseDamaged) << what;
        EXPECT_EQ(r.message, QStringLiteral("程序目录下的数据库文件已损坏或缺少安装环境?\r\n请检查《") + db.path()
                                 + QStringLiteral("》文件，或重新安装此软件！"))
            << what;
        // The malformed date doesn't stop the counter, which goes from 0 to 1, so a comparison of
        // the bytes would be the wrong check here.
        if (std::string(what) == "malformed settings row") // the run counter is tried first, as every start does
            EXPECT_EQ(db.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 1);
        else
            EXPECT_EQ(fileBytes(db.path()), before) << what;
        // Needed beside the comparison: the bytes of a missing file and of a newly created empty
        // one are equal.
        EXPECT_EQ(QFile::exists(db.path()), std::string(what) != "missing") << what;
    }
}

TEST_F(StartupTest, FileHeldByAnotherProgramIsSaidAtOnceNotCalledDamaged)
{
    // With a current paper set, the start has a paper to load as well, and the checks after the
    // release can tell that it did.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号) Values ('P1', '初中物理', '单机用户')")));
    ASSERT_TRUE(db.exec(QStringLiteral("Update 用户表 Set 试卷号 = 'P1' Where 用户号 = '单机用户'")));
    releaseLocalFile(); // an earlier start's
    {
        // The block limits how long the file is held: when it ends, the other program lets go and
        // the next start can succeed.
        test::OtherProgram other(db.path());
        ASSERT_TRUE(other.held());
        QElapsedTimer waited;
        waited.start();
        const StartupResult r = runStartupSequence(db.programDir(), nullptr);
        EXPECT_LT(waited.elapsed(), 6000) << "said at once, not after every step's busy time-out";
        EXPECT_EQ(r.outcome, Outcome::DatabaseInUse);
        EXPECT_EQ(r.message, QStringLiteral("本地数据库文件《") + db.path()
                                 + QStringLiteral("》正被其他程序占用，本软件暂时无法启动！\r\n\r\n"
                                                  "请关闭正在使用此文件的其他程序后，再运行本软件。"));
        EXPECT_FALSE(localFileKept());
    }
    EXPECT_EQ(runCount(), 0);
    // Let go, the next start runs with the stored current paper.
    ASSERT_EQ(runStartupSequence(db.programDir(), nullptr).outcome, Outcome::Ok);
    EXPECT_EQ(runCount(), 1);
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("初中物理"));
}

// A user row or current paper that cannot be read ends the start: run on without them,
// the program would show no current paper and store that at the next settings save.
TEST(StartupUnreadableUser, EndsTheStartInsteadOfRunningWithoutTheUser)
{
    // Renaming the table leaves the file sound but makes a query on the old name fail, which is an
    // error and not an empty result.
    const struct {
        const char* name;
        const char* damage;
    } cases[] = {
        {"user table unreadable", "Alter Table 用户表 Rename To 用户表旧"},
        {"current paper unreadable", "Alter Table 试卷库 Rename To 试卷库旧"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempLocalDb db;
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号) Values ('P1', '初中物理', '单机用户')")));
        ASSERT_TRUE(db.exec(QStringLiteral("Update 用户表 Set 试卷号 = 'P1' Where 用户号 = '单机用户'")));
        ASSERT_TRUE(db.exec(QString::fromUtf8(c.damage)));
        const StartupResult r = runStartupSequence(db.programDir(), nullptr);
        EXPECT_EQ(r.outcome, Outcome::DatabaseDamaged);
        EXPECT_EQ(r.message, QStringLiteral("程序目录下的数据库文件已损坏或缺少安装环境?\r\n请检查《") + db.path()
                                 + QStringLiteral("》文件，或重新安装此软件！"));
        EXPECT_EQ(db.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 0) << "ended before the run counter";
    }
    // A user without a row is no failure: the standalone defaults, as before.
    test::TempLocalDb db;
    // Here the table is there but empty: the query succeeds with no row, which is the line between
    // defaults and a failed start.
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 用户表")));
    EXPECT_EQ(runStartupSequence(db.programDir(), nullptr).outcome, Outcome::Ok);
    EXPECT_EQ(app().MyUserInfo.用户号, QStringLiteral("单机用户"));
    EXPECT_TRUE(app().MyUserInfo.试卷号.isEmpty());
}

TEST_F(StartupTest, SecondCopyIsRefusedAndDoesNotCount)
{
    // Two lock objects on one path act as two copies even within a single process. The second is
    // handed over without being locked; the start tries to take it itself.
    QLockFile first(db.programDir() + QStringLiteral("Vexa100.lock"));
    ASSERT_TRUE(first.tryLock(0));
    QLockFile second(db.programDir() + QStringLiteral("Vexa100.lock"));
    const StartupResult r = runStartupSequence(db.programDir(), &second);
    EXPECT_EQ(r.outcome, Outcome::AlreadyRunning);
    EXPECT_EQ(r.message, QStringLiteral("Lumo题库系列软件已经运行！\r\n\r\n不要同时运行此程序的多个副本！"));
    EXPECT_EQ(runCount(), 0);
    EXPECT_TRUE(app().MyUserInfo.用户号.isEmpty()); // nothing after the lock test ran
}

namespace {

// A lock taken by a child process that ends without letting it go, as a crash leaves it.
bool lockLeftByACrash(const QString& lockPath)
{
    // A real second process is needed, since the lock file records its owner's process ID and
    // counts as stale once that process is gone.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        QLockFile crashed(lockPath);
        // _exit runs no destructors, so the lock object can't remove its file; the exit code tells
        // the parent whether the lock was taken.
        _exit(crashed.tryLock(0) ? 0 : 1); // ends without unlocking
    }
    int status = 0;
    // Waiting also removes the ended child from the process table; until then its ID would still
    // exist and the lock would look as if its owner were alive.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(StartupTest, LockLeftByACrashedCopyDoesNotBlock)
{
    const QString lockPath = db.programDir() + QStringLiteral("Vexa100.lock");
    ASSERT_TRUE(lockLeftByACrash(lockPath));
    // Without the file left behind, the start would succeed for the wrong reason.
    ASSERT_TRUE(QFile::exists(lockPath));
    QLockFile lock(lockPath);
    EXPECT_EQ(runStartupSequence(db.programDir(), &lock).outcome, Outcome::Ok);
    EXPECT_EQ(runCount(), 1);
}

// A crash's lock that the folder does not let go is not a running copy: the start says
// the folder cannot be written. A running copy's lock there still refuses as one.
TEST_F(StartupTest, ACrashedCopysLockInAFolderThatCannotBeWrittenSaysSo)
{
    const QString lockPath = db.programDir() + QStringLiteral("Vexa100.lock");
    ASSERT_TRUE(lockLeftByACrash(lockPath));
    const QByteArray folder = QFile::encodeName(db.programDir());
    // Declared outside the block so that the checks run with the permissions and the user
    // restored.
    StartupResult stale, running;
    {
        // Root passes over permission bits, so without this the chmod below would forbid nothing.
        test::WithoutRootOverride asUser;
        if (!asUser.active())
            GTEST_SKIP() << "permissions cannot be enforced here";
        // 0555 takes the write right from the folder. Removing a file needs that right on its
        // folder, not on the file, so the stale lock can't be cleared.
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        QLockFile lock(lockPath);
        stale = runStartupSequence(db.programDir(), &lock);
        ::chmod(folder.constData(), 0755);
        // A running copy (this process) holds the lock; the folder read-only again.
        ASSERT_TRUE(QFile::remove(lockPath));
        QLockFile first(lockPath);
        // The lock must be taken while the folder is still writable, because taking it creates the
        // file.
        ASSERT_TRUE(first.tryLock(0));
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        QLockFile second(lockPath);
        running = runStartupSequence(db.programDir(), &second);
        ::chmod(folder.constData(), 0755);
    }
    EXPECT_EQ(stale.outcome, Outcome::FolderNotWritable);
    EXPECT_EQ(stale.message, QStringLiteral("程序目录不能写入，无法清除上次异常退出时留下的锁文件：\r\n") + lockPath
                                 + QStringLiteral("\r\n\r\n请让当前用户可以写入此目录，或删除这个锁文件后再启动。"));
    EXPECT_EQ(running.outcome, Outcome::AlreadyRunning);
    EXPECT_EQ(runCount(), 0);
}

TEST_F(StartupTest, EmptyScrambledSettingsGiveEmptyRemoteStrings)
{
    // One column is empty and the other Null; both must give empty strings instead of a failed
    // start.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set SQL数据库 = '', Sql串地址 = Null")));
    ASSERT_EQ(runStartupSequence(db.programDir(), nullptr).outcome, Outcome::Ok);
    EXPECT_TRUE(app().CnnSql1.isEmpty());
    EXPECT_TRUE(app().CnnSql2.isEmpty());
    EXPECT_TRUE(app().CnnSql.isEmpty());
    EXPECT_EQ(app().CnnMoRen2, QString::fromUtf8(settings::kRemoteDefault2));
}

TEST(StartupVersion, MinorAndRevisionRunTogether)
{
    // Minor and revision are written side by side behind the point: 2 and 15 make 215, so 1.215; 3
    // and 17 after a 2 make 2.317.
    EXPECT_FLOAT_EQ(versionNumber(1, 2, 15), 1.215f);
    EXPECT_FLOAT_EQ(versionNumber(2, 3, 17), 2.317f);
    EXPECT_FLOAT_EQ(versionNumber(1, 0, 0), 1.0f);
}

// A file the start cannot use because it may not be written (read-only, on a read-only
// file system, on a full disk) is named as such, with what helps; never "damaged ...
// reinstall", which would send the user to reinstall over a sound file.
TEST(StartupUnwritable, NamesTheCauseNotDamage)
{
    enum class Way { ReadOnlyFile, ReadOnlyFileSystem, FullDisk };
    const struct {
        Way way;
        const char* name;
        const char* cause;
        const char* help;
    } cases[] = {
        {Way::ReadOnlyFile, "read-only file and folder", "数据库文件为只读，无法写入。",
         "请让当前用户可以写入此文件及其所在目录后，再运行本软件。"},
        {Way::ReadOnlyFileSystem, "read-only file system", "数据库文件为只读，无法写入。",
         "请让当前用户可以写入此文件及其所在目录后，再运行本软件。"},
        {Way::FullDisk, "full disk", "磁盘已满，无法写入数据库文件。", "请清理磁盘、腾出空间后，再运行本软件。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier test or pass may have left its file open; it is let go before a new folder is
        // set up.
        releaseLocalFile();
        test::TempLocalDb db;
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号) Values ('P1', '初中物理', '单机用户')")));
        ASSERT_TRUE(db.exec(QStringLiteral("Update 用户表 Set 试卷号 = 'P1' Where 用户号 = '单机用户'")));
        test::TinyDisk disk(1024);
        // Optional, so that the override begins in the one case that needs it and ends at reset(),
        // before the start is tried again.
        std::optional<test::WithoutRootOverride> asUser;
        QString folder = db.programDir();
        if (c.way == Way::ReadOnlyFile) {
            asUser.emplace();
            if (!asUser->active()) {
                std::cout << "skipped: permissions cannot be enforced here\n";
                // Skips this case alone; GTEST_SKIP would end the test and drop the others with
                // it.
                continue;
            }
            test::makeDatabaseWritable(db.path(), false);
            // The folder is closed to writing too, since SQLite creates its journal files next to
            // the database.
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        } else {
            if (!disk.available()) {
                std::cout << "skipped: a small file system cannot be mounted here (needs root)\n";
                continue;
            }
            folder = disk.path(QString()) + QLatin1Char('/');
            // The copy has to come before the disk is filled or made read-only, as after that it
            // would fail.
            ASSERT_TRUE(QFile::copy(db.path(), folder + QStringLiteral("Vexa100.mdb")));
            ASSERT_TRUE(c.way == Way::FullDisk ? disk.fill() : disk.setReadOnly(true));
        }
        const StartupResult r = runStartupSequence(folder, nullptr);
        EXPECT_EQ(r.outcome, Outcome::DatabaseNotWritable);
        EXPECT_EQ(r.message, QStringLiteral("本地数据库文件《") + folder + QStringLiteral("Vexa100.mdb》无法使用：")
                                 + QString::fromUtf8(c.cause) + QStringLiteral("\r\n\r\n") + QString::fromUtf8(c.help));
        releaseLocalFile();
        if (c.way == Way::ReadOnlyFile) {
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            test::makeDatabaseWritable(db.path(), true);
            asUser.reset();
        } else if (c.way == Way::FullDisk) {
            disk.empty();
        } else {
            ASSERT_TRUE(disk.setReadOnly(false));
        }
        // Mended, the same folder starts with its current paper.
        EXPECT_EQ(runStartupSequence(folder, nullptr).outcome, Outcome::Ok);
        // The paper number is still P1, so the failed start stored nothing over it in the user's
        // row.
        EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
        // The file has to be closed before db and disk go out of scope at the end of the pass.
        releaseLocalFile();
    }
}
