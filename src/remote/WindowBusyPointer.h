#pragma once
// The arrow with hourglass over a window while it waits for the server; the arrow comes
// back when the scope ends, whichever way it ends.
#include <QWidget>

namespace vx {

class WindowBusyPointer {
public:
    explicit WindowBusyPointer(QWidget* window) : m_window(window) { m_window->setCursor(Qt::BusyCursor); }
    ~WindowBusyPointer() { m_window->setCursor(Qt::ArrowCursor); }
    WindowBusyPointer(const WindowBusyPointer&) = delete;
    WindowBusyPointer& operator=(const WindowBusyPointer&) = delete;

private:
    QWidget* m_window;
};

} // namespace vx
