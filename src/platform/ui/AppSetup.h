#pragma once
// The process and QApplication set-up shared by the program and its benchmarks,
// so that both start the same way.

namespace vx::ui {

// Before the QApplication exists: environment the Qt plug-ins read at load time.
void prepareEnvironment();
// Right after the QApplication exists: its name and version.
void setUpApplication();

} // namespace vx::ui
