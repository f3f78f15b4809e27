#include "core/InstanceLock.h"

#include "platform/db/LocalFileFault.h"

#include <QLockFile>
#include <QString>
#include <QSysInfo>

#include <cerrno>
#include <signal.h>

namespace vx {
namespace {

// QLockFile's own test of a stale lock, in short: written on this machine by a process
// that no longer exists. A lock it cannot read, or one from another machine, counts as held.
bool leftByACrash(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

InstanceLock takeInstanceLock(QLockFile& lock, const QString& folder)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return InstanceLock::Taken;
    if (lock.error() != QLockFile::LockFailedError)
        return InstanceLock::NotUsable;
    if (leftByACrash(lock) && db::folderWriteFault(folder) != db::LocalFileFault::None)
        return InstanceLock::StaleInReadOnlyFolder;
    return InstanceLock::HeldByRunningCopy;
}

} // namespace vx
