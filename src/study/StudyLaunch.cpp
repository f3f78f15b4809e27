// Placeholder until the study screen lands.
#include "study/StudyLaunch.h"

#include "platform/notify/Notifier.h"

namespace vx {
void startStudy(StudyOrder)
{
    msgBox(QStringLiteral("学习窗口尚在建设中。"));
}
} // namespace vx
