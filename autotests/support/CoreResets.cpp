/*
 * Puts process-wide core state back to its defaults and removes installed replacements, so that
 * nothing a test set carries over into the next.
 */
#include "support/TestResets.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Openers.h"
#include "core/WebAddress.h"
#include "core/WritePassword.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"

namespace vx::test {

void resetCoreState()
{
    resetAppState();
    resetOpeners();
    setClockSource(nullptr);
    setNotifier(nullptr);
    setNetProbe(nullptr);
    setUrlOpener(nullptr);
    setWritePasswordHash(std::nullopt);
}

} // namespace vx::test
