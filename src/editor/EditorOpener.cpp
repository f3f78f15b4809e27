#include "editor/EditorOpener.h"

#include "core/Openers.h"
#include "editor/FrmTianJia.h"

#include <QApplication>

namespace vx {

void openQuestionEditor()
{
    bool toPaperEditor = false;
    {
        FrmTianJia editor(QApplication::activeWindow());
        if (!editor.load())
            return;
        editor.exec();
        toPaperEditor = editor.paperEditorRequested();
    }
    // ComManSetup has set ChuanDi_MoShi and ChuanDi_ShiJuanHao and closed the editor.
    if (toPaperEditor)
        openers().openPaperEditor();
}

} // namespace vx
