/*
 * Measures the screen in twips, asking the seam before the primary screen.
 */
#include "study/ScreenTwips.h"

#include "platform/ui/Geometry.h"
#include "study/MainWindowSeams.h"

#include <QGuiApplication>
#include <QScreen>

namespace vx {

QSize screenTwips()
{
    QSize size;
    if (const auto& seam = mainWindowSeams().screenTwips)
        size = seam();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = screen->size() * ui::kTwipsPerPixel;
    // With neither source, size is still Qt's invalid -1 x -1 and takes the fallback.
    return size.isValid() && !size.isEmpty() ? size : QSize(28800, 16200);
}

} // namespace vx
