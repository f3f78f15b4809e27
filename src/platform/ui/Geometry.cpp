/*
 * Converts stored lengths and colours to Qt's values and back, without keeping state.
 */
#include "platform/ui/Geometry.h"

#include <cmath>

namespace vx::ui {

int twipsToPixels(int twips)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel)); // FE_TONEAREST: half to even
}

int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Red sits in the low byte: 0x00FFFF00 gives red 0, green 255 and blue 255, which is cyan.
QColor colorFromBgr(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

quint32 bgrFromColor(const QColor& c)
{
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) | (static_cast<quint32>(c.blue()) << 16);
}

} // namespace vx::ui
