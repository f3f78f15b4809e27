#include "platform/ui/ShortScreenPlacement.h"

#include "platform/ui/ShortScreen.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace vx::ui {
namespace {

// The frame's margins around the client area as the window system last reported them
// (none before the window manager has framed the window, and without one).
QMargins frameMargins(const QWidget* w)
{
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Activation, not showing: a window manager may place a window that is not yet mapped
// anew when asked for a place partly off the screen. A window's place is its frame's,
// which the window system may report only after the activation (the first placement
// then puts the client area at the top and the title bar above the screen): a frame
// that shows up or changes after the placement places the window again. A move of the
// user's own leaves it where it was put until the next activation.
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
        if (watched == m_window) {
            if (e->type() == QEvent::ActivationChange && m_window->isActiveWindow()) {
                place();
                for (int ms : {0, 100, 500})
                    QTimer::singleShot(ms, this, [this] { placeAgainOnNewFrame(); });
            } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && m_placed) {
                placeAgainOnNewFrame();
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void place()
    {
        const QScreen* screen = m_window->screen();
        const auto top = m_top ? m_top() : topEdgeOfShortScreen(m_window);
        if (!screen || !top)
            return;
        m_placed = true;
        m_placedFrame = frameMargins(m_window);
        const int y = screen->geometry().top() + *top;
        if (m_window->pos().y() != y)
            m_window->move(m_window->pos().x(), y);
    }

    void placeAgainOnNewFrame()
    {
        if (m_placed && m_window->isVisible() && frameMargins(m_window) != m_placedFrame)
            place();
    }

    QWidget* m_window;
    ShortScreenTop m_top;
    bool m_placed = false;
    QMargins m_placedFrame;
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
