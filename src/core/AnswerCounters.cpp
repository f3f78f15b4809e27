/*
 * Keeps a question's counters of answers given and right answers, with one Update statement a
 * call. The table name goes into the SQL text through arg, since a placeholder cannot stand for a
 * table, while IDs and condition values are bound. The forms that take a connection or a path work
 * on that database, the others on app().CnnLocal.
 */
#include "core/AnswerCounters.h"

#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

bool ZengJia_DaTiShu(db::DbConnection& conn, const QString& table, const QString& questionId, bool right)
{
    // A Null counter counts as 0, so the first answer is never lost.
    const QString sql = QStringLiteral("Update %1 Set 答题数 = Coalesce(答题数, 0) + 1, "
                                       "答对数 = Coalesce(答对数, 0) + ? Where ( 发表号 = ? )")
                            .arg(table);
    // The 1 or 0 is bound first, in placeholder order: 4 right of 7 becomes 5 of 8 after a right
    // answer, 4 of 8 after a wrong one.
    return db::changedRows(conn, sql, {right ? 1 : 0, questionId}).value_or(0) > 0;
}

bool ZengJia_DaTiShu(const QString& databasePath, const QString& databasePassword, const QString& table,
                     const QString& questionId, bool right)
{
    return db::withConnection(localConnectionString(databasePath, databasePassword), false,
                              [&](db::DbConnection& conn) { return ZengJia_DaTiShu(conn, table, questionId, right); });
}

namespace {
const QString kMarkDifficult = QStringLiteral("Update 总题库 Set 答对数 = 0, 答题数 = 5 Where ( 发表号 = ? )");
}

bool JiaRu_NanDian(const QString& questionId)
{
    // Tests that the statement ran, not that it met a row: an unknown question still gives true.
    return db::changedRows(app().CnnLocal, kMarkDifficult, {questionId}).has_value();
}

bool JiaRu_NanDian(db::DbConnection& conn, const QString& questionId)
{
    return db::changedRows(conn, kMarkDifficult, {questionId}).has_value();
}

bool QingLing_DaTiShu(const QString& table, const QString& condition, const QVariantList& values)
{
    QString sql = QStringLiteral("Update %1 Set 答题数 = 0, 答对数 = 0").arg(table);
    // A blank condition also drops values, as the statement then has no placeholder to bind them
    // to.
    const bool all = !db::sortsAfterBlank(condition);
    if (!all)
        sql += QStringLiteral(" Where ( ") + condition + QStringLiteral(" )");
    // An empty selection is a failure, as the callers expect.
    return db::changedRows(app().CnnLocal, sql, all ? QVariantList() : values).value_or(0) > 0;
}

} // namespace vx
