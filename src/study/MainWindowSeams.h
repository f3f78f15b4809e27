#pragma once
// The outside world as the main window sees it, replaceable as one set: tests run the
// real window offscreen without opening other areas' windows, reaching a server or
// depending on the screen and clock of the machine.
#include <QSize>
#include <QString>
#include <QTime>
#include <functional>

namespace vx {

struct MainWindowSeams {
    // Called with the opener's name ("openQuestionEditor", "startStudy:顺序" ...) before a
    // window of another area opens; true means handled (the real opener is skipped).
    std::function<bool(const QString& opener)> interceptOpen;
    // The remote link test (LianJieYcSql by default).
    std::function<bool()> linkTest;
    // Detects the screen class and sets PingMuMoShi/XueXiKuan/XueXiGao (JianCeFenBianLv).
    std::function<void()> detectScreenClass;
    // The full screen size in twips; an invalid size counts as 28800 x 16200.
    std::function<QSize()> screenTwips;
    // The local time of the motto.
    std::function<QTime()> clock;
};

// The seams in force; empty members mean the real ones.
MainWindowSeams& mainWindowSeams();

} // namespace vx
