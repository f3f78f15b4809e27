#pragma once
// Whether the computer reports a network connection. The main window asks before
// every network action and on every activation, to enable its network buttons.
#include <functional>

namespace vx {

// True unless the platform positively reports no connection: an unknown state (no
// backend, a backend still starting) counts as connected, so the link test decides.
bool IsNetConnected();

// Replaces the platform probe (tests install a double); nullptr restores the platform's.
// Returns the previous probe (empty for the platform's).
using NetProbe = std::function<bool()>;
NetProbe setNetProbe(NetProbe probe);

} // namespace vx
