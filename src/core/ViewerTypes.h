#pragma once
// The file types the question picture viewer shows, and how it shows each. The picture
// store names its temporary files only with these types and the viewer picks its child
// by them: one list, so a picture that can be stored is never dropped on its way to
// the screen.
#include <QString>
#include <QStringList>

namespace vx {

enum class ViewerKind {
    None,        // not shown: the viewer says "无图片"
    Stretched,   // JPG BMP ICO CUR: a picture stretched over the viewer
    Animated,    // GIF
    Whole,       // PNG TIF: a picture drawn whole, its proportions kept
    FlashNotice, // SWF: cannot play here; a notice says so
    Sound,       // WAV MP3
    Video,       // AVI MPG MOV
};

// The kind of a three-letter type in upper case, as the viewer reads it from a file
// name ("JPG"); None for any other text.
ViewerKind viewerKindOf(const QString& upperType);

// Every type the viewer shows, upper case.
QStringList viewerTypes();

// Shown by the viewer's media child (everything but the stretched and animated pictures).
bool isMediaChildKind(ViewerKind kind);

} // namespace vx
