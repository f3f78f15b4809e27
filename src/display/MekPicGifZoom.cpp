/*
 * Computes in twips where the magnified picture and the zoom buttons go, without touching a
 * widget. magnifiedRect gives the starting place, panTarget moves it from a press and a release,
 * and planButtons derives the button state from the size state and file type. Nothing is kept
 * between calls.
 */
#include "display/MekPicGifZoom.h"

#include "core/ViewerTypes.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace vx::zoom {

namespace {
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundTw(double v) { return static_cast<int>(std::nearbyint(v)); }
}

QRect magnifiedRect(QSize enlargedTw, QSize viewerTw)
{
    const int w = roundTw(enlargedTw.width() * kMagnification);
    const int h = roundTw(enlargedTw.height() * kMagnification);
    // An enlarged size of 1000x800 in a viewer of the same size gives 1600x1280 at (-300, -240),
    // so equal parts overhang on opposite sides.
    return QRect(roundTw((viewerTw.width() - w) / 2.0), roundTw((viewerTw.height() - h) / 2.0), w, h);
}

QPoint panTarget(const QRect& pictureTw, QSize viewerTw, QPoint pressTw, QPoint releaseTw)
{
    const int ch = viewerTw.height(), cw = viewerTw.width();
    const int ih = pictureTw.height(), iw = pictureTw.width();
    const int t = pictureTw.top(), l = pictureTw.left();
    if (!(iw > cw || ih > ch))
        return pictureTw.topLeft();
    int dy = releaseTw.y() - pressTw.y();
    int dx = releaseTw.x() - pressTw.x();
    if (std::abs(dy) < kClickTwips && std::abs(dx) < kClickTwips) {
        // A click: move as if dragged from the viewer's centre to the clicked point.
        dy = roundTw(t + releaseTw.y() - ch / 2.0);
        dx = roundTw(l + releaseTw.x() - cw / 2.0);
    }
    int top = t + dy;
    if (top > 0) top = 0;
    // For a picture 1280 high in a viewer 800 high, top stays within -480..0, so no gap opens at
    // either edge.
    if (top < ch - ih) top = ch - ih;
    int left = l + dx;
    if (left > 0) left = 0;
    if (left < cw - iw) left = cw - iw;
    return QPoint(left, top);
}

qint16 toField(double twips)
{
    const double r = std::nearbyint(twips);
    // The bounds are tested before the cast, because converting an out-of-range double to an
    // integer is undefined; 40000 is stored as 32767.
    if (r > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (r < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

ButtonPlan planButtons(const ButtonInputs& in)
{
    ButtonPlan p;
    const bool magType = isMagnifyType(in.fileType);
    int top = 0, left = 0;
    if (in.gfd <= 1) {
        top = in.gcmdTop * 15;
        // Offsets are pixels at 15 twips each. The default 33 puts the button 495 twips from the
        // right edge, which leaves 45 beyond its 450 width.
        left = in.viewerWidthTw - in.gcmdLeft * 15;
        p.command1Enabled = true;
    } else {
        top = in.gcmdTop9 * 15;
        left = in.viewerWidthTw - in.gcmdLeft9 * 15;
        // In states 3 and 4 the button can still be visible but takes no click.
        p.command1Enabled = in.gfd == 2 && magType && in.fangDa;
    }
    p.command1Tw = QPoint(left, top);
    p.command2Tw = QPoint(left - kButtonGapTwips, top);
    // The type test ignores ZolFangDa: a JPG shows its buttons even when it may not
    // be magnified, since the enlarge step still applies.
    if (in.bianDa && (magType || in.sizesDiffer)) {
        p.command1Visible = true;
        p.command2Visible = in.gfd > 1;
    }
    return p;
}

bool isPictureType(const QString& t) { return viewerKindOf(t) == ViewerKind::Stretched; }

bool isMagnifyType(const QString& t) { return t == QLatin1String("JPG") || t == QLatin1String("BMP"); }

bool isFlashType(const QString& t) { return isMediaChildKind(viewerKindOf(t)); }

} // namespace vx::zoom
