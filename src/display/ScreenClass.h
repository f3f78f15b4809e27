#pragma once
// The seven screen classes of the study screen, their detection from the primary
// screen and the globals that carry the chosen class (module MekSetWeiZhi).
// Sizes are twips, 15 to the logical pixel.
#include <QtGlobal>

#include <array>

namespace vx {

struct ScreenClass {
    quint8 code;     // PingMuMoShi
    int widthPx;     // nominal size in pixels
    int heightPx;
    qint32 widthTwips() const { return widthPx * 15; }   // XueXiKuan
    qint32 heightTwips() const { return heightPx * 15; } // XueXiGao
};

// Codes 1, 2, 3, 6, 8, 10, 12 in this order (4, 5, 7, 9 and 11 are never used).
const std::array<ScreenClass, 7>& screenClasses();
// The class of a code, or nullptr when the code is none of the seven.
const ScreenClass* findScreenClass(int code);

// The detection rule on a screen size in twips (always one of the seven codes).
quint8 screenClassForTwips(qint32 widthTwips, qint32 heightTwips);

// Globals of the module: 0 / 0 / 0 until the first detection or choice.
inline quint8 PingMuMoShi = 0;
inline qint32 XueXiKuan = 0;
inline qint32 XueXiGao = 0;

// Detects the class of the primary screen (logical pixels x 15) and sets the three
// globals. A screen that cannot be read counts as 1920 x 1080. Never fails.
void JianCeFenBianLv();

// The main window's pick: sets the three globals from the class table. False (and
// nothing written) when the code is none of the seven.
bool setScreenClass(quint8 code);

} // namespace vx
