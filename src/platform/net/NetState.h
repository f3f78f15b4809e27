#pragma once
// Whether the computer reports a network connection. The main window asks before
// every network action and on every activation, to enable its network buttons.
//
// The platform's answer comes from a module beside the program (the network library
// and the platform's network backend: a thread and a system-bus connection), loaded
// when the state is first asked, so a start that only shows the main window need not
// wait for it.
#include <functional>

namespace vx {

// True unless the platform positively reports no connection: an unknown state (no
// backend, a backend still starting, no module) counts as connected, so the link test
// decides. The first call loads the platform's backend.
bool IsNetConnected();

// The same answer where it can be had without loading anything: a double's, or the
// platform's once IsNetConnected has been asked; before that the state is unknown,
// which counts as connected.
bool IsNetConnectedIfKnown();

// Replaces the platform probe (tests install a double); nullptr restores the platform's.
// Returns the previous probe (empty for the platform's).
using NetProbe = std::function<bool()>;
NetProbe setNetProbe(NetProbe probe);

} // namespace vx
