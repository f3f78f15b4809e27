// The display layer's part of the reset after every test: the screen-class globals,
// the layout block and the screen-size source.
#include "display/MekSetWeiZhi.h"
#include "display/ScreenClass.h"
#include "display/ScreenTwips.h"
#include "layout_test_fields.h"
#include "support/TestResets.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(TestResets, DisplayStateGoesBackToAFreshRun)
{
    ASSERT_TRUE(setScreenClass(8));
    SetWeiZhiXueXi(3, true);
    ASSERT_FALSE(test::buJuDifferences(BuJuBlock{}, BuJu).empty());
    int asked = 0;
    setScreenTwipsSource([&] {
        ++asked;
        return QSize(100, 100);
    });

    test::resetDisplayState();

    EXPECT_EQ(PingMuMoShi, 0);
    EXPECT_EQ(XueXiKuan, 0);
    EXPECT_EQ(XueXiGao, 0);
    EXPECT_TRUE(test::buJuDifferences(BuJuBlock{}, BuJu).empty());
    screenTwips();
    EXPECT_EQ(asked, 0);
}
