#include "platform/net/NetState.h"

#include "platform/Logging.h"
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
    static const Reachability reachability = [] {
#ifdef VX_NETSTATE_MODULE_BUILT
        const char* built = VX_NETSTATE_MODULE_BUILT;
#else
        const char* built = nullptr;
#endif
        const ModuleEntry entry = resolveProgramModule(QStringLiteral("libvx_netstate.so"), built, "vx_netReachability");
        if (!entry.function)
            qCWarning(lcUi).noquote() << "no network-state module, the state is unknown:" << entry.error;
        return reinterpret_cast<Reachability>(entry.function);
    }();
    platformAsked = true;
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
    return platformAsked ? platformConnected() : true;
}

NetProbe setNetProbe(NetProbe probe)
{
    return std::exchange(probeSlot(), std::move(probe));
}

} // namespace vx
