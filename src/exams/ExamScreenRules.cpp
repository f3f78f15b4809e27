#include "exams/ExamScreenRules.h"

#include "core/AnswerRules.h"
#include "platform/text/NumberFormat.h"

namespace vx {

QString examCaption(const QString& appTitle, const QString& examinee, const QString& name)
{
    return appTitle + QStringLiteral(" ---- 考号：") + examinee + QStringLiteral("     姓名：") + name;
}

ViewAnswerButton viewAnswerButton(const QString& recorded, const QString& correct, bool questionPresent)
{
    if (reviewedRight(recorded, correct, questionPresent))
        return {QStringLiteral("OK! ==> 下一题"), SheetState::Right};
    return {QLatin1Char('[') + correct + QStringLiteral("]  下一题"), SheetState::Wrong};
}

float examPercentage(double earned, double possible)
{
    if (possible <= 0)
        return 0;
    return formatFixed(earned / possible * 100.0, 2).toFloat();
}

} // namespace vx
