// The main window's part of the reset after every test: its seams and the help-file opener.
#include "core/AppState.h"
#include "mainwindow/HelpOpener.h"
#include "mainwindow/MainWindowSeams.h"
#include "support/TestResets.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(TestResets, MainWindowStateGoesBackToAFreshRun)
{
    mainWindowSeams().linkTest = [] { return true; };
    mainWindowSeams().detectScreenClass = [] {};
    setHelpFileOpener([](const QUrl&) { return true; });

    test::resetMainWindowState();

    EXPECT_FALSE(mainWindowSeams().linkTest);
    EXPECT_FALSE(mainWindowSeams().detectScreenClass);
    EXPECT_FALSE(setHelpFileOpener(nullptr)) << "the desktop's opener is back";
}
