#pragma once
// The study statement: 26 columns of 总题库 under the scope clause and the order clause.
// The study screen keeps only the keys of its rows and reads a row when it shows it.
#include <QString>
// The column list itself is studyColumnList() of study/StudyScope.h.

namespace vx {

// "Select " + columns + " From 总题库" + " " + where + " " + order.
QString studyStatement(const QString& whereClause, const QString& orderClause);

// The same rows in the same order, with the key 发表号 as the only column.
QString studyKeysStatement(const QString& studySql);

// The study columns of one row, bound by its 发表号.
QString studyRowStatement();

} // namespace vx
