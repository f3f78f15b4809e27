#pragma once
// Fresh random keys 随机数 for the questions of a scope: the random study order and
// the simulated test's drawing sort by them.
#include <QString>
#include <QVariantList>

namespace vx {

// Gives every 总题库 row that meets whereClause (a complete " Where ( ... ) " clause
// with its bound values; blank for every question) a new uniform key in [0, 1).
// Returns the rows that got one, 0 when none, -1 on any failure (no message).
int ChongZhi_SuiJiShu(const QString& whereClause, const QVariantList& values = {});

} // namespace vx
