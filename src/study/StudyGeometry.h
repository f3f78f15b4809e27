#pragma once
// Where the study screen's movable frames may go, in twips.
#include <QPoint>
#include <QSize>

namespace vx::study {

// XianWei_HuiDaKuang: the answer frame may touch the left and top edges and keeps
// 60 twips from the right and 600 from the bottom of the window's outer size.
QPoint clampAnswerFrame(QPoint topLeft, QSize frame, QSize window);

// The answer frame dropped at `drop` (window coordinates) when it was grabbed at `grab`
// (frame coordinates): the grab point comes to lie under the pointer, then the clamp.
QPoint dropAnswerFrame(QPoint drop, QPoint grab, QSize frame, QSize window);

// dcButLeft / dcButRight: the explanation frame's Left on a window of width
// windowWidth; narrow windows (below 21000) push it to an edge, wide ones to a quarter.
int explanationFrameLeft(bool toLeft, int windowWidth, int frameWidth);

} // namespace vx::study
