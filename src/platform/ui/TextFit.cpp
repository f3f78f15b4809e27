#include "platform/ui/TextFit.h"

#include "platform/ui/Geometry.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace vx::ui {
namespace {

// Whole pixels, rounded up, as twips.
int pixelsUp(qreal pixels) { return pixelsToTwips(static_cast<int>(std::ceil(pixels))); }

// The pixels a push button needs for its caption: the text as drawn (the '&' of a
// mnemonic not shown), its icon and the style's margins and frame on both sides.
qreal buttonPixels(const QAbstractButton* b)
{
    const QStyle* style = b->style();
    qreal need = QFontMetricsF(b->font()).size(Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    return need + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
}

} // namespace

int labelWidthTwips(const QLabel* label, int designWidth)
{
    const int margins = 2 * (label->margin() + label->frameWidth()) + std::max(label->indent(), 0);
    const qreal text = QFontMetricsF(label->font()).horizontalAdvance(label->text());
    return std::max(designWidth, pixelsUp(text + margins));
}

int lineEditWidthTwips(const QLineEdit* box, const QString& sample, int designWidth)
{
    // QLineEdit's own spacing: its frame, the text margins and a fixed margin of 2 px
    // each side inside the frame, and the cursor's pixel.
    const QMargins m = box->textMargins();
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const qreal text = QFontMetricsF(box->font()).horizontalAdvance(sample);
    return std::max(designWidth, pixelsUp(text + m.left() + m.right() + 2 * frame + 2 * 2 + 1));
}

int buttonWidthTwips(const QAbstractButton* button, int designWidth)
{
    return std::max(designWidth, pixelsUp(buttonPixels(button)));
}

bool buttonCaptionFits(const QAbstractButton* button) { return buttonPixels(button) <= button->width(); }

} // namespace vx::ui
