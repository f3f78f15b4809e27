#pragma once
// The four kinds a simulated test is drawn in, in drawing order: true/false with single
// choice, multiple choice, fill-in, essay. Knowledge cards never enter a test.
#include <QString>
#include <array>

namespace vx {

inline constexpr int kKindCount = 4;
// Points of each kind when the page gives none: 1, 2, 2, 5.
inline constexpr std::array<float, kKindCount> kDefaultKindPoints{1.0f, 2.0f, 2.0f, 5.0f};
// A kind draws at most this many questions, and a test holds at most this many.
inline constexpr int kMaxTestQuestions = 120;

// The type codes of a kind as a condition on 性质: "性质 = '1' or ... or 性质 = '7'",
// "性质 = '14'". The codes are fixed texts of the program, never user values.
QString kindTypeCondition(int kind);
// True when the condition is a disjunction that needs parentheses inside an And.
bool kindHasSeveralTypes(int kind);
// The message when drawing the kind fails ("生成模拟考试试卷（单选题）时出现异常！" ...).
QString kindDrawFailedMessage(int kind);

} // namespace vx
