/*
 * Checks an exam category's question total and minutes and words the refusals. examCategoryRefusal
 * returns the first that applies, the total before the minutes, or an empty text when both pass.
 * validExamMinutes judges minutes still in typed form.
 */
#include "core/ExamLimits.h"

#include "core/AppState.h"

#include <algorithm>

namespace vx {

qint64 askedQuestions(const ExamCategoryInfo& k)
{
    // Summed in 64 bits, as six int32 counts can exceed int32. A negative count adds 0, so -5
    // cannot offset five questions of another type.
    qint64 asked = 0;
    for (const qint32 n : {k.知识题数, k.判断题数, k.单选题数, k.多选题数, k.填空题数, k.解答题数})
        asked += std::max<qint32>(n, 0);
    return asked;
}

QString examSetTooLargeMessage(const QString& category, qint64 asked)
{
    return QStringLiteral("考类[%1]要求抽取 %2 道试题，超过了考试屏幕能显示的 %3 道！请减少各类题数（知识、判断、单选、多选、"
                          "填空、解答题数之和不能超过 %3）。")
        .arg(category)
        .arg(asked)
        .arg(kExamSetLimit);
}

QString categoryMinutesMessage(const QString& category)
{
    return QStringLiteral("考类[%1]的[总分钟数]必须是 1 以上的整数！").arg(category);
}

QString examCategoryRefusal(const ExamCategoryInfo& k)
{
    const qint64 asked = askedQuestions(k);
    if (asked > kExamSetLimit)
        return examSetTooLargeMessage(k.考类, asked);
    if (k.总分钟数 < 1)
        return categoryMinutesMessage(k.考类);
    return {};
}

bool validExamMinutes(const QString& typed)
{
    // One leading plus is allowed: "+90" passes, while "++90", "-3" and "1.5" fail the digit test.
    QString t = typed.trimmed();
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    const qint64 minutes = t.toLongLong(&ok);
    return ok && minutes >= 1 && minutes <= 999999999;
}

} // namespace vx
