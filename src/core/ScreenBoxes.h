#pragma once
// The message boxes of a timed question screen. The minute timer keeps counting while a
// box is up, but work that falls due then (a forced hand-in) must not start behind it:
// it runs when the last box has closed.
#include <QString>
#include <functional>

namespace vx {

class ScreenBoxes {
public:
    void inform(const QString& text, const QString& title);
    bool ask(const QString& text, const QString& title);
    bool anyOpen() const { return m_depth > 0; }
    // Runs work now, or when the last open box has closed (the latest work only).
    void whenClosed(std::function<void()> work);

private:
    void closed();

    int m_depth = 0;
    std::function<void()> m_due;
};

} // namespace vx
