#include "papers/PaperDelete.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"
#include "platform/notify/Notifier.h"

namespace vx {

bool DeleteLocalShiJuan(const QString& paperId)
{
    // One transaction: a failure half-way would leave a paper without its questions or
    // questions without their paper.
    const bool done = db::withConnection(app().CnnLocal, false, [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        return tx.active()
               && db::changedRows(conn, QStringLiteral("Delete From 总题库 Where ( 试卷号 = ? )"), {paperId})
               && db::changedRows(conn, QStringLiteral("Delete From 试卷库 Where ( 编号 = ? )"), {paperId})
               && db::changedRows(conn, QStringLiteral("Delete From 考题库 Where ( 考试人 > '' )"))
               && tx.commit();
    });
    if (!done)
        msgBox(QStringLiteral("删除当前试卷时出现错误，请将详细情况通知管理员！"));
    return done;
}

} // namespace vx
