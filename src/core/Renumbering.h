#pragma once
// Renumbering of a paper's questions and the motto of the main window.
#include <QString>

namespace vx {

// 排序 of the paper's questions becomes 10, 20, 30 ... in the order of 排序, then 发表号.
// Returns the number of questions; -1 on failure (nothing changed).
int ChongPai_XuHao(const QString& paperId);
// 格言 of the 格言表 row with that 编号; "" when none, Null or on failure.
QString DuQu_GeYan(qint16 number);

} // namespace vx
