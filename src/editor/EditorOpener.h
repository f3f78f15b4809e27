#pragma once
// The question editor's windows, as the rest of the program opens them.
namespace vx {

// FrmTianJia, modal, a new instance. Hand-over: ChuanDi_FaBiaoHao set to a question's
// 发表号 selects the single-question mode, "" the whole current paper (MyUserInfo.试卷号).
void openQuestionEditor();

} // namespace vx
