#pragma once
// The arrow with hourglass over a window while it waits for the server; the arrow comes
// back when the scope ends, whichever way it ends.
#include <QWidget>

namespace vx {

class BusyPointer {
public:
    explicit BusyPointer(QWidget* window) : m_window(window) { m_window->setCursor(Qt::BusyCursor); }
    ~BusyPointer() { m_window->setCursor(Qt::ArrowCursor); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget* m_window;
};

} // namespace vx
