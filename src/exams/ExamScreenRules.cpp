#include "exams/ExamScreenRules.h"

#include "platform/text/NumberFormat.h"

namespace vx {

QString examCaption(const QString& appTitle, const QString& examinee, const QString& name)
{
    return appTitle + QStringLiteral(" ---- 考号：") + examinee + QStringLiteral("     姓名：") + name;
}

QString closedExamMessage(ExamState state)
{
    switch (state) {
    case ExamState::TimeUp:
        return kTimeUpMessage;
    case ExamState::Expired:
        return QStringLiteral("本次考试已过有效日，不能再答题，已按服务器保存的答案交卷！");
    case ExamState::HandedIn:
    case ExamState::Open:
        break;
    }
    return QStringLiteral("本次考试已经交卷，不能再答题！");
}

float examPercentage(double earned, double possible)
{
    if (possible <= 0)
        return 0;
    return formatFixed(earned / possible * 100.0, 2).toFloat();
}

} // namespace vx
