#pragma once
// The choice of server made in the server window, without the window: a private server
// at a typed address, tested before it becomes the connection in use, or the default
// server. Both show their own messages.
#include <QString>

#include <functional>

namespace vx {

// Back to the default strings: CnnSql1 and CnnSql2 unscrambled from the settings row,
// the remote login ended, a level above 6 cut to 6, CnnSql the primary.
void HuiFu_MoRenFuWuQi();

// A private server at address (trimmed, not empty). An address that is not a plain
// host name or IP address is not tried: it fails like a server that does not answer.
// On success the private string becomes CnnSql1, CnnSql2 and CnnSql, the address is
// kept in 原版说明 (in memory and, if it can be written, in the local settings row), and
// the remote login and the level stay; true. On failure the defaults are restored; false.
bool SheZhi_SiYouFuWuQi(const QString& address);

// The default server: the defaults restored, then the link test. True when it answers.
bool SheZhi_MoRenFuWuQi();

// Builds the connection string of a private server (SiYouFuWuQiChuan by default); tests
// put the test server's port into it. nullptr restores the default; returns the previous.
using PrivateServerString = std::function<QString(const QString& host, const QString& password)>;
PrivateServerString setPrivateServerString(PrivateServerString maker);

} // namespace vx
