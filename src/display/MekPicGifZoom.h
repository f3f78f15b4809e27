#pragma once
// The arithmetic of the viewer's zoom steps, kept apart from the widget so that the
// rules (all in twips) can be checked case by case.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace vx::zoom {

inline constexpr double kMagnification = 1.6;
inline constexpr int kButtonTwips = 450;     // both zoom buttons are square
inline constexpr int kButtonGapTwips = 480;  // Command2 sits this far left of Command1
inline constexpr int kClickTwips = 60;       // a shorter move than this is a click, not a drag

// The magnified picture: 1.6 times the enlarged size, centred on the viewer.
QRect magnifiedRect(QSize enlargedTw, QSize viewerTw);

// Where a drag (or a click) on the magnified picture moves it: the picture's new
// top-left, kept so that it covers the viewer. Positions are over the picture.
QPoint panTarget(const QRect& pictureTw, QSize viewerTw, QPoint pressTw, QPoint releaseTw);

// A pointer position stored in the 16-bit press and release fields; positions beyond
// their range (only on a very large magnified picture) are held at its bounds.
qint16 toField(double twips);

struct ButtonPlan {
    QPoint command1Tw;        // top-left of Command1
    QPoint command2Tw;        // top-left of Command2
    bool command1Visible = false;
    bool command1Enabled = false;
    bool command2Visible = false;
};

struct ButtonInputs {
    int gfd = 0;
    int viewerWidthTw = 0;
    int gcmdTop = 3, gcmdTop9 = 3, gcmdLeft = 33, gcmdLeft9 = 33; // pixels
    QString fileType;         // of ZolPicFile
    bool bianDa = true;       // ZolBianDa
    bool fangDa = true;       // ZolFangDa
    bool sizesDiffer = false;
};

// Button placement for the state: which buttons show, where, and whether the
// enlarge button takes a click.
ButtonPlan planButtons(const ButtonInputs& in);

// By the viewer's type list (core/ViewerTypes.h); types in upper case.
bool isPictureType(const QString& t);   // stretched in Image1: JPG BMP ICO CUR
bool isMagnifyType(const QString& t);   // JPG BMP
bool isFlashType(const QString& t);     // the media child: SWF PNG TIF WAV MP3 AVI MPG MOV

} // namespace vx::zoom
