/*
 * Reads one-column name lists for the exam login and the roster. The three list functions differ
 * only in statement and bound values, and texts() does the reading for them.
 */
#include "core/MekSqlKaoShiLists.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"

#include <QSqlQuery>

namespace vx {

namespace {

std::optional<QStringList> texts(const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(app().CnnSql);
    if (!conn.open())
        return std::nullopt;
    QStringList out;
    if (!db::forEachRow(conn, statement, values, [&](const QSqlQuery& q) { out << q.value(0).toString(); }))
        return std::nullopt;
    // An empty list is a success with no names, unlike the missing value returned on failure.
    return out;
}

} // namespace

std::optional<QStringList> validExamCategories()
{
    return texts(QStringLiteral("SELECT 考类 FROM 考类表 WHERE 考类 > ' ' AND 有效日 > ? ORDER BY 考类 DESC"),
                 {examValidAfter(app().SqlNow)});
}

std::optional<QStringList> validExaminees(const QString& category)
{
    return texts(QStringLiteral("SELECT 考试人 FROM 考生表 WHERE 考类 = ? AND 有效日 > ? ORDER BY 考试人"),
                 {category, examValidAfter(app().SqlNow)});
}

// With a server time of 15:30 on the 10th the bound is 00:00 on the 10th; a 有效日 of exactly that
// moment is already too old.
QDateTime examValidAfter(const QDateTime& sqlNow) { return QDateTime(sqlNow.date(), QTime(0, 0)); }

std::optional<QStringList> allExamCategories()
{
    return texts(QStringLiteral("SELECT 考类 FROM 考类表 WHERE 考类 > ' ' ORDER BY 考类"), {});
}

} // namespace vx
