#pragma once
// The simulated tests' windows, as the rest of the program opens them.
namespace vx {

// FrmSetKS, modal, a new instance. Hand-over: ChuanDi_MoShi = "设置参数" shows the
// settings layout, anything else ("模拟测试") the test layout; the window sets it to ""
// on unload. A new or resumed test opens the test screen once the window has closed.
void openTestSettings();
// FrmKaoShi, modal: the current user's simulated test, open for answering while 考题号 is
// set, else in review. Its edit jump opens the question editor once it has closed.
void openTestScreen();

} // namespace vx
