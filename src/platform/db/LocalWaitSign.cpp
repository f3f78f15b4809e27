#include "platform/db/LocalWaitSign.h"

#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <thread>

namespace vx::db {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<LocalWaitSign*> g_sign{nullptr};
// The sign a wait on this thread raised, until the scope of its statement ends.
thread_local LocalWaitSign* t_raised = nullptr;
thread_local Clock::time_point t_waitStart;

// The pauses between tries of SQLite's own busy time-out: short at first, then 100 ms.
constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// SQLite calls it each time it finds the lock taken (count 0 at the first), until it
// returns 0 (give up) or gets the lock. limit: the milliseconds to wait, as the pointer.
int busyWait(void* limit, int count)
{
    const Clock::time_point now = Clock::now();
    if (count == 0) {
        t_waitStart = now;
        LocalWaitSign* sign = g_sign.load();
        if (sign && !t_raised) {
            t_raised = sign;
            sign->waitBegins();
        }
    }
    const auto limitMs = static_cast<long long>(reinterpret_cast<std::intptr_t>(limit));
    const long long waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - t_waitStart).count();
    if (waited >= limitMs)
        return 0;
    const int pause = kPauses[std::min<std::size_t>(static_cast<std::size_t>(count), std::size(kPauses) - 1)];
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(pause, limitMs - waited)));
    return 1;
}

using BusyHandlerCall = decltype(&sqlite3_busy_handler);

// Taken from the library the SQLite driver has loaded, so that the handler is set on
// the engine that runs the connection.
BusyHandlerCall busyHandlerCall()
{
    static const BusyHandlerCall call = [] {
        QLibrary lib(QStringLiteral("sqlite3"), 0);
        return lib.load() ? reinterpret_cast<BusyHandlerCall>(lib.resolve("sqlite3_busy_handler")) : nullptr;
    }(); // the library stays loaded: the driver holds it too
    return call;
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

LocalWaitSign* setLocalWaitSign(LocalWaitSign* sign) { return g_sign.exchange(sign); }

bool setLocalBusyWait(QSqlDatabase& db, int milliseconds)
{
    const BusyHandlerCall call = busyHandlerCall();
    sqlite3* handle = handleOf(db);
    if (!call || !handle)
        return false;
    if (milliseconds <= 0)
        return call(handle, nullptr, nullptr) == SQLITE_OK;
    return call(handle, &busyWait, reinterpret_cast<void*>(static_cast<std::intptr_t>(milliseconds))) == SQLITE_OK;
}

LocalWaitScope::~LocalWaitScope()
{
    if (LocalWaitSign* sign = t_raised) {
        t_raised = nullptr;
        sign->waitEnds();
    }
}

} // namespace vx::db
