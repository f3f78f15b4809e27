/*
 * Emits clicked() when the left button is released inside the enabled label; accepting the press
 * brings that release here.
 */
#include "platform/ui/ClickLabel.h"

#include <QMouseEvent>

namespace vx {

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit clicked();
}

} // namespace vx
