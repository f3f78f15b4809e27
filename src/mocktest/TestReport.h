#pragma once
// The score report of a handed-in test, computed from the rows each time it is shown
// and stored nowhere.
#include <QString>

namespace vx {

inline const QString kReportTitle = QStringLiteral("考试成绩");

class ScoreSums {
public:
    void add(double rowPoints, double earned)
    {
        m_total += rowPoints;
        m_earned += earned;
    }
    double earned() const { return m_earned; }
    // A test worth nothing counts as worth 100, so the percentage is the points earned.
    double total() const { return m_total > 0 ? m_total : 100.0; }
    double percent() const { return m_earned / total() * 100.0; }

private:
    double m_total = 0;
    double m_earned = 0;
};

// "考试得分：【 4.00 分 】，总分：【 11.00 分 】。", two line breaks, the percentage line.
QString scoreReportText(const ScoreSums& sums);

} // namespace vx
