#pragma once
// Pieces the timed question screens (simulated test, remote exam) share: their buttons,
// the option marks of a row, the answer row laid out for a type, and where the picture
// viewer goes after a size change.
#include "core/AnswerRules.h"
#include "platform/ui/FormKit.h"

#include <QPushButton>

class QLineEdit;

namespace vx {

class AnswerSheetGrid;
class MekPicGif;
class QuestionPanel;

// A screen button: never default, so that Enter keeps the screen's own meaning.
template <class Button = QPushButton>
QPushButton* screenButton(QWidget* parent, const QString& name, const QString& text, const QString& tip = {})
{
    QPushButton* b = ui::make<Button>(parent, name).text(text).tip(tip).cursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The marks on the option letters' tick labels (the panel's ticks were cleared).
void showOptionMarks(QuestionPanel& panel, const OptionMarks& marks);

// The answer row: the typed answer box, the answer button, next and mark.
struct AnswerRow {
    QLineEdit* typed = nullptr;
    QPushButton* answer = nullptr;
    QPushButton* next = nullptr;
    QPushButton* mark = nullptr;
    int raise = 0; // twips above the design's place (a short screen)
};
// Answering: the typed box for typed answers, the answer button "提交此回答" in the
// next button's colour from the multiple-choice types on, next and mark shown. Review:
// only the answer button, moved down, with the verdict's caption and colour.
void layoutAnswerRow(const AnswerRow& row, const AnswerSheetGrid& sheet, bool answering, int typeCode,
                     const ViewAnswerButton& verdict);

// On a very short screen (platform/ui/ShortScreen.h) the whole window (735 pixels inside a title bar) cannot
// show: the answer row and the answer sheet stand this many twips higher, the question
// rows end above them and the window is as much shorter. None on taller screens.
int shortScreenRaiseTwips(int screenHeightPixels);

// After a size change: the viewer in front; at its layout place at normal size, at the
// window's top left when enlarged.
void placeViewerAfterResize(MekPicGif* viewer);

} // namespace vx
