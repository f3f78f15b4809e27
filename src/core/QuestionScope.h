#pragma once
// Which rows of 总题库 a study covers and in which order they come. The scope is
// the current paper when the user has one, else every question whose difficulty,
// stage and category codes begin with the user's codes. Conditions travel with
// their values: the text holds one '?' per value, bound in order.
#include "platform/text/Blanks.h"

#include <QString>
#include <QVariantList>

namespace vx {

// The three orders of the main window's study buttons.
enum class StudyOrder { Sequential, DifficultFirst, Random };

struct SqlCondition {
    QString text;        // without "Where"; empty when absent
    QVariantList values; // bound in placeholder order
    bool isAbsent() const { return text.isEmpty(); }
};

// The scope of the current user: the paper part alone when a paper is set,
// otherwise the code parts.
SqlCondition XueXi_TiaoJian();
// The code parts only (difficulty, stage, category prefixes), whatever the paper:
// the scope counts of the main window use it.
SqlCondition XueXi_DaiMaTiaoJian();
// " Where ( " + scope + " ) ", or an empty clause when the scope is absent.
SqlCondition XueXi_Where();
// " Order by <columns> " for a mode word or its digit ("顺序"/"1", "难点"/"3",
// "随机"/"6", ...); empty for "----", "0" and any other text (compared exactly).
QString XueXi_OrderBy(const QString& mode);

// The 26 study columns of 总题库 as written into the study statement.
QString studyColumnList();

// Presence of a text in the sense the scope uses: it sorts after a single blank.
bool scopeTextPresent(const QString& s);

} // namespace vx
