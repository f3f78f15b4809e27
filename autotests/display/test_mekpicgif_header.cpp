// The viewer's header stands on its own: hosts include only it.
#include "display/MekPicGif.h"

#include <gtest/gtest.h>

TEST(MekPicGifHeader, UsableWithoutTheChildHeaders)
{
    vx::MekPicGif viewer;
    EXPECT_NE(viewer.flash1(), nullptr);
    EXPECT_EQ(viewer.Gfd(), 0);
}
