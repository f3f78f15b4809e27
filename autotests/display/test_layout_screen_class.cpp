#include "display/ScreenClass.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

using namespace vx;

TEST(LayoutScreenClass, DetectionBySize)
{
    struct Case { int w, h; int code; };
    const Case cases[] = {
        {1920, 1080, 12}, {1920, 1200, 12}, {2560, 1440, 12}, {1901, 1051, 12},
        {1900, 1080, 10}, {1680, 1050, 10},
        {1440, 900, 8},   {1536, 864, 8},
        {1600, 768, 6},   {1360, 768, 6},
        {1280, 1024, 3},  {1280, 800, 3},
        {1280, 720, 2},   {1366, 720, 2},
        {1280, 600, 1},   {1024, 768, 1}, {1250, 1024, 1}, {800, 600, 1},
        // the snapping bounds on both sides
        {1581, 900, 10},  {1580, 900, 8}, {1411, 810, 8}, {1410, 810, 6}, {1351, 768, 6}, {1350, 768, 3},
        {1251, 751, 3},   {1251, 750, 2}, {1251, 701, 2}, {1251, 700, 1}, {1250, 720, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenClassForTwips(c.w * 15, c.h * 15), c.code) << c.w << " x " << c.h;
    // 1920 x 1080 pixels of 12 twips count as 1536 x 864.
    EXPECT_EQ(screenClassForTwips(23040, 12960), 8);
    // Twips go to the nearest whole pixel before snapping: 1410.47 px is 1410, 1410.53 px is 1411.
    EXPECT_EQ(screenClassForTwips(21157, 810 * 15), 6);
    EXPECT_EQ(screenClassForTwips(21158, 810 * 15), 8);
}

TEST(LayoutScreenClass, ChoiceWritesTheClassTable)
{
    struct Case { quint8 code; qint32 w, h; };
    const Case cases[] = {{1, 15360, 11520}, {2, 19200, 10800}, {3, 19200, 11520}, {6, 20490, 11520},
                          {8, 21600, 12150}, {10, 24000, 13500}, {12, 28800, 16200}};
    for (const Case& c : cases) {
        ASSERT_TRUE(setScreenClass(c.code));
        EXPECT_EQ(PingMuMoShi, c.code);
        EXPECT_EQ(XueXiKuan, c.w);
        EXPECT_EQ(XueXiGao, c.h);
    }
    for (quint8 unused : {0, 4, 5, 7, 9, 11, 13}) {
        EXPECT_FALSE(setScreenClass(unused)) << int(unused);
        EXPECT_EQ(PingMuMoShi, 12); // left as it was
        EXPECT_EQ(findScreenClass(unused), nullptr);
    }
}

TEST(LayoutScreenClass, DetectsThePrimaryScreen)
{
    // Worked out by hand for the screens tests meet: the offscreen platform's 800 x 800
    // and common desktops (logical pixels).
    struct Case { QSize px; quint8 code; qint32 w, h; };
    const Case known[] = {
        {{800, 800}, 1, 15360, 11520},    {{800, 600}, 1, 15360, 11520},    {{1024, 768}, 1, 15360, 11520},  {{1280, 720}, 2, 19200, 10800},
        {{1280, 1024}, 3, 19200, 11520},  {{1366, 768}, 6, 20490, 11520},  {{1440, 900}, 8, 21600, 12150},
        {{1536, 864}, 8, 21600, 12150},   {{1600, 900}, 10, 24000, 13500}, {{1680, 1050}, 10, 24000, 13500},
        {{1920, 1080}, 12, 28800, 16200}, {{2560, 1440}, 12, 28800, 16200}, {{3840, 2160}, 12, 28800, 16200},
    };
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize px = screen->size();
    const auto c = std::find_if(std::begin(known), std::end(known), [&](const Case& k) { return k.px == px; });
    if (c == std::end(known))
        GTEST_SKIP() << "no worked-out class for a " << px.width() << " x " << px.height() << " screen";
    // Start from another class, so that a detection that leaves the globals fails.
    ASSERT_TRUE(setScreenClass(c->code == 12 ? 1 : 12));
    JianCeFenBianLv();
    EXPECT_EQ(PingMuMoShi, c->code);
    EXPECT_EQ(XueXiKuan, c->w);
    EXPECT_EQ(XueXiGao, c->h);
}
