#pragma once
// Where the study screen's next and previous commands lead, apart from any window.
#include <QString>

namespace vx::study {

struct NavStep {
    int position = 1;        // the row to show, 1-based
    bool beep = false;       // the ends sound the beep
    bool endMessage = false; // next ran past the last row and starts again at the first
};

// Next: a typed position other than the current one is a jump (clamped to 1..count);
// otherwise one row on, wrapping to the first with the end message.
NavStep nextStep(int current, int count, const QString& typedTarget);
// Previous: one row back; at the first row it beeps and stays.
NavStep previousStep(int current, int count);

inline const QString kEndOfSetMessage = QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。");

} // namespace vx::study
