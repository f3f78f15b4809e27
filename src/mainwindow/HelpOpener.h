#pragma once
// The program's help: the HTML guide beside the program (F1 and the help buttons) and
// the RTF help window FrmHelp of the reserved accounts.
#include <QUrl>
#include <functional>

namespace vx {

// Opens app().HelpFile in the desktop's viewer. A missing file gives a message, and
// so does a desktop that cannot open it (the message names the file to open by hand).
void openHelpFile();
// FrmHelp, modal, a new instance, owned by and centred on the active window.
void openHelpWindow();

// The call that hands a local file to the desktop (QDesktopServices by default); it
// returns whether the desktop took it. Tests install a recorder; nullptr restores the
// default. Returns the previous one.
using FileOpener = std::function<bool(const QUrl&)>;
FileOpener setHelpFileOpener(FileOpener opener);

} // namespace vx
