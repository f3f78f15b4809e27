#include "platform/ui/LocalWaitPointer.h"

#include <QCoreApplication>
#include <QThread>

namespace vx::ui {
namespace {
// The pointer belongs to the GUI thread; a wait elsewhere freezes no window.
bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

LocalWaitPointer::LocalWaitPointer() : m_previous(db::setLocalWaitSign(this)) {}

LocalWaitPointer::~LocalWaitPointer()
{
    db::setLocalWaitSign(m_previous);
    m_pointer.reset();
}

void LocalWaitPointer::waitBegins()
{
    if (onGuiThread() && !m_pointer)
        m_pointer.emplace();
}

void LocalWaitPointer::waitEnds()
{
    if (onGuiThread())
        m_pointer.reset();
}

} // namespace vx::ui
