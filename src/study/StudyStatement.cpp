#include "study/StudyStatement.h"

#include "core/QuestionScope.h"

namespace vx {

namespace {
QString selectHead() { return QStringLiteral("Select ") + studyColumnList() + QStringLiteral(" From 总题库"); }
} // namespace

QString studyStatement(const QString& whereClause, const QString& orderClause)
{
    return selectHead() + QLatin1Char(' ') + whereClause + QLatin1Char(' ') + orderClause;
}

QString studyKeysStatement(const QString& studySql)
{
    // A statement built here keeps its scope and order and loses only the wide column
    // list; any other statement is wrapped, which keeps its rows (SQLite keeps the order
    // of a sub-select that has one).
    const QString head = selectHead();
    if (studySql.startsWith(head, Qt::CaseInsensitive))
        return QStringLiteral("Select 发表号 From 总题库") + studySql.mid(head.size());
    return QStringLiteral("Select 发表号 From ( ") + studySql + QStringLiteral(" )");
}

QString studyRowStatement()
{
    return QStringLiteral("Select ") + studyColumnList() + QStringLiteral(" From 总题库 Where 发表号 = ?");
}

} // namespace vx
