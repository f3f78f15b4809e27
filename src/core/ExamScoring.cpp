/*
 * Judges stored answer rows, sums them for an examinee and words the result as a report. Each row
 * is turned into an ExamRowResult by examRowResult and passed to ExamScore::add; finish then runs
 * once, after the last row, because it rounds the running sums in place. examReport only formats
 * the finished totals and computes nothing itself.
 */
#include "core/ExamScoring.h"

#include "core/AnswerRules.h"
#include "platform/text/NumberFormat.h"

#include <QStringList>

namespace vx {

int examKindOf(int typeCode)
{
    if (typeCode == 0 || typeCode == 1)
        return typeCode;
    if (typeCode >= 2 && typeCode <= 7)
        return 2;
    if (typeCode >= 8 && typeCode <= 13)
        return 3;
    if (typeCode == 14)
        return 4;
    if (typeCode == 15)
        return 5;
    return -1;
}

int examKindOf(const QString& typeCode)
{
    bool ok = false;
    const int code = typeCode.trimmed().toInt(&ok);
    // The flag matters: a failed toInt returns 0, which would pass as kind 0. Empty text or "2.0"
    // gives -1.
    return ok ? examKindOf(code) : -1;
}

ExamRowResult examRowResult(const QString& typeCode, const QString& correct, const QString& answer, float points,
                            float earned)
{
    return {typeCode, reviewedRight(answer, correct, true), points, earned};
}

void ExamScore::add(const ExamRowResult& row)
{
    ++count;
    possible += row.points;
    earned += row.earned;
    if (row.right)
        ++right;
    const int kind = examKindOf(row.typeCode);
    // A row of unknown kind is already in count, right and the sums, so the kind counts may add up
    // to less than count.
    if (kind < 0)
        return;
    ++kindCount[static_cast<size_t>(kind)];
    if (row.right)
        ++kindRight[static_cast<size_t>(kind)];
}

void ExamScore::finish()
{
    if (count == 0)
        return;
    possible = roundTwoPlaces(possible);
    earned = roundTwoPlaces(earned);
    // Works from the rounded sums: 2 of 3 points is 66.666... and becomes 66.67. Testing after the
    // rounding also catches a total that rounded to 0.
    percentage = possible != 0.0f ? roundTwoPlaces(earned / possible * 100.0f) : 0.0f;
}

float roundTwoPlaces(float v) { return formatFixed(v, 2).toFloat(); }

QString examReport(const QString& examinee, const QString& category, const ExamScore& s)
{
    const auto n = [](qint32 v) { return QString::number(v); };
    const auto kind = [&](int k) {
        return n(s.kindRight[static_cast<size_t>(k)]) + QLatin1Char('/') + n(s.kindCount[static_cast<size_t>(k)]);
    };
    const QStringList lines{
        QStringLiteral("[考生]：") + examinee + QStringLiteral("　　　　　[考类]：") + category,
        QString(),
        QStringLiteral("总题数：") + n(s.count) + QStringLiteral("　　总对数：") + n(s.right)
            + QStringLiteral("　　总题分：") + formatFixed(s.possible, 2) + QStringLiteral("　　考生综合得分：")
            + formatFixed(s.earned, 2),
        QString(),
        QStringLiteral("知识题：") + kind(0) + QStringLiteral("　　　判断题：") + kind(1)
            + QStringLiteral("　　　单选题：") + kind(2),
        QString(),
        QStringLiteral("多选题：") + kind(3) + QStringLiteral("　　　填空题：") + kind(4)
            + QStringLiteral("　　　解答题：") + kind(5),
        QString(),
        QStringLiteral("折算为百分制后，[实际得分] = ") + formatFixed(s.percentage, 2) + QStringLiteral(" 分。"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace vx
