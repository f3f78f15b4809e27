/*
 * Forwards each message to the current notifier, which starts as a silent one, so the pointer is
 * never null and callers need no check.
 */
#include "platform/notify/Notifier.h"

namespace vx {
namespace {
class SilentNotifier final : public Notifier {
public:
    void inform(const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
};
SilentNotifier g_silent;
Notifier* g_current = &g_silent;
} // namespace

Notifier& notifier() { return *g_current; }

Notifier* setNotifier(Notifier* n)
{
    // The silent default is reported as null, so passing the result back to setNotifier restores
    // the earlier state.
    Notifier* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = n ? n : &g_silent;
    return previous;
}

void msgBox(const QString& text, const QString& title) { notifier().inform(text, title); }
bool msgYesNo(const QString& text, const QString& title) { return notifier().askYesNo(text, title); }
Notifier::Choice msgYesNoCancel(const QString& text, const QString& title)
{
    return notifier().askYesNoCancel(text, title);
}

} // namespace vx
