#pragma once
// The per-question countdown of the study screen, in half-second ticks, apart from
// the timer that drives it. Only screen class 1 has one; elsewhere it stays idle at
// 999999 seconds.
#include <QString>

namespace vx::study {

class StudyCountdown {
public:
    // A question is shown: full time and running when the countdown is on.
    void start(bool enabled, int seconds);
    // The question has been answered: ticks and pause clicks do nothing until the next start.
    void setAnswered(bool answered) { m_answered = answered; }
    void stop() { m_running = false; }

    // One 500 ms tick. Returns true when the time is up and the answer is due.
    // The label keeps its text while the picture is shown enlarged.
    bool tick(bool pictureEnlarged);
    // Click on the label: pause or resume an unanswered question's countdown.
    void togglePause();

    bool enabled() const { return m_enabled; }
    bool running() const { return m_running; }
    double remaining() const { return m_remaining; }
    QString label() const { return m_label; }

    static QString format(double seconds); // "60.0 秒"

private:
    bool m_enabled = false;
    bool m_running = false;
    bool m_answered = false;
    double m_remaining = 999999;
    QString m_label;
};

} // namespace vx::study
