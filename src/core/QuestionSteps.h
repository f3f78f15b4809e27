#pragma once
// The moves and the minute count of the timed question screens (simulated test, remote
// exam), apart from any window.
#include <QString>
#include <Qt>

namespace vx {

inline const QString kTestEndOfRowsMessage = QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。");

struct TestStep {
    int position = 1;        // the row to show, 1-based
    bool beep = false;       // the ends sound the beep
    bool endMessage = false; // next ran past the last row and starts again at the first
};
// Next: one row on; past the last it wraps to the first with the beep and the message.
TestStep nextTestStep(int current, int count);
// Previous: one row back; at the first row it beeps and stays, without a message.
TestStep previousTestStep(int current, int count);

// What a key does on a timed question screen, which sees every key before its controls:
// Esc and F12 size a shown picture, Enter answers (or moves on where there is no answer
// button), End, Home and the page keys move (Ctrl alone with a page key: to the ends).
enum class ScreenKey { None, PictureNormal, PictureBig, Enter, First, Previous, Next, Last };
ScreenKey timedScreenKey(int key, Qt::KeyboardModifiers mods);

// Whole minutes from one-second ticks. Seconds of a started minute are not kept
// between openings: every opening starts at 0.
class MinuteCount {
public:
    // One second more; true when it completes a minute (and the count starts again).
    bool tick()
    {
        if (++m_seconds < 60)
            return false;
        m_seconds = 0;
        return true;
    }
    int seconds() const { return m_seconds; }

private:
    int m_seconds = 0;
};

// The time is up once the minutes used reach the test's minutes.
inline bool testTimeUp(int usedMinutes, int testMinutes) { return usedMinutes >= testMinutes; }

} // namespace vx
