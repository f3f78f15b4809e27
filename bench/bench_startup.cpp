// Start-up up to the first paint of the main window, against a large bank:
// the program's own start with the same QApplication set-up (run offscreen).
// Usage: bench_startup [program folder]; the folder's Vexa100.mdb is made as a
// large bank (200 papers x 500 questions) when it is not there yet.
#include "core/MekMain.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/MessageBoxNotifier.h"
#include "app/InstallOpeners.h"
#include "mainwindow/MainWindowOpener.h"
#include "support/FirstShow.h"
#include "support/LargeBank.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();
    vx::ui::MessageBoxNotifier notifier;
    vx::setNotifier(&notifier);

    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + QStringLiteral("/largebank");
    const QString dbPath = dir + QStringLiteral("/Vexa100.mdb");
    if (!QFileInfo::exists(dbPath)) {
        QDir().mkpath(dir);
        QElapsedTimer t;
        t.start();
        if (!vx::bench::makeLargeBank(dbPath)) {
            std::fprintf(stderr, "bench_startup: cannot make the large bank %s\n", qPrintable(dbPath));
            return 1;
        }
        std::printf("made the large bank in %.1f s\n", t.elapsed() / 1000.0);
        return 0; // the timed runs come after
    }

    vx::bench::reportStartTime("application ready");
    QLockFile lock(dir + QStringLiteral("/Vexa100.lock"));
    const vx::StartupResult result = vx::runStartupSequence(dir, &lock);
    vx::bench::reportStartTime("start-up sequence done");
    if (result.outcome != vx::StartupResult::Outcome::Ok) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(result.message));
        return 1;
    }
    vx::installOpeners();
    QWidget* w = vx::showMainWindow();
    vx::bench::reportStartTime("main window shown");
    if (!vx::bench::waitForFirstPaint(w, "main window"))
        return 1;
    return 0;
}
