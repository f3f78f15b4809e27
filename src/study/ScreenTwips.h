#pragma once
// The full screen size in twips, as the edit jumps test it before opening the editor.
#include <QSize>

namespace vx {

// The seam of MainWindowSeams when set, else the primary screen; a size that cannot
// be read counts as 28800 x 16200.
QSize screenTwips();

} // namespace vx
