// The program's entry point: start-up decides, then the main window or a message.
#include "app/InstallOpeners.h"
#include "core/MekMain.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/MessageBoxNotifier.h"
#include "mainwindow/MainWindowOpener.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();

    vx::ui::MessageBoxNotifier notifier;
    vx::setNotifier(&notifier);

    const QString dir = QApplication::applicationDirPath();
    QLockFile lock(dir + QStringLiteral("/Vexa100.lock"));
    const vx::StartupResult result = vx::runStartupSequence(dir, &lock);
    if (result.outcome != vx::StartupResult::Outcome::Ok) {
        vx::msgBox(result.message);
        return 0;
    }
    vx::installOpeners();
    vx::showMainWindow();
    return QApplication::exec();
}
