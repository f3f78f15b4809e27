#pragma once
// The answer sheet of the timed question screens, apart from any window: each number
// button takes the colour of one legend button, by the row's answer, mark and, in
// review, result.
#include <QString>

namespace vx {

// The legend buttons' indexes, in the legend's order.
enum class SheetState { Unanswered = 0, Answered = 1, Marked = 2, Right = 3, Wrong = 4, NoQuestion = 5 };
inline constexpr int kSheetButtons = 120;
inline constexpr int kSheetStates = 6;

// While the test is open: marked wins over answered, answered over unanswered.
SheetState openSheetState(const QString& recorded, const QString& marker);
// In review: right or wrong; an unanswered row and a row whose question is gone are wrong.
SheetState reviewSheetState(const QString& recorded, const QString& correct, bool questionPresent);

} // namespace vx
