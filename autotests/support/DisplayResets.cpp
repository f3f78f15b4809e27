/*
 * Zeroes the display globals and removes the screen-size source, so no test inherits another's
 * layout.
 */
#include "support/TestResets.h"

#include "display/MekSetWeiZhi.h"
#include "display/ScreenClass.h"
#include "display/ScreenTwips.h"

namespace vx::test {

void resetDisplayState()
{
    PingMuMoShi = 0;
    XueXiKuan = 0;
    XueXiGao = 0;
    BuJu = BuJuBlock{};
    setScreenTwipsSource(nullptr);
}

} // namespace vx::test
