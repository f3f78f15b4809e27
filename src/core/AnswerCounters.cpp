#include "core/AnswerCounters.h"

#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlValues.h"

#include <QSqlQuery>

namespace vx {
namespace {

// Runs one statement; the number of rows it changed, -1 on failure.
int changedRows(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(connectionString);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, statement, values))
        return -1;
    return q.numRowsAffected();
}

} // namespace

bool ZengJia_DaTiShu(const QString& databasePath, const QString& databasePassword, const QString& table,
                     const QString& questionId, bool right)
{
    // A Null counter counts as 0, so the first answer is never lost.
    const QString sql = QStringLiteral("Update %1 Set 答题数 = Coalesce(答题数, 0) + 1, "
                                       "答对数 = Coalesce(答对数, 0) + ? Where ( 发表号 = ? )")
                            .arg(table);
    return changedRows(localConnectionString(databasePath, databasePassword), sql, {right ? 1 : 0, questionId}) > 0;
}

bool JiaRu_NanDian(const QString& questionId)
{
    return changedRows(app().CnnLocal, QStringLiteral("Update 总题库 Set 答对数 = 0, 答题数 = 5 Where ( 发表号 = ? )"),
                       {questionId})
           >= 0;
}

bool QingLing_DaTiShu(const QString& table, const QString& condition, const QVariantList& values)
{
    QString sql = QStringLiteral("Update %1 Set 答题数 = 0, 答对数 = 0").arg(table);
    const bool all = !db::sortsAfterBlank(condition);
    if (!all)
        sql += QStringLiteral(" Where ( ") + condition + QStringLiteral(" )");
    // An empty selection is a failure, as the callers expect.
    return changedRows(app().CnnLocal, sql, all ? QVariantList() : values) > 0;
}

} // namespace vx
