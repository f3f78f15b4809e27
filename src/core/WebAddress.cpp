#include "core/WebAddress.h"

#include <QDesktopServices>

namespace vx {
namespace {

UrlOpener& currentOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

void DaKai_WangZhi(const QString& target)
{
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    if (currentOpener())
        currentOpener()(url);
    else
        QDesktopServices::openUrl(url); // the browser's own outcome is not ours to report
}

} // namespace vx
