#include "core/MekMain.h"

#include "AppSettings.h"
#include "core/AppState.h"
#include "core/InstanceLock.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "core/MekBanBen.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "platform/db/ConnectionLoan.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/SqlValues.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QVersionNumber>

namespace vx {

void ChuShiHua_YongHu()
{
    UserInfo u;
    u.用户号 = QStringLiteral("单机用户");
    u.密码 = QString::fromUtf8(settings::kStandalonePassword);
    u.信誉度 = 1;
    u.考题数 = 100;
    u.考试分钟 = 90;
    app().MyUserInfo = u;
}

void ChuShiHua_DangQianShiJuan()
{
    PaperInfo p;
    p.新建日期 = db::unsetDate();
    p.修改日期 = db::unsetDate();
    p.审核日期 = db::unsetDate();
    app().DangQianShiJuan = p;
}

bool InitMoRenDeFen()
{
    auto& pts = app().MoRenFenZhi;
    for (int t = 0; t < 16; ++t)
        pts[t] = t == 0 ? 0.5f : t <= 7 ? 1.0f : t <= 14 ? 2.0f : 5.0f;
    return true;
}

int MoRenDaTiMiaoShu(int type)
{
    if (type == 0)
        return 120;
    if (type >= 1 && type <= 7)
        return 60;
    if (type == 15)
        return 180;
    return 90;
}

float versionNumber(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(revision).toFloat();
}

namespace {

StartupResult databaseInUse(const QString& file)
{
    return {StartupResult::Outcome::DatabaseInUse, localDatabaseInUseText(file)};
}

// Why the file could not be read, asked afresh: a read names what the engine met (a
// full disk refuses the WAL's index, a read-only file system its making), and the file
// system whether the file and its folder may be written at all.
db::LocalFileFault unreadableCause(const AppState& s)
{
    db::DbConnection conn(s.CnnLocal, kLocalHeldWaitSeconds);
    QSqlQuery q;
    db::LocalFileFault fault = db::LocalFileFault::None;
    if (!conn.open() || !conn.exec(q, QStringLiteral("Select Count(*) From 版本表")) || !q.next())
        fault = db::localFileFaultOf(conn.lastSqlError());
    q.finish();
    if (fault == db::LocalFileFault::ReadOnly || fault == db::LocalFileFault::DiskFull
        || fault == db::LocalFileFault::InUse)
        return fault;
    if (!QFileInfo::exists(s.ShuJuKuWenJian))
        return db::LocalFileFault::CannotOpen;
    if (db::fileWriteFault(s.ShuJuKuWenJian) == db::LocalFileFault::ReadOnly
        || db::folderWriteFault(QFileInfo(s.ShuJuKuWenJian).absolutePath()) == db::LocalFileFault::ReadOnly)
        return db::LocalFileFault::ReadOnly;
    return db::LocalFileFault::Damaged;
}

// A read that failed: held by another program meanwhile, a file that cannot be written
// (read-only, a full disk), else damaged.
StartupResult databaseUnreadable(const AppState& s)
{
    if (localDatabaseHeld(s.CnnLocal, kLocalHeldWaitSeconds))
        return databaseInUse(s.ShuJuKuWenJian);
    const db::LocalFileFault fault = unreadableCause(s);
    const QString file = QStringLiteral("本地数据库文件《") + s.ShuJuKuWenJian + QStringLiteral("》无法使用：");
    switch (fault) {
    case db::LocalFileFault::InUse:
        return databaseInUse(s.ShuJuKuWenJian);
    case db::LocalFileFault::ReadOnly:
        return {StartupResult::Outcome::DatabaseNotWritable,
                file + db::localFileFaultText(fault)
                    + QStringLiteral("\r\n\r\n请让当前用户可以写入此文件及其所在目录后，再运行本软件。")};
    case db::LocalFileFault::DiskFull:
        return {StartupResult::Outcome::DatabaseNotWritable,
                file + db::localFileFaultText(fault) + QStringLiteral("\r\n\r\n请清理磁盘、腾出空间后，再运行本软件。")};
    default:
        break;
    }
    return {StartupResult::Outcome::DatabaseDamaged,
            QStringLiteral("程序目录下的数据库文件已损坏或缺少安装环境?\r\n请检查《") + s.ShuJuKuWenJian
                + QStringLiteral("》文件，或重新安装此软件！")};
}

} // namespace

StartupResult runStartupSequence(const QString& programDir, QLockFile* lock)
{
    // 1. A second running copy ends at once; a stale lock left by a crash is taken over.
    // Only a lock held by a running copy refuses the start as such: a folder where no
    // lock can be written must not pass for a second copy.
    switch (lock ? takeInstanceLock(*lock, programDir) : InstanceLock::NotUsable) {
    case InstanceLock::HeldByRunningCopy:
        return {StartupResult::Outcome::AlreadyRunning,
                QStringLiteral("Lumo题库系列软件已经运行！\r\n\r\n不要同时运行此程序的多个副本！")};
    case InstanceLock::StaleInReadOnlyFolder:
        return {StartupResult::Outcome::FolderNotWritable,
                QStringLiteral("程序目录不能写入，无法清除上次异常退出时留下的锁文件：\r\n") + lock->fileName()
                    + QStringLiteral("\r\n\r\n请让当前用户可以写入此目录，或删除这个锁文件后再启动。")};
    case InstanceLock::Taken:
    case InstanceLock::NotUsable:
        break;
    }
    AppState& s = app();
    // 2. Remote state.
    ResetYcSqlInfo();
    // 3 to 5. Folders, files and the local connection string.
    QString dir = programDir.trimmed();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    s.ChengXuMuLu = dir;
    s.ShiTiTuMuLu = dir + QStringLiteral("VxPicS/");
    s.KaoShiTuMuLu = dir + QStringLiteral("KsPicS/");
    s.LinShiTu1 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu01");
    s.LinShiTu2 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu02");
    s.ShuJuKuWenJian = dir + QStringLiteral("Vexa100.mdb");
    s.ShuJuKuMiMa = QString::fromUtf8(settings::kDbPassword);
    s.CnnLocal = localConnectionString(s.ShuJuKuWenJian, s.ShuJuKuMiMa);
    // Held by another program, every step below would wait out its busy time-out with
    // nothing on the screen, and the settings row's read then fail as if the file were
    // damaged: say so at once instead.
    if (localDatabaseHeld(s.CnnLocal, kLocalHeldWaitSeconds))
        return databaseInUse(s.ShuJuKuWenJian);
    keepLocalFileOpen(s.CnnLocal);
    // The steps below open the file once: they run on the connection just kept.
    const db::ConnectionLoan oneConnection(keptLocalConnection());
    // 6, 7. Default points, examinee record.
    InitMoRenDeFen();
    ResetKaoShengInfo();
    // 8. The standalone user and its current paper.
    ChuShiHua_YongHu();
    // A row (or its paper) that could not be read must not pass for a user without
    // one: the program would run without the current paper and store that later.
    bool userUnread = false;
    DuQuBenDiUser(QStringLiteral("单机用户"), &userUnread);
    if (userUnread)
        return databaseUnreadable(s);
    // 9, 10. Run counter, then the settings row: the one check of the database.
    ZengJiaBenJiJiShu();
    if (!DuQuBanBenBiao())
        return databaseUnreadable(s);
    // 11. Program version number.
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    s.BenDiVerUx4 = versionNumber(v.majorVersion(), v.minorVersion(), v.microVersion());
    // 12. Remote strings, derived without connecting.
    deriveRemoteStrings();
    // 13 to 15. Lookup lists.
    loadAllLookupLists();
    // 16. Help file.
    s.HelpFile = dir + QStringLiteral("ZOL帮助.html");
    return {};
}

} // namespace vx
