#pragma once
// The simulated tests' window, as the main window opens it.
namespace vx {

// FrmSetKS, modal, a new instance. Hand-over: ChuanDi_MoShi = "设置参数" shows the
// settings layout, "模拟测试" the test layout; the window sets it to "" on unload.
void openTestSettings();

} // namespace vx
