#pragma once
// The remote exams' window, as the main window opens it.
namespace vx {

// FrmKsDengLu, modal, a new instance, after the caller's network check and link test;
// no hand-over global (the window clears KaoShiJiuXu itself).
void openExamLogin();

} // namespace vx
