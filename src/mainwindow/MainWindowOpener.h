#pragma once
// Opens the program's one modeless window, the main window FrmLogin.
class QWidget;

namespace vx {
// Creates and shows the main window; it deletes itself when closed.
QWidget* showMainWindow();
} // namespace vx
