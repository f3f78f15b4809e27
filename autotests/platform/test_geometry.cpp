/*
 * Checks twips to pixels at 15 to one, and colours with blue in the high byte to QColor and back.
 */
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, TwipsRoundHalfToEven)
{
    // As 15 is odd, no whole number of twips lands on an exact half: 112 is 7.47 and 113 is 7.53.
    const std::pair<int, int> cases[] = {{0, 0}, {15, 1}, {112, 7}, {113, 8}, {1275, 85}, {127, 8}, {7, 0}, {8, 1},
                                         {-15, -1}, {15360, 1024}};
    for (auto [tw, px] : cases)
        EXPECT_EQ(vx::ui::twipsToPixels(tw), px) << tw;
    EXPECT_EQ(vx::ui::twipsToPixels(1275 / 10 * 10 + 7), 85); // 1277 tw = 85.13 px
    EXPECT_EQ(vx::ui::twipsToPixels(15 * 8 + 7), 8);           // 8.47 px
}

TEST(Geometry, BgrColours)
{
    const QColor c = vx::ui::colorFromBgr(0x00FF8000u); // &H00FF8000& : blue FF, green 80, red 00
    EXPECT_EQ(c.red(), 0x00);
    EXPECT_EQ(c.green(), 0x80);
    EXPECT_EQ(c.blue(), 0xFF);
    EXPECT_EQ(vx::ui::bgrFromColor(c), 0x00FF8000u);
}
