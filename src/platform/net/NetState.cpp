/*
 * Answers from an installed probe if there is one, otherwise from the platform's module, which is
 * resolved once and kept for later calls.
 */
#include "platform/net/NetState.h"

#include "platform/ProgramModule.h"

#include <atomic>
#include <utility>

namespace vx {

namespace {

NetProbe& probeSlot()
{
    static NetProbe probe;
    return probe;
}

using Reachability = int (*)(); // the module's: -1 unknown, 0 disconnected, 1 connected

std::atomic<bool> platformAsked{false};

bool platformConnected()
{
    // Without the module the state stays unknown.
    static const Reachability reachability = reinterpret_cast<Reachability>(
        resolveProgramModule(QStringLiteral("libvx_netstate.so"), VX_NETSTATE_MODULE_BUILT, "vx_netReachability")
            .function);
    platformAsked = true;
    // Only 0 means disconnected; -1, 1 and a function that could not be resolved all count as
    // connected.
    return !reachability || reachability() != 0;
}

} // namespace

bool IsNetConnected()
{
    const NetProbe& probe = probeSlot();
    return probe ? probe() : platformConnected();
}

bool IsNetConnectedIfKnown()
{
    const NetProbe& probe = probeSlot();
    if (probe)
        return probe();
    // The flag keeps this query from being the one that loads the module.
    return platformAsked ? platformConnected() : true;
}

NetProbe setNetProbe(NetProbe probe)
{
    return std::exchange(probeSlot(), std::move(probe));
}

} // namespace vx
