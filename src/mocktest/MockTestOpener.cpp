/*
 * Runs the settings window modally and follows it with the test screen when the window asks for
 * that.
 */
#include "mocktest/MockTestOpener.h"

#include "core/Openers.h"
#include "mocktest/FrmKaoShi.h"
#include "mocktest/FrmSetKS.h"

#include <QApplication>

namespace vx {

void openTestSettings()
{
    // Declared outside the block so that the answer outlives the window, which is destroyed before
    // the test screen opens.
    FrmSetKS::Next next = FrmSetKS::Next::Nothing;
    {
        FrmSetKS window(QApplication::activeWindow());
        window.load();
        window.exec();
        next = window.next();
    }
    if (next == FrmSetKS::Next::TestScreen)
        openers().openTestScreen();
}

void openTestScreen() { runTestScreen(); }

} // namespace vx
