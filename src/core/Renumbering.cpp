#include "core/Renumbering.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vx {

int ChongPai_XuHao(const QString& paperId)
{
    db::DbConnection conn(app().CnnLocal);
    QSqlQuery q;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("Select 发表号 From 总题库 Where ( 试卷号 = ? ) Order By 排序 Asc, 发表号 Asc"),
                      {paperId}))
        return -1;
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    if (q.lastError().isValid())
        return -1;
    q.finish();
    if (ids.isEmpty())
        return 0;
    // All or nothing: a half-renumbered paper would mix old and new order.
    if (!conn.transaction())
        return -1;
    for (int i = 0; i < ids.size(); ++i) {
        if (!conn.exec(q, QStringLiteral("Update 总题库 Set 排序 = ? Where ( 发表号 = ? )"), {10 * (i + 1), ids[i]})) {
            conn.rollback();
            return -1;
        }
    }
    return conn.commit() ? static_cast<int>(ids.size()) : -1;
}

QString DuQu_GeYan(qint16 number)
{
    db::DbConnection conn(app().CnnLocal);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, QStringLiteral("Select 格言, 备注 From 格言表 Where ( 编号 = ? )"), {number})
        || !q.next() || q.value(0).isNull())
        return {};
    return q.value(0).toString();
}

} // namespace vx
