#pragma once
// The diagnostic category of the remote link (vx.remote): which server connection is
// in use and why it changed. Never a connection string or a password. The platform's
// categories (vx.db, ...) are in platform/Logging.h.
#include "platform/Logging.h"

namespace vx {

Q_DECLARE_LOGGING_CATEGORY(lcRemote)

} // namespace vx
