/*
 * Keeps, for the whole process and behind one mutex, the set of database files noted as held.
 */
#include "platform/db/LocalFileHold.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace vx::db {
namespace {

QMutex g_mutex;
QSet<QString> g_held; // absolute paths; usually empty

// Symbolic links stay unresolved, so a link and its target are separate entries.
QString key(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

} // namespace

bool localFileKnownHeld(const QString& file)
{
    QMutexLocker lock(&g_mutex);
    return !g_held.isEmpty() && g_held.contains(key(file));
}

void setLocalFileKnownHeld(const QString& file, bool held)
{
    QMutexLocker lock(&g_mutex);
    if (held)
        g_held.insert(key(file));
    else if (!g_held.isEmpty())
        g_held.remove(key(file));
}

} // namespace vx::db
