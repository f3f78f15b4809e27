/*
 * Converts twips to pixels and places widgets, ignoring a null widget.
 */
#include "display/ApplyGeometry.h"

#include "platform/ui/Geometry.h"

#include <QWidget>

#include <algorithm>

namespace vx {

void applyGeometry(QWidget* w, int left, int top, int width, int height)
{
    if (w)
        w->setGeometry(ui::twipsRect(left, top, width, height));
}

void applyGeometry(QWidget* w, int left, int top, int width, int height, bool visible)
{
    if (!w)
        return;
    applyGeometry(w, left, top, width, height);
    w->setVisible(visible);
}

void applyLine(QWidget* w, int x1, int x2, int y1, int y2)
{
    if (!w)
        return;
    // The ends may come in either order. Each end is converted before subtracting, so rules
    // meeting at one point also meet in pixels: x from 1500 to 150 gives left 10, width 90. Equal
    // y values give height 0, raised to 1.
    const int left = ui::twipsToPixels(std::min(x1, x2));
    const int top = ui::twipsToPixels(std::min(y1, y2));
    const int width = std::max(1, ui::twipsToPixels(std::max(x1, x2)) - left);
    const int height = std::max(1, ui::twipsToPixels(std::max(y1, y2)) - top);
    w->setGeometry(left, top, width, height);
}

} // namespace vx
