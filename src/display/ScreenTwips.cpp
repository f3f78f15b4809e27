/*
 * Supplies the screen size in twips from a replaceable source or the primary screen, with a fixed
 * size as the last resort.
 */
#include "display/ScreenTwips.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/ShortScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace vx {
namespace {
ScreenTwipsSource& source()
{
    static ScreenTwipsSource s;
    return s;
}
} // namespace

QSize screenTwips()
{
    QSize size;
    if (const auto& seam = source())
        size = seam();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = screen->size() * ui::kTwipsPerPixel;
    // One side of zero or less discards both sides.
    return size.isValid() && !size.isEmpty() ? size : QSize(28800, 16200);
}

bool isShortScreen()
{
    return ui::isShortScreenTwips(screenTwips().height());
}

ScreenTwipsSource setScreenTwipsSource(ScreenTwipsSource s)
{
    // After the swap s holds the previous source, so a caller can put it back later.
    std::swap(source(), s);
    return s;
}

} // namespace vx
