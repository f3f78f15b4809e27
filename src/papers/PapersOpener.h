#pragma once
// The paper editor and the database maintenance windows, as the main window opens them.
// Each opens modal, as a new instance, and returns when the window has closed.
namespace vx {

// FrmShiJuanEdit. Hand-over: ChuanDi_ShiJuanHao (paper to show first, or "") and
// ChuanDi_MoShi ("添加" starts a new paper, "" browses); the window clears both.
void openPaperEditor();
// FrmSuoJian: compaction of the local database file; no hand-over.
void openCompaction();
// FrmGeShi: the RTF title-format tool; no hand-over.
void openFormatTool();
// FrmMekSQL: the developer database console; no hand-over.
void openDbConsole();

} // namespace vx
