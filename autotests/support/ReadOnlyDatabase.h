#pragma once
// Makes a local database file read-only, or writable again, the way a user would with
// chmod. SQLite gives the WAL and its index the file's mode when it makes them, so all
// three change together. Root passes every permission check: a test holds a
// WithoutRootOverride while the file is read-only.
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace vx::test {

inline void makeDatabaseWritable(const QString& path, bool writable)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        ::chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), writable ? 0644 : 0444);
}

} // namespace vx::test
