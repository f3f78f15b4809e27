// The network probe behind the main window's network buttons.
#include "platform/net/NetState.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(NetState, ADoubleDecidesUntilTheProbeIsRestored)
{
    const NetProbe previous = setNetProbe([] { return false; });
    EXPECT_FALSE(IsNetConnected());
    setNetProbe([] { return true; });
    EXPECT_TRUE(IsNetConnected());
    setNetProbe(previous);
    // The platform's answer: whatever it is, asking twice agrees (the backend loads once).
    EXPECT_EQ(IsNetConnected(), IsNetConnected());
}
