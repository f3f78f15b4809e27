/*
 * Passes a null maker to the setter, dropping whichever one a test installed.
 */
#include "support/TestResets.h"

#include "remote/ServerChoice.h"

namespace vx::test {

void resetRemoteState() { setPrivateServerString(nullptr); }

} // namespace vx::test
