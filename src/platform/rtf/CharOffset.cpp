#include "platform/rtf/CharOffset.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

namespace vx::rtf {

namespace {

// Qt shifts the baseline by a percentage of the font's line height (ascent plus
// descent), which depends on the family: measure it once per family.
double heightPerEm(const QString& family)
{
    if (!qGuiApp)
        return 1.2; // no font database without an application: a typical value
    thread_local QHash<QString, double> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    QFont f(family);
    f.setPixelSize(100);
    const double ratio = QFontMetricsF(f).height() / 100.0;
    const double value = ratio > 0.1 ? ratio : 1.2;
    cache.insert(family, value);
    return value;
}

} // namespace

int charOffsetTwips(const QTextCharFormat& f)
{
    return f.intProperty(kCharOffsetTwipsProperty);
}

void setCharOffsetTwips(QTextCharFormat& f, int twips, const QFont& drawnFont)
{
    if (twips == 0)
        f.clearProperty(kCharOffsetTwipsProperty);
    else
        f.setProperty(kCharOffsetTwipsProperty, twips);
    refreshCharOffset(f, drawnFont);
}

void refreshCharOffset(QTextCharFormat& f, const QFont& drawnFont)
{
    const int twips = charOffsetTwips(f);
    const double points = drawnFont.pointSizeF();
    if (twips == 0 || points <= 0) {
        f.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    const double lineHeightPoints = heightPerEm(drawnFont.family()) * points;
    f.setBaselineOffset(twips / 20.0 / lineHeightPoints * 100.0);
}

} // namespace vx::rtf
