#include "core/Logging.h"

namespace vx {

Q_LOGGING_CATEGORY(lcRemote, "vx.remote")

} // namespace vx
