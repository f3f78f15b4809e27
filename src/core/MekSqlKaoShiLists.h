#pragma once
// The exam lists: the valid categories (newest name first) and the valid examinees of a
// category for the exam login, valid meaning 有效日 later than midnight at the start of
// the server's day (SqlNow); every category name for the roster. Each read opens its own
// connection on CnnSql; no value on a failure (the caller shows CuoWuXinXi).
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace vx {

std::optional<QStringList> validExamCategories();
std::optional<QStringList> validExaminees(const QString& category);
// Every category name (no validity condition), ascending.
std::optional<QStringList> allExamCategories();

// The validity bound of the login lists: midnight at the start of the server's day. A
// 有效日 must be later than it.
QDateTime examValidAfter(const QDateTime& sqlNow);

} // namespace vx
