#pragma once
// The program's help: the HTML guide beside the program (F1 and the help buttons) and
// the RTF help window FrmHelp of the reserved accounts.
#include <QUrl>
#include <functional>

namespace vx {

// Opens app().HelpFile in the desktop's viewer; a missing file gives a message.
void openHelpFile();
// FrmHelp, modal, a new instance.
void openHelpWindow();

// The call that hands a local file to the desktop (QDesktopServices by default). Tests
// install a recorder; nullptr restores the default. Returns the previous one.
using FileOpener = std::function<void(const QUrl&)>;
FileOpener setHelpFileOpener(FileOpener opener);

} // namespace vx
