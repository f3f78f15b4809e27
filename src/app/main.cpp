// The program's entry point: start-up decides, then the main window or a message.
#include "app/InstallOpeners.h"
#include "app/SmokeReport.h"
#include "core/MekMain.h"
#include "core/RemoteSession.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/LocalWaitPointer.h"
#include "platform/ui/MessageBoxNotifier.h"
#include "mainwindow/MainWindowOpener.h"

#include <QApplication>
#include <QLockFile>

namespace {

// Exit status of a start that was refused after its message: scripts and launchers
// see that the program did not run.
int refusedStartStatus(vx::StartupResult::Outcome outcome)
{
    return outcome == vx::StartupResult::Outcome::AlreadyRunning ? 2 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();

    vx::ui::MessageBoxNotifier notifier;
    vx::setNotifier(&notifier);
    // A statement that waits for another program's lock on the local file shows the busy pointer.
    const vx::ui::LocalWaitPointer waitPointer;
    vx::installSmokeReportIfAsked();

    const QString dir = QApplication::applicationDirPath();
    QLockFile lock(dir + QStringLiteral("/Vexa100.lock"));
    const vx::StartupResult result = vx::runStartupSequence(dir, &lock);
    if (result.outcome != vx::StartupResult::Outcome::Ok) {
        vx::msgBox(result.message);
        return refusedStartStatus(result.outcome);
    }
    vx::installOpeners();
    vx::showMainWindow();
    const int status = QApplication::exec();
    // The server forgets this run's sessions now rather than at their idle expiry.
    vx::endExamSession();
    vx::endRemoteSession();
    return status;
}
