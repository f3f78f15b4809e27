/*
 * Applies per-row state to widgets the calling screen owns: option marks, the answer row, and the
 * picture viewer's place. Nothing is stored here, so each call sets positions afresh from design
 * twips. The raise worked out from the screen height reaches the answer row through its raise
 * field, and is subtracted from each top.
 */
#include "display/TimedScreenKit.h"

#include "display/AnswerSheetGrid.h"
#include "display/MekSetWeiZhi.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ShortScreen.h"

#include <QLineEdit>

namespace vx {
namespace {

void placeTwips(QWidget* w, int left, int top) { w->move(ui::twipsToPixels(left), ui::twipsToPixels(top)); }

} // namespace

// A mark that is neither Tick nor Cross touches nothing, so marks of an earlier row stay unless
// cleared first.
void showOptionMarks(QuestionPanel& panel, const OptionMarks& marks)
{
    for (int i = 0; i < 5; ++i) {
        const OptionMark mark = marks[static_cast<std::size_t>(i)];
        if (mark == OptionMark::Tick)
            panel.markRight(i);
        else if (mark == OptionMark::Cross)
            panel.markWrong(i);
    }
}

void layoutAnswerRow(const AnswerRow& row, const AnswerSheetGrid& sheet, bool answering, int typeCode,
                     const ViewAnswerButton& verdict)
{
    placeTwips(row.typed, 1800, 8280 - row.raise);
    if (answering) {
        const bool typed = takesTypedAnswer(typeCode);
        row.typed->setVisible(typed);
        // Beside the typed box at 5160, else at 11880, the review place; with a raise of 600 the
        // top is 7680.
        placeTwips(row.answer, typed ? 5160 : 11880, 8280 - row.raise);
        // Review paints this same button in the verdict's colour, so answering must set colour and
        // caption again.
        ui::setButtonColour(row.answer, ui::bgrFromColor(row.next->palette().color(QPalette::Button)));
        row.answer->setText(QStringLiteral("提交此回答"));
        row.answer->setVisible(showsAnswerButton(typeCode));
        row.next->show();
        row.mark->show();
        return;
    }
    row.next->hide();
    row.mark->hide();
    row.typed->hide();
    placeTwips(row.answer, 11880, 8580 - row.raise);
    ui::setButtonColour(row.answer, ui::bgrFromColor(sheet.colour(verdict.colour)));
    row.answer->setText(verdict.caption);
    row.answer->show();
}

int shortScreenRaiseTwips(int screenHeightPixels)
{
    // 40 pixels: the 36 the window overshoots a 720-pixel screen with a 21-pixel title bar,
    // and a little for a taller title bar.
    constexpr int kRaiseTwips = 600;
    return ui::isVeryShortScreen(screenHeightPixels) ? kRaiseTwips : 0;
}

void placeViewerAfterResize(MekPicGif* viewer)
{
    viewer->raise();
    // BuJu is read at call time, so the row's layout must be set before this runs.
    if (viewer->Gfd() < 2)
        placeTwips(viewer, BuJu.Tu1Left, BuJu.Tu1Top);
    else
        viewer->move(0, 0);
}

} // namespace vx
