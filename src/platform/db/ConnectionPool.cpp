/*
 * Keeps a list of idle connections by name, each under its connection string and with an expiry
 * time. giveBack adds an entry, and take removes it and passes ownership of the name to the
 * caller; both first drop what has expired. The list has no lock: these two work on the
 * application's thread only.
 */
#include "platform/db/ConnectionPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QSqlDatabase>
#include <QThread>

#include <algorithm>

namespace vx::db::ConnectionPool {
namespace {

constexpr int kMaxIdlePerString = 4;
constexpr qint64 kIdleMilliseconds = 60 * 1000;

struct Idle {
    QString key;
    QString name;
    QDeadlineTimer expires;
};

QList<Idle>& idle()
{
    static QList<Idle> list;
    return list;
}

// False also while no application object exists, so nothing is pooled before it is made.
bool threadPools()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void drop(const QString& name)
{
    {
        // The handle must be gone before removeDatabase, which otherwise warns that the connection
        // is still in use; hence the inner block. The false keeps Qt from opening it again.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void dropExpired()
{
    QList<Idle>& list = idle();
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list[i].expires.hasExpired()) {
            const QString name = list[i].name;
            list.removeAt(i);
            drop(name);
        }
    }
}

} // namespace

QString take(const QString& key)
{
    if (!threadPools())
        return {};
    dropExpired();
    QList<Idle>& list = idle();
    // The most recently kept first: the likeliest to be alive.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list[i].key == key) {
            const QString name = list[i].name;
            list.removeAt(i);
            return name;
        }
    }
    return {};
}

bool giveBack(const QString& key, const QString& name, int limit)
{
    if (!threadPools() || limit <= 0)
        return false;
    // Registers clear once, at the first attempt to keep a connection, to run when the application
    // object is destroyed.
    static const bool cleanupAtExit = [] {
        qAddPostRoutine(clear);
        return true;
    }();
    Q_UNUSED(cleanupAtExit);
    dropExpired();
    QList<Idle>& list = idle();
    const auto same = std::count_if(list.cbegin(), list.cend(), [&](const Idle& i) { return i.key == key; });
    // A limit of 100 still keeps 4 and a limit of 2 keeps 2, counted per connection string. On
    // false the caller still owns the connection and must close it.
    if (same >= std::min(limit, kMaxIdlePerString))
        return false;
    list.append({key, name, QDeadlineTimer(kIdleMilliseconds)});
    return true;
}

void clear()
{
    QList<Idle> list;
    list.swap(idle());
    for (const Idle& i : list)
        drop(i.name);
}

int idleCount() { return static_cast<int>(idle().size()); }

} // namespace vx::db::ConnectionPool
