#pragma once
// The exam login's lists: the valid categories (newest name first) and the valid
// examinees of a category, valid meaning 有效日 later than midnight at the start of the
// server's day (SqlNow). Each read opens its own connection on CnnSql; no value on a
// failure (the caller shows CuoWuXinXi).
#include <QStringList>
#include <optional>

namespace vx {

std::optional<QStringList> validExamCategories();
std::optional<QStringList> validExaminees(const QString& category);
// Every category name (the roster's list, no validity condition), ascending.
std::optional<QStringList> allExamCategories();

} // namespace vx
