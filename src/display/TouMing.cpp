#include "display/TouMing.h"

#include <QAbstractScrollArea>

namespace vx {

namespace {

const char* const kMark = "vxTouMing";

void clearBackground(QWidget& w)
{
    w.setAutoFillBackground(false);
    QPalette pal = w.palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, Qt::transparent);
        pal.setColor(g, QPalette::Window, Qt::transparent);
    }
    w.setPalette(pal);
}

} // namespace

void SetTouMing(QWidget& control)
{
    // Qt paints a child after the siblings beneath it, so a box without a background
    // shows them through its unpainted parts, as the transparent window style did.
    clearBackground(control);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control))
        clearBackground(*area->viewport());
    control.setProperty(kMark, true);
}

bool isTouMing(const QWidget& control) { return control.property(kMark).toBool(); }

} // namespace vx
