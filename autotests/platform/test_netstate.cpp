// The network probe behind the main window's network buttons.
#include "platform/net/NetState.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(NetState, ADoubleDecidesUntilTheProbeIsRestored)
{
    int asked = 0;
    {
        const test::ScopedSeam offline(setNetProbe, [&] {
            ++asked;
            return false;
        });
        EXPECT_FALSE(IsNetConnected());
        {
            const test::ScopedSeam online(setNetProbe, [] { return true; });
            EXPECT_TRUE(IsNetConnected());
        }
        EXPECT_FALSE(IsNetConnected()); // the outer double is back
        EXPECT_EQ(asked, 2);
    }
    // The platform's probe answers again: the double is never asked after its scope.
    IsNetConnected();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(setNetProbe(nullptr)) << "the platform's probe is reported as empty";
}
