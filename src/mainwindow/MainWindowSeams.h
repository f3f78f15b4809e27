#pragma once
// The outside world as the main window sees it, replaceable as one set: tests run the
// real window offscreen without reaching a server or depending on the machine's screen.
// (Other areas' windows are replaced in the opener table, core/Openers.h; the time in
// core/Clock.h.)
#include <functional>

namespace vx {

struct MainWindowSeams {
    // The remote link test (LianJieYcSql by default).
    std::function<bool()> linkTest;
    // Detects the screen class and sets PingMuMoShi/XueXiKuan/XueXiGao (JianCeFenBianLv).
    std::function<void()> detectScreenClass;
};

// The seams in force; empty members mean the real ones.
MainWindowSeams& mainWindowSeams();

} // namespace vx
