/*
 * Turns a driver error or an errno value into a cause, and a cause into the sentence a user reads.
 * The two probe functions make a real system call on the path and pass the errno of a failure to
 * localFileFaultOfErrno. Nothing is kept between calls, so a probe's answer holds only for the
 * moment it was asked.
 */
#include "platform/db/LocalFileFault.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace vx::db {

namespace {
// SQLite's primary result codes (the low byte of an extended code).
enum SqliteCode {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26,
    // Growing the WAL's shared-memory index failed: the disk had no room for it.
    kIoErrShmSize = kIoErr | (19 << 8),
};
} // namespace

LocalFileFault localFileFaultOf(const QSqlError& error)
{
    if (!error.isValid())
        return LocalFileFault::None;
    bool ok = false;
    // The driver hands the code over as text; an empty or non-numeric one, such as the SQLSTATE
    // 55P03, fails the conversion and ends as Other.
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return LocalFileFault::Other;
    // Must come before the mask below: the value is 10 + 19 * 256 = 4874, whose low byte is 10, so
    // the switch would call it DiskError.
    if (code == kIoErrShmSize)
        return LocalFileFault::DiskFull;
    // For example, 517 is 2 * 256 + 5, so it lands on kBusy and gives InUse.
    switch (code & 0xFF) { // the driver gives extended codes: the low byte is the primary one
    case kPerm:
    case kReadOnly:
        return LocalFileFault::ReadOnly;
    case kBusy:
    case kLocked:
        return LocalFileFault::InUse;
    case kFull:
        return LocalFileFault::DiskFull;
    case kCorrupt:
    case kNotADb:
        return LocalFileFault::Damaged;
    case kCantOpen:
        return LocalFileFault::CannotOpen;
    case kIoErr:
        return LocalFileFault::DiskError;
    default:
        return LocalFileFault::Other;
    }
}

LocalFileFault failureCauseOf(const QSqlError& error)
{
    const LocalFileFault fault = localFileFaultOf(error);
    return fault == LocalFileFault::None ? LocalFileFault::Other : fault;
}

LocalFileFault localFileFaultOfErrno(int error)
{
    switch (error) {
    case 0:
        return LocalFileFault::None;
    case EACCES:
    case EPERM:
    case EROFS:
        return LocalFileFault::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return LocalFileFault::DiskFull;
    case EBUSY:
    case ETXTBSY:
        return LocalFileFault::InUse;
    case ENOENT:
        return LocalFileFault::CannotOpen;
    case EIO:
        return LocalFileFault::DiskError;
    default:
        return LocalFileFault::Other;
    }
}

bool isFileFault(LocalFileFault fault) { return fault != LocalFileFault::None && fault != LocalFileFault::Other; }

QString localFileFaultText(LocalFileFault fault)
{
    switch (fault) {
    case LocalFileFault::None:
        return {};
    case LocalFileFault::ReadOnly:
        return QStringLiteral("数据库文件为只读，无法写入。");
    case LocalFileFault::DiskFull:
        return QStringLiteral("磁盘已满，无法写入数据库文件。");
    case LocalFileFault::InUse:
        return QStringLiteral("数据库文件正被其他程序使用。");
    case LocalFileFault::Damaged:
        return QStringLiteral("数据库文件已损坏。");
    case LocalFileFault::CannotOpen:
        return QStringLiteral("无法打开数据库文件。");
    case LocalFileFault::DiskError:
        return QStringLiteral("磁盘读写出错。");
    case LocalFileFault::Other:
        // Other leaves the switch for the general sentence below, which also catches a value
        // outside the enum.
        break;
    }
    return QStringLiteral("数据库拒绝了这项操作。");
}

QString withFileFaultCause(const QString& message, LocalFileFault fault)
{
    return isFileFault(fault) ? message + QStringLiteral("\r\n\r\n") + localFileFaultText(fault) : message;
}

LocalFileFault fileWriteFault(const QString& path)
{
    // Neither O_CREAT nor O_TRUNC: the file is left exactly as it was.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    // errno is read straight after the failed open, before close or another call can change it. A
    // missing file gives ENOENT, hence CannotOpen.
    if (fd < 0)
        return localFileFaultOfErrno(errno);
    ::close(fd);
    return LocalFileFault::None;
}

LocalFileFault folderWriteFault(const QString& folder)
{
    // mkstemp overwrites the six X in place with a unique suffix, so the buffer must be writable,
    // and the unlink below then removes the very name that was created.
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".vx-write-probe-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return localFileFaultOfErrno(errno);
    ::close(fd);
    ::unlink(probe.constData());
    return LocalFileFault::None;
}

} // namespace vx::db
