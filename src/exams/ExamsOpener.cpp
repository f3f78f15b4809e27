#include "exams/ExamsOpener.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openExamLogin() { showAreaPlaceholder(QStringLiteral("远程考试")); }

} // namespace vx
