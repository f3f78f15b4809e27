#pragma once
// The category editor's server side: the rows of 考类表 as the grid shows them and the
// one call that writes the grid's pending changes (checked on the server: "Zol" or "Mek"
// at level 8 or more). Each call opens its own connection on CnnSql.
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

namespace vx {

// The 24 columns of 考类表 in the grid's order; 考类 (column 1) is the key.
const QStringList& examCategoryColumns();
inline constexpr int kCategoryKeyColumn = 1;
inline constexpr int kCategoryConditionColumn = 4;

// Every row of 考类表 by 考类, each value as text (Null as a null text); no value on a
// failure, with the driver's text in *error.
std::optional<QList<QStringList>> readExamCategoryRows(QString* error);

// Writes the pending changes in one transaction on the server; false with the server's
// text in *error when any change is refused (nothing is written then).
bool saveExamCategoryChanges(const QJsonObject& changes, QString* error);

} // namespace vx
