#include "platform/rtf/CharOffset.h"

#include <cmath>

namespace vx::rtf {

int charOffsetTwips(const QTextCharFormat& f)
{
    return f.intProperty(kCharOffsetTwipsProperty);
}

void setCharOffsetTwips(QTextCharFormat& f, int twips, double pointSize)
{
    if (twips == 0)
        f.clearProperty(kCharOffsetTwipsProperty);
    else
        f.setProperty(kCharOffsetTwipsProperty, twips);
    refreshCharOffset(f, pointSize);
}

void refreshCharOffset(QTextCharFormat& f, double pointSize)
{
    const int twips = charOffsetTwips(f);
    if (twips == 0 || pointSize <= 0) {
        f.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    // Qt takes the shift in percent of the font's height; 20 twips make a point.
    f.setBaselineOffset(twips / 20.0 / pointSize * 100.0);
}

} // namespace vx::rtf
