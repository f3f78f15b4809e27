#include "support/FirstShow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace vx::bench {
namespace {
// A local loop, not QCoreApplication::quit(): quitting the application closes
// every window, and the main window deletes itself on close.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QEventLoop* loop)
        : m_loop(loop)
    {
    }
    bool painted = false;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, m_loop, &QEventLoop::quit);
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QEventLoop* m_loop;
};
} // namespace

bool waitForFirstPaint(QWidget* w)
{
    QEventLoop loop;
    PaintWatcher watcher(&loop);
    w->installEventFilter(&watcher);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    w->removeEventFilter(&watcher);
    return watcher.painted;
}

double millisecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat: start time in clock ticks since boot.
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

void reportStartTime(const char* label)
{
    std::printf("%s: %.1f ms since process start\n", label, millisecondsSinceProcessStart());
    std::fflush(stdout);
}

} // namespace vx::bench
