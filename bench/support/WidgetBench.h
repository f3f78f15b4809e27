#pragma once
// What every widget benchmark does around its own set-up: offscreen unless a platform is
// named, the program's environment before the application object exists and its
// application set-up after, then Google Benchmark's run of what the file registered.
#include "platform/ui/AppSetup.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace vx::bench {

namespace detail {
// A base of WidgetBenchApp so that it runs before QApplication's constructor.
struct WidgetBenchEnvironment {
    WidgetBenchEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        vx::ui::prepareEnvironment();
    }
};
} // namespace detail

class WidgetBenchApp : private detail::WidgetBenchEnvironment, public QApplication {
public:
    WidgetBenchApp(int& argc, char** argv)
        : QApplication(argc, argv)
    {
        vx::ui::setUpApplication();
    }
};

// One turn of a running event loop: the pending events, then the deletions asked for
// with deleteLater(). processEvents() alone never runs those outside an event loop, so a
// bench driving a screen with it alone would keep every widget the screen lets go.
inline void deliverEvents()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline int runRegisteredBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vx::bench
