/*
 * Connects the opener table to the functions that implement it, so code that knows only
 * core/Openers.h can open a window without including that window's area. openers() is taken by
 * reference, so the assignments change the table itself.
 */
#include "app/InstallOpeners.h"

#include "core/Openers.h"
#include "editor/EditorOpener.h"
#include "exams/ExamsOpener.h"
#include "mainwindow/HelpOpener.h"
#include "mocktest/MockTestOpener.h"
#include "papers/PapersOpener.h"
#include "remote/RemoteOpener.h"
#include "study/StudyLaunch.h"
#include "transfer/TransferOpener.h"

namespace vx {

// Must run before anything is opened through these entries; running it again just assigns the same
// functions.
void installOpeners()
{
    Openers& o = openers();
    o.startStudy = startStudy;
    o.openQuestionEditor = openQuestionEditor;
    o.openPaperEditor = openPaperEditor;
    o.openCompaction = openCompaction;
    o.openFormatTool = openFormatTool;
    o.openDbConsole = openDbConsole;
    o.openTestSettings = openTestSettings;
    o.openTestScreen = openTestScreen;
    o.openImportExport = openImportExport;
    o.openRemoteLogin = openRemoteLogin;
    o.openRemoteProfile = openRemoteProfile;
    o.openPaperUpload = openPaperUpload;
    o.openPaperDownload = openPaperDownload;
    o.openServerAddress = openServerAddress;
    o.openSync = openSync;
    o.openExamLogin = openExamLogin;
    o.openHelpWindow = openHelpWindow;
    o.openHelpFile = openHelpFile;
}

} // namespace vx
