/*
 * Rewrites the order numbers of one paper's questions inside a single local transaction, and reads
 * one motto text for the main window.
 */
#include "core/Renumbering.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"

namespace vx {

int ChongPai_XuHao(const QString& paperId)
{
    // Read and updates share this connection, so the transaction below covers the updates.
    db::DbConnection conn(app().CnnLocal);
    QStringList ids;
    if (!conn.open()
        || !db::forEachRow(conn,
                           QStringLiteral("Select 发表号 From 总题库 Where ( 试卷号 = ? ) Order By 排序 Asc, 发表号 Asc"),
                           {paperId}, [&ids](const QSqlQuery& q) { ids << q.value(0).toString(); }))
        return -1;
    if (ids.isEmpty())
        return 0;
    // All or nothing: a half-renumbered paper would mix old and new order.
    db::Transaction tx(conn);
    if (!tx.active())
        return -1;
    // Steps of ten leave gaps: the third question (i = 2) gets 30, and 31 to 39 stay free for
    // later insertions. A return inside the loop skips commit(), on which the promise that -1
    // changed nothing rests.
    for (int i = 0; i < ids.size(); ++i) {
        if (!db::changedRows(conn, QStringLiteral("Update 总题库 Set 排序 = ? Where ( 发表号 = ? )"), {10 * (i + 1), ids[i]})
                 .has_value())
            return -1;
    }
    return tx.commit() ? static_cast<int>(ids.size()) : -1;
}

QString DuQu_GeYan(qint16 number)
{
    const auto motto = db::scalar(app().CnnLocal, QStringLiteral("Select 格言, 备注 From 格言表 Where ( 编号 = ? )"), {number});
    return motto && !motto->isNull() ? motto->toString() : QString();
}

} // namespace vx
