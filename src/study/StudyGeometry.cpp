/*
 * Computes places for the study window and its frames from the sizes and points passed in, without
 * touching a widget. A dropped frame goes through the common clamp; the window is placed one axis
 * at a time by the same rule.
 */
#include "study/StudyGeometry.h"

#include <algorithm>
#include <cmath>

namespace vx::study {

QPoint clampAnswerFrame(QPoint topLeft, QSize frame, QSize window)
{
    const int maxLeft = window.width() - frame.width() - 60;
    const int maxTop = window.height() - frame.height() - 600;
    int left = topLeft.x();
    int top = topLeft.y();
    if (left < 0)
        left = 0;
    // The far limit is tested after zero and so has the last word. A 4000 wide frame in a 10000
    // wide window gets a left of at most 5940.
    if (left > maxLeft)
        left = maxLeft;
    if (top < 0)
        top = 0;
    if (top > maxTop)
        top = maxTop;
    return {left, top};
}

QPoint dropAnswerFrame(QPoint drop, QPoint grab, QSize frame, QSize window)
{
    return clampAnswerFrame(drop - grab, frame, window);
}

int explanationFrameLeft(bool toLeft, int windowWidth, int frameWidth)
{
    if (windowWidth < 21000)
        return toLeft ? 0 : windowWidth - frameWidth;
    // A 5000 wide frame on a 24000 wide window is centred on 6000 or 18000, so its left is 3500 or
    // 15500.
    const double centre = toLeft ? windowWidth / 4.0 : windowWidth * 0.75;
    return static_cast<int>(std::nearbyint(centre - frameWidth / 2.0)); // halves to even
}

namespace {

// One axis of the window's place.
int placeAlong(int size, int freeStart, int freeLength, int screenStart, int screenLength)
{
    // With a screen of 0 to 1080 and a free area of 1000 from 40, a size of 1060 starts at 20. The
    // outer max keeps a size above 1080 at the screen's start.
    if (size <= freeLength)
        return freeStart + (freeLength - size) / 2;
    // Larger than the free area: from its start, but never past the screen's far edge.
    return std::max(screenStart, std::min(freeStart, screenStart + screenLength - size));
}

} // namespace

QRect studyWindowFrame(QSize outer, QRect available, QRect screen)
{
    // An empty free area would give no usable start or length, so the whole screen stands in.
    if (available.isEmpty())
        available = screen;
    const int x = placeAlong(outer.width(), available.x(), available.width(), screen.x(), screen.width());
    const int y = placeAlong(outer.height(), available.y(), available.height(), screen.y(), screen.height());
    return {QPoint(x, y), outer};
}

QSize clientSizeInFrame(QSize outer, QMargins frame)
{
    return {std::max(1, outer.width() - frame.left() - frame.right()),
            std::max(1, outer.height() - frame.top() - frame.bottom())};
}

} // namespace vx::study
