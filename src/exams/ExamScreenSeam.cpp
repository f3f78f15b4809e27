#include "exams/ExamScreenSeam.h"

#include "core/AreaPlaceholder.h"

namespace vx {

void openExamScreen() { showAreaPlaceholder(QStringLiteral("远程考试界面")); }

} // namespace vx
