/*
 * Builds the exam screen's texts and its percentage from plain values. The hand-in question reuses
 * the unanswered text, so both give the same counts.
 */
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
    // Both states share the message after the switch, so a call with Open still returns a text.
    case ExamState::HandedIn:
    case ExamState::Open:
        break;
    }
    return QStringLiteral("本次考试已经交卷，不能再答题！");
}

QString setPositionText(int position, int count) { return QStringLiteral("第%1/%2题").arg(position).arg(count); }

QString unansweredText(int count, int unanswered)
{
    // Zero or a negative number counts as everything answered.
    if (unanswered < 1)
        return QStringLiteral("本卷共 %1 道题，已全部回答。").arg(count);
    return QStringLiteral("本卷共 %1 道题，还有 %2 道题未回答。").arg(count).arg(unanswered);
}

QString handInQuestion(int count, int unanswered)
{
    const QString ask = QStringLiteral("请确认是否【提交所有答案】，完成本次远程考试？");
    if (!setBeyondSheet(count))
        return ask;
    return unansweredText(count, unanswered) + QStringLiteral("\r\n\r\n") + ask;
}

float examPercentage(double earned, double possible)
{
    if (possible <= 0)
        return 0;
    // Rounds through text to two decimals: 2 of 3 points gives 66.666… and so 66.67. The test
    // above keeps the division away from zero.
    return formatFixed(earned / possible * 100.0, 2).toFloat();
}

} // namespace vx
