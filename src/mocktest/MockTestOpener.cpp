#include "mocktest/MockTestOpener.h"

#include "core/AreaPlaceholder.h"
#include "core/Openers.h"
#include "mocktest/FrmSetKS.h"

#include <QApplication>

namespace vx {

void openTestSettings()
{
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

void openTestScreen() { showAreaPlaceholder(QStringLiteral("模拟考试")); }

} // namespace vx
