#pragma once
// The diagnostic categories of the platform's services, one per kind of outside
// failure. They go to the log only (standard error; QT_LOGGING_RULES="vx.db=false"
// silences one); users see the program's own messages, never these lines.
//   vx.db     a statement, connection or transaction the driver refused: the statement
//             text and the engine's message, never bound values or connection strings
//   vx.rtf    rich text the reader could not take as written
//   vx.media  a picture, sound or film the media engine would not play
//   vx.ui     desktop services (file and address opening, fonts, screens, the modules
//             beside the program)
#include <QLoggingCategory>

namespace vx {

Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcRtf)
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
Q_DECLARE_LOGGING_CATEGORY(lcUi)

} // namespace vx
