#pragma once
// The opener table: every window an area offers to the rest of the program, as one
// set of typed calls. src/app fills it from the areas' opener headers at start-up;
// windows open other areas' windows only through it, so no area includes another
// area's header, and tests replace single members to record or stub a window.
//
// Every opener is modal (it returns when its window has closed) and takes its input
// from the hand-over globals (AppState::ChuanDi_*), set by the caller before the call.
#include "core/QuestionScope.h"

#include <functional>

namespace vx {

struct Openers {
    using Open = std::function<void()>;

    // study: the three study buttons (scope, order, the study screen).
    std::function<void(StudyOrder)> startStudy;
    // editor: FrmTianJia (ChuanDi_FaBiaoHao: one question, or "" for the current paper).
    Open openQuestionEditor;
    // papers: FrmShiJuanEdit (ChuanDi_ShiJuanHao, ChuanDi_MoShi), FrmSuoJian, FrmGeShi,
    // FrmMekSQL.
    Open openPaperEditor;
    Open openCompaction;
    Open openFormatTool;
    Open openDbConsole;
    // mocktest: FrmSetKS (ChuanDi_MoShi "设置参数" or "模拟测试"), FrmKaoShi (the current
    // user's simulated test).
    Open openTestSettings;
    Open openTestScreen;
    // transfer: FrmDaoRuChu on the current paper.
    Open openImportExport;
    // remote: FrmYcZhuCe, FrmYcUser1, FrmShiJuanUp, FrmXiaZaiSJ, FrmCnnLocal, FrmFar.
    Open openRemoteLogin;
    Open openRemoteProfile;
    Open openPaperUpload;
    Open openPaperDownload;
    Open openServerAddress;
    Open openSync;
    // exams: FrmKsDengLu.
    Open openExamLogin;
    // mainwindow: the RTF help window FrmHelp, and the help file (F1 and "帮助文档").
    Open openHelpWindow;
    Open openHelpFile;
};

// The table in force. Before it is filled (and after resetOpeners) every member shows
// the honest "not built yet" notice, so a call never lands on an empty function.
Openers& openers();
// Puts every member back to that notice.
void resetOpeners();

} // namespace vx
