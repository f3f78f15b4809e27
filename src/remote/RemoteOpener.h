#pragma once
// The remote link, account and paper exchange windows, as the main window opens them.
// Each opens modal, as a new instance, takes no hand-over global and returns when closed.
// The callers have checked the network and run the link test where that is needed.
namespace vx {

void openRemoteLogin();    // FrmYcZhuCe
void openRemoteProfile();  // FrmYcUser1
void openPaperUpload();    // FrmShiJuanUp
void openPaperDownload();  // FrmXiaZaiSJ
void openServerAddress();  // FrmCnnLocal
void openSync();           // FrmFar: server versions, base-data synchronisation

} // namespace vx
