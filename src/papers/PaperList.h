#pragma once
// The rows of the paper list: every local paper with the names of its classification
// codes, in 排序 order, as the texts the grid shows (numbers in the format "0").
#include <QList>
#include <QStringList>

#include <optional>

namespace vx {

// The grid's 17 captions, in column order.
QStringList paperListCaptions();
// Column of the paper ID and of the stored question count.
inline constexpr int kPaperListIdColumn = 1;
inline constexpr int kPaperListCountColumn = 14;

// One text per column for every paper; no value when the list cannot be read.
std::optional<QList<QStringList>> readPaperList();

// The question count of a row's text as a whole number; Null or not a number counts 0.
int paperListCount(const QString& text);

} // namespace vx
