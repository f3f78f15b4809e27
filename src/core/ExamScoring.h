#pragma once
// The scoring of a remote exam, without a database: the six question kinds, the totals
// of an examinee's answered rows, and the report the exam screen shows after a hand-in.
// Points and percentages are single precision, rounded to two decimals through the
// "0.00" format (2 of 3 points give 66.67).
#include <QString>

#include <array>

namespace vx {

// The question kinds of an exam in drawing order: knowledge card, true/false, single
// choice, multiple choice, fill-in, essay.
inline constexpr int kExamKinds = 6;
// The kind (0 to 5) of a numeric type code: 0, 1, 2-7, 8-13, 14, 15; -1 for any other.
int examKindOf(int typeCode);
// The kind of a stored type code (性质 text); -1 when it is no number from 0 to 15.
int examKindOf(const QString& typeCode);

// One exam row as the scoring sees it.
struct ExamRowResult {
    QString typeCode; // 性质
    bool right = false;
    float points = 0; // 得分数
    float earned = 0; // 考试得分
};
// A stored exam row as the statistics count it: right when answered and equal to its
// 正确答案 (core/AnswerRules' scoreExamAnswer: an unanswered row is wrong).
ExamRowResult examRowResult(const QString& typeCode, const QString& correct, const QString& answer, float points,
                            float earned);

// The totals of an examinee's rows (the 考生表 statistics and the report's values).
struct ExamScore {
    qint32 count = 0; // 总题数
    qint32 right = 0; // 总对数
    std::array<qint32, kExamKinds> kindCount{};
    std::array<qint32, kExamKinds> kindRight{};
    float possible = 0;   // 总题分, rounded
    float earned = 0;     // 考生综合得分, rounded
    float percentage = 0; // 百分分, rounded

    // Adds one row (in 顺序号 order: the sums are single precision).
    void add(const ExamRowResult& row);
    // Rounds the sums and computes the percentage (0 when nothing is possible).
    void finish();
};

// v rounded to two decimals as "0.00" formats it, read back.
float roundTwoPlaces(float v);

// The nine-line report: examinee and category, the totals, the kinds as right/count and
// the percentage; lines joined by CR LF, none after the last.
QString examReport(const QString& examinee, const QString& category, const ExamScore& score);

} // namespace vx
