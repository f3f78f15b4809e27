#include "study/StudyGeometry.h"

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
    const double centre = toLeft ? windowWidth / 4.0 : windowWidth * 0.75;
    return static_cast<int>(std::nearbyint(centre - frameWidth / 2.0)); // halves to even
}

} // namespace vx::study
