#include "exams/ExamScreenRules.h"

#include "platform/text/NumberFormat.h"

namespace vx {

QString examCaption(const QString& appTitle, const QString& examinee, const QString& name)
{
    return appTitle + QStringLiteral(" ---- 考号：") + examinee + QStringLiteral("     姓名：") + name;
}

float examPercentage(double earned, double possible)
{
    if (possible <= 0)
        return 0;
    return formatFixed(earned / possible * 100.0, 2).toFloat();
}

} // namespace vx
