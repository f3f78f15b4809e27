#pragma once
// Running a question screen that can leave for the question editor (study, simulated
// test): the screen loads, runs modal and closes before the editor opens on the question
// it handed over in ChuanDi_FaBiaoHao.
#include "core/Openers.h"

#include <QApplication>

namespace vx {

// Screen: a QDialog with load() (false: not to be shown, its message said why) and
// editJumpRequested().
template <class Screen>
void runQuestionScreen()
{
    bool editJump = false;
    {
        Screen screen(QApplication::activeWindow());
        if (!screen.load())
            return;
        screen.exec();
        editJump = screen.editJumpRequested();
    }
    if (editJump)
        openers().openQuestionEditor();
}

} // namespace vx
