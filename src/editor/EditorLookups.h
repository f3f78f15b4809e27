#pragma once
// The editor's five classification lists, k = 1..5: 位置, 阶段, 类别, 性质 (shown as
// "题型："), 难度, as loaded at start-up. A record's codes show as names; a picked name
// gives the code of the first row of that name.
#include "core/AppState.h"

#include <QString>

namespace vx::editor {

inline constexpr int kDropLists = 5;

// The list k (1..5) in memory.
const LookupList& dropList(int k);
// The name of the code in list k (exact code), "" when the code is not in the list.
QString dropNameOfCode(int k, const QString& code);
// The code of the first row of list k whose name is the trimmed name, "" when none.
QString dropCodeOfName(int k, const QString& name);

} // namespace vx::editor
