/*
 * Assigns a default-constructed seam record and a null opener, dropping whatever a test put there.
 */
#include "support/TestResets.h"

#include "mainwindow/HelpOpener.h"
#include "mainwindow/MainWindowSeams.h"

namespace vx::test {

void resetMainWindowState()
{
    mainWindowSeams() = {};
    setHelpFileOpener(nullptr);
}

} // namespace vx::test
