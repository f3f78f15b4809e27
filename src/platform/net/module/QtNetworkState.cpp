// The network-state module: the platform's network information (QNetworkInformation,
// whose backends start a thread and ask the system bus) behind one C function. Built
// beside the program and loaded when the state is first asked; see platform/net/NetState.h.
#include <QNetworkInformation>

// -1 when no backend answers (the state is unknown), 0 when the platform reports no
// connection, 1 otherwise. The backend is loaded on the first call.
extern "C" Q_DECL_EXPORT int vx_netReachability()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    Q_UNUSED(loaded);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return -1;
    return info->reachability() == QNetworkInformation::Reachability::Disconnected ? 0 : 1;
}
