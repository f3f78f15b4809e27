#pragma once
// Opening web addresses in the user's browser.
#include <QString>
#include <QUrl>
#include <functional>

namespace vx {

// Hands target to the desktop's default browser and returns at once. Only absolute
// http and https addresses are opened; anything else (empty, relative, file:, other
// schemes) is ignored without a message, since the targets come from the settings row.
// When the desktop cannot hand the address on (no browser, no launcher), a message
// gives the address to open by hand.
void DaKai_WangZhi(const QString& target);

// The web search for the program's download page (the search address is a setting).
QString programSearchAddress();

// The message for an address the desktop could not open.
QString cannotOpenAddressMessage(const QUrl& url);

// The call that actually opens an address (QDesktopServices by default); it returns
// whether the desktop took the request. Tests install a recorder; nullptr restores
// the default. Returns the previous opener.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

} // namespace vx
