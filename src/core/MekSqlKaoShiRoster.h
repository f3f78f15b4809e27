#pragma once
// The roster's server side, for the exam administrators (every call is checked on the
// server: "Zol", "Mek" or "Gly" at level 8 or more): the three views of 考生表 with the
// exam passwords, the addition of one examinee, the deletion of a category's sets with
// the reset of its examinees, and the grid's pending changes. Each call opens its own
// connection on CnnSql.
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

namespace vx {

// The 18 columns of the roster grid; 主键 (column 0) is the key, 考类 column 1, 考试人 2,
// 考试分钟 13.
const QStringList& examRosterColumns();
inline constexpr int kRosterKeyColumn = 0;
inline constexpr int kRosterCategoryColumn = 1;
inline constexpr int kRosterExamineeColumn = 2;
inline constexpr int kRosterMinutesColumn = 13;

enum class RosterView { All, Category, Ranking };

// The view's rows (category unused for All); no value on a failure, with its text.
std::optional<QList<QStringList>> readExamRosterRows(RosterView view, const QString& category, QString* error);

// Adds the examinee to the category unless there: 0 added, 1 there already, 2 there
// more than once; -1 on failure (nothing shown).
qint32 addExamRosterExaminee(const QString& category, const QString& examinee);

// Deletes every question set of the category and resets its examinees, all or nothing.
bool deleteCategorySets(const QString& category);

// Writes the grid's pending changes (edits and deleted rows) in one transaction; the
// server refuses 考试分钟 that no exam can run with (core/ExamLimits.h).
bool saveExamRosterChanges(const QJsonObject& changes, QString* error);

} // namespace vx
