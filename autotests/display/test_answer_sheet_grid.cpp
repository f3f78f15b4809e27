// The answer sheet shared by the timed question screens: where its number buttons sit,
// that a click reports its number, and that painting takes the legend's colour as it is
// when painted.
#include "display/AnswerSheetGrid.h"
#include "platform/ui/Geometry.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vx;

TEST(AnswerSheetGrid, NumbersSitInFourRowsOfThirtyAndReportTheirClicks)
{
    QWidget frame;
    int clicked = 0;
    AnswerSheetGrid grid(&frame, [&](int n) { clicked = n; });
    struct Case { int number; int left; int top; };
    // Positions are in twips: columns are 480 apart from 120, rows 360 apart from 80. Number 31
    // starts the second row at 80 + 360 = 440, and 120 ends the fourth at 80 + 3 * 360 = 1160.
    const Case cases[] = {{1, 120, 80}, {30, 120 + 480 * 29, 80}, {31, 120, 440}, {120, 120 + 480 * 29, 1160}};
    for (const Case& c : cases) {
        QPushButton* b = grid.number(c.number);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QStringLiteral("dcButton1_%1").arg(c.number));
        EXPECT_EQ(b->text(), QString::number(c.number));
        EXPECT_EQ(b->pos(), QPoint(ui::twipsToPixels(c.left), ui::twipsToPixels(c.top))) << c.number;
        // In a dialog, an auto-default button would take the Enter key once it has the focus.
        EXPECT_FALSE(b->autoDefault());
    }
    // click() calls the handler before it returns, so the number can be checked at once.
    grid.number(77)->click();
    EXPECT_EQ(clicked, 77);
    EXPECT_FALSE(grid.legend(SheetState::NoQuestion)->isEnabled());
    EXPECT_EQ(grid.legend(SheetState::Marked)->text(), QStringLiteral("26"));
}

TEST(AnswerSheetGrid, PaintingTakesTheLegendColourAsItIsThen)
{
    QWidget frame;
    AnswerSheetGrid grid(&frame, [](int) {});
    EXPECT_EQ(grid.colour(SheetState::Marked), QColor(0, 0, 255));
    EXPECT_EQ(grid.colour(SheetState::Unanswered), QColor(72, 155, 255));
    grid.paint(5, SheetState::Wrong);
    EXPECT_EQ(grid.number(5)->palette().color(QPalette::Button), QColor(255, 0, 0));

    // The legend button's palette is the source of the colour. It is changed after the grid was
    // built, so a colour copied at construction would fail here.
    QPushButton* answered = grid.legend(SheetState::Answered);
    QPalette p = answered->palette();
    p.setColor(QPalette::Button, QColor(1, 2, 3));
    answered->setPalette(p);
    grid.paint(6, SheetState::Answered);
    EXPECT_EQ(grid.number(6)->palette().color(QPalette::Button), QColor(1, 2, 3));
}
