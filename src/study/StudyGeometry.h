#pragma once
// Where the study screen's window and its movable frames go: the window in pixels, the
// frames in twips.
#include <QMargins>
#include <QPoint>
#include <QRect>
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

// The window's outer rectangle (frame and title bar included) of the layout's size:
// centred in the free area of the screen (without panels), kept inside it where it
// fits and inside the whole screen where it does not.
QRect studyWindowFrame(QSize outer, QRect available, QRect screen);

// The client size that makes the outer size `outer` once the window manager has put
// its frame around the window.
QSize clientSizeInFrame(QSize outer, QMargins frame);

} // namespace vx::study
