// The baseline of bench_startup: the same QApplication set-up showing an empty
// dialog, timed to its first paint.
#include "platform/ui/AppSetup.h"
#include "support/FirstShow.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();
    vx::bench::reportStartTime("application ready");
    QDialog dialog;
    dialog.show();
    if (!vx::bench::waitForFirstPaint(&dialog))
        return 1;
    vx::bench::reportStartTime("bare dialog");
    return 0;
}
