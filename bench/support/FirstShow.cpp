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
#include <sys/resource.h>
#include <unistd.h>

namespace vx::bench {
namespace {
// A local loop, not QCoreApplication::quit(): quitting the application closes
// every window, and the main window deletes itself on close.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QEventLoop* loop, const char* reportLabel)
        : m_loop(loop)
        , m_reportLabel(reportLabel)
    {
    }
    bool painted = false;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            // The first timer after the paint: the window and its children are painted
            // and flushed, and nothing the window queued behind its paint has run yet.
            QTimer::singleShot(0, m_loop, [this] {
                if (m_reportLabel)
                    reportStartTime(m_reportLabel);
                m_loop->quit();
            });
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QEventLoop* m_loop;
    const char* m_reportLabel;
};
} // namespace

bool waitForFirstPaint(QWidget* w, const char* reportLabel)
{
    QEventLoop loop;
    PaintWatcher watcher(&loop, reportLabel);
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
    // The monotonic clock and the CPU time so far let a caller that noted the clock when
    // it started the process time it to this point (the process start time above has
    // the kernel's tick as its resolution).
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("%s: %.1f ms since process start (monotonic %lld ns, cpu %.3f ms)\n", label,
                millisecondsSinceProcessStart(), static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                cpuMs);
    std::fflush(stdout);
}

} // namespace vx::bench
