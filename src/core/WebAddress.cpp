/*
 * Checks a web address, hands it to the desktop or to an installed replacement, and reports a
 * refused hand-over.
 */
#include "core/WebAddress.h"

#include "AppSettings.h"

#include "platform/notify/Notifier.h"

#include <QDesktopServices>
#include <utility>

namespace vx {
namespace {

UrlOpener& currentOpener()
{
    // Built on first use and empty until setUrlOpener fills it; an empty opener means the
    // desktop's own call.
    static UrlOpener opener;
    return opener;
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}

QString cannotOpenAddressMessage(const QUrl& url)
{
    return QStringLiteral("系统未能打开浏览器，请在浏览器中手工打开以下网址：\r\n\r\n") + url.toString();
}

void DaKai_WangZhi(const QString& target)
{
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme parses as a relative address and is dropped here, not completed. The
    // host test also drops an http address that names no host.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // Only the hand-over is known; whether the page loads is the browser's business.
    const bool handedOver = currentOpener() ? currentOpener()(url) : QDesktopServices::openUrl(url);
    if (!handedOver)
        msgBox(cannotOpenAddressMessage(url));
}

QString programSearchAddress()
{
    // Encoding turns the blank into %20 and the Chinese text into its UTF-8 bytes, so the title
    // cannot break the query.
    return QString::fromUtf8(settings::kWebSearchUrl)
        + QString::fromUtf8(QUrl::toPercentEncoding(kAppTitle + QStringLiteral(" 下载")));
}

} // namespace vx
