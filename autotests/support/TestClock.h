#pragma once
// A stopped clock: while it lives, vx::now() gives its time, which moves only when the
// test sets or advances it. The previous source comes back when it goes.
#include "core/Clock.h"

#include <chrono>

namespace vx::test {

class TestClock {
public:
    explicit TestClock(const QDateTime& start = QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9)))
        : m_time(start), m_previous(setClockSource([this] { return m_time; }))
    {
    }
    ~TestClock() { setClockSource(std::move(m_previous)); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    QDateTime time() const { return m_time; }
    void set(const QDateTime& t) { m_time = t; }
    // The time of day changes; the date stays.
    void setTime(QTime t) { m_time.setTime(t); }
    void advance(std::chrono::milliseconds by) { m_time = m_time.addMSecs(by.count()); }

private:
    QDateTime m_time;
    ClockSource m_previous;
};

} // namespace vx::test
