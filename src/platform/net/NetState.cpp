#include "platform/net/NetState.h"

#include <QNetworkInformation>
#include <utility>

namespace vx {

namespace {

NetProbe& probeSlot()
{
    static NetProbe probe;
    return probe;
}

bool platformConnected()
{
    // Loaded once; a missing backend leaves instance() null and the state unknown.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    Q_UNUSED(loaded);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

bool IsNetConnected()
{
    const NetProbe& probe = probeSlot();
    return probe ? probe() : platformConnected();
}

NetProbe setNetProbe(NetProbe probe)
{
    return std::exchange(probeSlot(), std::move(probe));
}

} // namespace vx
