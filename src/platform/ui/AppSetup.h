#pragma once
// The process and QApplication set-up shared by the program and its benchmarks,
// so that both start the same way.

namespace vx::ui {

// Before the QApplication exists: environment the Qt plug-ins read at load time.
void prepareEnvironment();
// Right after the QApplication exists: its name and version, the design fonts and
// Qt's own Chinese texts.
void setUpApplication();

// The font names the windows give (宋体, 黑体 and the like) mapped onto installed
// families that draw every character the program shows.
void mapDesignFonts();
// Qt's own texts (standard buttons, file dialogs, text-box menus) in Chinese; false
// when the translation is not installed (the texts stay English).
bool loadQtTranslations();

} // namespace vx::ui
