/*
 * Counts a question's time down for a caller that supplies the ticks. Each start resets the state;
 * after it, tick and togglePause act only while the countdown is enabled and the question
 * unanswered.
 */
#include "study/StudyCountdown.h"

namespace vx::study {

QString StudyCountdown::format(double seconds)
{
    return QString::number(seconds, 'f', 1) + QStringLiteral(" 秒");
}

void StudyCountdown::start(bool enabled, int seconds)
{
    m_enabled = enabled;
    m_answered = false;
    if (enabled) {
        m_remaining = seconds;
        m_running = true;
        m_label = format(m_remaining);
    } else {
        m_remaining = 999999;
        m_running = false;
    }
}

bool StudyCountdown::tick(bool pictureEnlarged)
{
    if (!m_running || m_answered || !m_enabled)
        return false;
    m_remaining -= 0.5;
    if (!pictureEnlarged)
        m_label = format(m_remaining);
    // From 5 seconds the tenth tick returns true; reaching zero does not clear m_running.
    return m_remaining <= 0;
}

void StudyCountdown::togglePause()
{
    if (m_answered || !m_enabled)
        return;
    if (m_running) {
        m_label = QStringLiteral("---秒");
        m_running = false;
    } else {
        m_label = format(m_remaining);
        m_running = true;
    }
}

} // namespace vx::study
