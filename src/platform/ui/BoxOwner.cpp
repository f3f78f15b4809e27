/*
 * Picks the parent for a message box by trying the modal window, then the active window, then the
 * other top-level windows, passing over hidden ones and passing types such as popups and tooltips.
 */
#include "platform/ui/BoxOwner.h"

#include <QApplication>

namespace vx::ui {
namespace {

bool canOwnBoxes(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
           && type != Qt::Desktop;
}

} // namespace

QWidget* boxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && canOwnBoxes(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && canOwnBoxes(active))
        return active;
    QWidget* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!canOwnBoxes(w))
            continue;
        if (w->windowFlags() & Qt::WindowStaysOnTopHint)
            return w;
        // The first match is kept as a fallback while the search for an always-on-top window goes
        // on.
        if (!any)
            any = w;
    }
    return any;
}

} // namespace vx::ui
