/*
 * Defines the logging categories, each with the name used in filter rules.
 */
#include "platform/Logging.h"

namespace vx {

Q_LOGGING_CATEGORY(lcDb, "vx.db")
Q_LOGGING_CATEGORY(lcRtf, "vx.rtf")
Q_LOGGING_CATEGORY(lcMedia, "vx.media")
Q_LOGGING_CATEGORY(lcUi, "vx.ui")

} // namespace vx
