/*
 * Sorts a screen size into one of seven classes and publishes the result in three globals.
 * Detection reads the primary screen, snaps width and height separately to nominal sizes and picks
 * the largest class that both reach; setScreenClass() then writes code, width and height together,
 * so that they agree.
 */
#include "display/ScreenClass.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vx {

const std::array<ScreenClass, 7>& screenClasses()
{
    static const std::array<ScreenClass, 7> kClasses{{
        {1, 1024, 768},
        {2, 1280, 720},
        {3, 1280, 768},
        {6, 1366, 768},
        {8, 1440, 810},
        {10, 1600, 900},
        {12, 1920, 1080},
    }};
    return kClasses;
}

const ScreenClass* findScreenClass(int code)
{
    for (const ScreenClass& c : screenClasses())
        if (c.code == code)
            return &c;
    return nullptr;
}

namespace {

// The limits lie below the nominal widths, so 1590 pixels still count as 1600, while 1500 fall
// back to 1440.
int snapWidth(int px)
{
    if (px > 1900) return 1920;
    if (px > 1580) return 1600;
    if (px > 1410) return 1440;
    if (px > 1350) return 1366;
    if (px > 1250) return 1280;
    if (px > 1000) return 1024;
    return 800;
}

int snapHeight(int px)
{
    if (px > 1180) return 1200;
    if (px > 1050) return 1080;
    if (px > 980) return 1000;
    if (px > 880) return 900;
    if (px > 790) return 810;
    if (px > 750) return 768;
    if (px > 700) return 720;
    return 600;
}

int twipsToWholePixels(qint32 twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); } // half to even

} // namespace

quint8 screenClassForTwips(qint32 widthTwips, qint32 heightTwips)
{
    const int w = snapWidth(twipsToWholePixels(widthTwips));
    const int h = snapHeight(twipsToWholePixels(heightTwips));
    // Largest first; the snapped sizes 800, 600, 1000 and 1200 only decide which class is reached.
    for (int code : {12, 10, 8, 6, 3}) {
        // Both sides must fit: 1680 x 1050 snaps to 1600 x 1000, misses code 12 and gets code 10.
        // The listed codes must stay in the table, as the pointer is not tested.
        const ScreenClass* c = findScreenClass(code);
        if (w >= c->widthPx && h >= c->heightPx)
            return c->code;
    }
    // 1280 x 720 gives 2; anything narrower or lower gives 1, even 800 x 600.
    return (w < 1280 || h < 720) ? 1 : 2;
}

bool setScreenClass(quint8 code)
{
    const ScreenClass* c = findScreenClass(code);
    if (!c)
        return false;
    PingMuMoShi = c->code;
    XueXiKuan = c->widthTwips();
    XueXiGao = c->heightTwips();
    return true;
}

void JianCeFenBianLv()
{
    qint32 widthTwips = 1920 * 15;
    qint32 heightTwips = 1080 * 15;
    // QGuiApplication::primaryScreen() needs a GUI application; under a plain core application the
    // preset size stands and gives class 12.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->size(); // logical pixels, the whole screen
            if (size.width() > 0)
                widthTwips = size.width() * 15;
            if (size.height() > 0)
                heightTwips = size.height() * 15;
        }
    }
    setScreenClass(screenClassForTwips(widthTwips, heightTwips));
}

} // namespace vx
