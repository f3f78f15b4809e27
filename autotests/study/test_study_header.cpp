// The rules of the study screen's header and window, apart from any window: the category
// caption, the widths of the widest texts, the header labels' places, and the window's
// outer rectangle on the screen.
#include "study/StudyGeometry.h"
#include "study/StudyHeader.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

using namespace vx;
using namespace vx::study;

// Stands in the global namespace, where QRect is declared, because GoogleTest finds PrintTo
// through the argument's namespace. A failed comparison then prints a rectangle as "43,24
// 1280x720".
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

TEST(StudyHeader, CategoryCaptionTakesTheStageOnlyWhenThereIsOne)
{
    struct Case { const char* category; const char* stage; const char* code; const char* want; };
    // The stage is added when its code is neither empty nor "0" and its name is not blank. Only
    // then is the category trimmed, so the third row keeps its blanks. An empty category does not
    // keep the stage away.
    const Case cases[] = {
        {"电工", "初级", "01", "电工～初级"},
        {" 电工 ", " 初级 ", "01", "电工～初级"}, // both trimmed around the "～"
        {" 电工 ", "初级", "0", " 电工 "},        // stage code "0": the category as stored
        {"电工", "初级", "", "电工"},
        {"电工", "  ", "01", "电工"},             // a blank stage name
        {"电工", "", "01", "电工"},
        {"", "初级", "01", "～初级"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(categoryCaption(QString::fromUtf8(c.category), QString::fromUtf8(c.stage), QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.want))
            << c.category << "|" << c.stage << "|" << c.code;
}

TEST(StudyHeader, WidestTextsHoldEveryTextOfTheirKind)
{
    // Run with two fonts, since the widths of digits and letters relative to each other depend on
    // the font.
    for (const QFont& font : {QApplication::font(), QFont(QStringLiteral("宋体"), 12, QFont::Bold)}) {
        const QFontMetrics fm(font);
        // The nine-digit numbers use different digits, so a width that was measured for one digit
        // must also hold the others.
        for (const char* counter : {"0", "38", "123456789", "999999999", "111111111"})
            EXPECT_GE(counterWidth(fm), textWidth(fm, QString::fromUtf8(counter))) << counter;
        for (const char* points : {"0.5", "25.0", "100.0", "999.9"})
            EXPECT_GE(pointsWidth(fm), textWidth(fm, QString::fromUtf8(points))) << points;
        // The blanks inside these names matter: a category shown alone keeps them, while a caption
        // with a stage is trimmed. The width has to hold both forms.
        const QStringList categories = {QStringLiteral("汉语"), QStringLiteral(" 计算机基础 "), QStringLiteral("IT")};
        const QStringList stages = {QStringLiteral("初中"), QStringLiteral("小学高年级 ")};
        const int widest = categoryWidth(fm, categories, stages);
        for (const QString& c : categories) {
            EXPECT_GE(widest, textWidth(fm, c));
            for (const QString& s : stages)
                EXPECT_GE(widest, textWidth(fm, categoryCaption(c, s, QStringLiteral("01"))));
        }
        // Without stages no caption is longer than the category itself, so the two widths are
        // equal and not merely sufficient.
        EXPECT_EQ(categoryWidth(fm, categories, {}), widestText(fm, categories));
        EXPECT_EQ(widestText(fm, {}), 0);
    }
}

TEST(StudyHeader, LabelsKeepTheirPlacesWithoutOverlapping)
{
    using A = HeaderAlign;
    // One row as the first screen class lays it out: 本题： points 分 right / answers,
    // with the category and the type before them; a second row elsewhere.
    struct Case {
        const char* what;
        // places and want correspond by index. The labels need not be listed from left to right,
        // as the first row shows.
        QList<HeaderSlot> places;
        int rightEdge;
        QList<QRect> want;
    };
    // The first label is 72 wide and has to end at 900, so it starts at 828. The centred one at
    // 900 takes the room up to 917, which makes 17. The label at 132 wants 500 but is cut to 340
    // by its neighbour at 472, while the one at 720 keeps its 40 although there is room up to 768.
    const QList<HeaderSlot> row = {
        {845, 8, 72, 20, A::EndsAtNext}, {900, 8, 8, 20, A::Centre}, {917, 8, 72, 20, A::Left},
        {672, 8, 48, 20, A::Left},       {720, 8, 40, 20, A::Left},  {768, 8, 16, 20, A::Left},
        {132, 8, 500, 20, A::Left},      {472, 8, 150, 20, A::Left},
    };
    const QList<QRect> rowPlaces = {
        {828, 8, 72, 20},  {900, 8, 17, 20}, {917, 8, 72, 20}, {672, 8, 48, 20},
        {720, 8, 40, 20},  {768, 8, 16, 20}, {132, 8, 340, 20}, {472, 8, 150, 20},
    };
    // Expected numbers, case by case. A 200 wide counter ending at 900 would start at 700, but the
    // label before it ends at 784, so 116 remain. 1118 + 200 passes 1280 by 38, hence 1080. 1197 +
    // 85 passes it by 2, so the last label moves to 1195, the slash shrinks to 15 and the counter
    // before it still ends at 1180. With the edge at 250, the last label moves 50 into the gap.
    // With no gap and the edge at 150, it is cut to 50.
    const Case cases[] = {
        {"wide counters grow to the left; a long category stops at the type", row, 1024, rowPlaces},
        {"a narrow counter still ends at the slash",
         {{845, 8, 30, 20, A::EndsAtNext}, {900, 8, 8, 20, A::Centre}},
         1024,
         {{845, 8, 55, 20}, {900, 8, 124, 20}}},
        {"a counter grows at most to the label before it",
         {{768, 8, 16, 20, A::Left}, {845, 8, 200, 20, A::EndsAtNext}, {900, 8, 8, 20, A::Centre}},
         1024,
         {{768, 8, 16, 20}, {784, 8, 116, 20}, {900, 8, 124, 20}}},
        {"rows apart do not limit each other; a row passing the window's edge moves left",
         {{898, 28, 300, 20, A::Left}, {1118, 6, 200, 20, A::Left}, {1100, 28, 100, 20, A::Left}},
         1280,
         {{898, 28, 202, 20}, {1080, 6, 200, 20}, {1100, 28, 100, 20}}},
        {"the answers counter at the edge takes room from the slash",
         {{1048, 6, 16, 20, A::Left}, {1125, 6, 85, 20, A::EndsAtNext}, {1180, 6, 8, 20, A::Centre},
          {1197, 6, 85, 20, A::Left}},
         1280,
         {{1048, 6, 16, 20}, {1095, 6, 85, 20}, {1180, 6, 15, 20}, {1195, 6, 85, 20}}},
        {"a row moves left only into its gaps, then the last label is cut",
         {{0, 6, 100, 20, A::Left}, {100, 6, 50, 20, A::Centre}, {200, 6, 100, 20, A::Left}},
         250,
         {{0, 6, 100, 20}, {100, 6, 50, 20}, {150, 6, 100, 20}}},
        {"no room at all",
         {{0, 6, 100, 20, A::Left}, {100, 6, 100, 20, A::Left}},
         150,
         {{0, 6, 100, 20}, {100, 6, 50, 20}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeHeader(c.places, c.rightEdge), c.want) << c.what;
}

TEST(StudyWindowFrame, TheOuterRectangleIsTheLayoutsOnTheScreen)
{
    struct Case {
        const char* what;
        QSize outer;
        // available is the part of the screen that panels leave free, and may be empty. Both use
        // coordinates that span the screens, so a second screen starts at 1920.
        QRect available, screen;
        QRect want;
    };
    const QRect wide(0, 0, 1366, 768);
    // Centring takes half of what is left: (1366 - 1280) / 2 = 43 and (768 - 720) / 2 = 24. Below
    // the top panel it is 27 + (741 - 720) / 2, which is 37 in whole numbers. A window taller than
    // the free area is placed by the whole screen instead, and one larger than the screen starts
    // at its top left, never at a negative place.
    const Case cases[] = {
        {"the automatic class fills the screen", {1366, 768}, wide, wide, wide},
        {"a smaller class is centred", {1280, 720}, wide, wide, {43, 24, 1280, 720}},
        {"centred in the free area below a top panel", {1280, 720}, {0, 27, 1366, 741}, wide, {43, 37, 1280, 720}},
        {"too tall for the free area: kept on the screen", {1366, 768}, {0, 27, 1366, 741}, wide, wide},
        {"too tall above a bottom panel: from the top", {1366, 768}, {0, 0, 1366, 728}, wide, wide},
        {"larger than the screen: from its top left", {1280, 720}, {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 1280, 720}},
        {"a second screen", {1920, 1080}, {1920, 0, 1920, 1050}, {1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}},
        {"no free area known: the screen", {1024, 768}, {}, wide, {171, 0, 1024, 768}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(studyWindowFrame(c.outer, c.available, c.screen), c.want) << c.what;
}

TEST(StudyWindowFrame, TheClientAreaLeavesRoomForTheFrame)
{
    // QMargins takes left, top, right, bottom: 1366 - 1 - 1 = 1364 and 768 - 24 - 1 = 743.
    EXPECT_EQ(clientSizeInFrame({1366, 768}, QMargins(1, 24, 1, 1)), QSize(1364, 743));
    EXPECT_EQ(clientSizeInFrame({1280, 720}, QMargins()), QSize(1280, 720));
    // Margins larger than the window would give 10 - 40 = -30, so each side is held at 1 or more.
    EXPECT_EQ(clientSizeInFrame({10, 10}, QMargins(20, 20, 20, 20)), QSize(1, 1));
}
