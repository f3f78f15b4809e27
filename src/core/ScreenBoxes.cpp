/*
 * Counts the message boxes now open and holds back one piece of work until the count returns to
 * zero.
 */
#include "core/ScreenBoxes.h"

#include "platform/notify/Notifier.h"

namespace vx {

void ScreenBoxes::inform(const QString& text, const QString& title)
{
    ++m_depth;
    msgBox(text, title);
    closed();
}

bool ScreenBoxes::ask(const QString& text, const QString& title)
{
    ++m_depth;
    const bool yes = msgYesNo(text, title);
    closed();
    return yes;
}

void ScreenBoxes::whenClosed(std::function<void()> work)
{
    if (m_depth > 0) {
        m_due = std::move(work);
        return;
    }
    work();
}

void ScreenBoxes::closed()
{
    if (--m_depth > 0 || !m_due)
        return;
    // The slot is emptied before the call, so the work may open boxes or queue new work itself
    // without running twice or wiping what it queued.
    const std::function<void()> work = std::move(m_due);
    m_due = nullptr;
    work();
}

} // namespace vx
