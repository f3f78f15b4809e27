#pragma once
// The question import and export window, as the main window opens it.
namespace vx {

// FrmDaoRuChu, modal, a new instance; works on the current paper MyUserInfo.试卷号
// (the caller has checked and loaded it). No hand-over global.
void openImportExport();

} // namespace vx
