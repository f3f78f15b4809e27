#pragma once
// Layouts are kept in twips (15 to the logical pixel) and colours in the stored BGR
// form (&H00BBGGRR&); these are the one place where they become Qt values.
#include <QColor>
#include <QRect>

namespace vx::ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounding half to even (7.5 px -> 8, 8.5 px -> 8).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QRect twipsRect(int left, int top, int width, int height);

QColor colorFromBgr(quint32 bgr);
quint32 bgrFromColor(const QColor& c);

} // namespace vx::ui
