#include "platform/ui/ShortScreenPlacement.h"

#include "platform/ui/ShortScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace vx::ui {
namespace {

// Activation, not showing: a window manager may place a window that is not yet mapped
// anew when asked for a place partly off the screen.
class ShortScreenPlacer final : public QObject {
public:
    ShortScreenPlacer(QWidget* window, ShortScreenTop top)
        : QObject(window)
        , m_window(window)
        , m_top(std::move(top))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && e->type() == QEvent::ActivationChange && m_window->isActiveWindow())
            place();
        return QObject::eventFilter(watched, e);
    }

private:
    void place()
    {
        const QScreen* screen = m_window->screen();
        const auto top = m_top ? m_top() : topEdgeOfShortScreen(m_window);
        if (!screen || !top)
            return;
        const int y = screen->geometry().top() + *top;
        if (m_window->pos().y() != y)
            m_window->move(m_window->pos().x(), y);
    }

    QWidget* m_window;
    ShortScreenTop m_top;
};

} // namespace

std::optional<int> topEdgeOfShortScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen && isShortScreen(screen->geometry().height()))
        return 0;
    return std::nullopt;
}

void placeOnShortScreen(QWidget* window, ShortScreenTop top) { new ShortScreenPlacer(window, std::move(top)); }

} // namespace vx::ui
