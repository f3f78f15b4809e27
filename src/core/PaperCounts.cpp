#include "core/PaperCounts.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"

namespace vx {
namespace {

// The nine counts in one pass over the paper's questions. Type codes are text: '10'
// is multiple choice, a code outside '0'..'15' counts only in the total; a picture is
// a type column that sorts above a single blank.
const QString kCountColumns = QStringLiteral(
    "Sum(性质 = '0'), Sum(性质 = '1'), Sum(性质 In ('2','3','4','5','6','7')), "
    "Sum(性质 In ('8','9','10','11','12','13')), Sum(性质 = '14'), Sum(性质 = '15'), "
    "Count(*), Sum(信誉度 < 5), Sum(图片 > ' ' Or 图片2 > ' ')");

const QString kCountStatement = QStringLiteral("Select ") + kCountColumns + QStringLiteral(" From 总题库 Where ( 试卷号 = ? )");
const QString kNewRowsCountStatement =
    QStringLiteral("Select ") + kCountColumns + QStringLiteral(" From 总题库 Where ( 试卷号 = ? And rowid > ? )");

const QString kStoreStatement = QStringLiteral(
    "Update 试卷库 Set 知识题数 = ?, 判断题数 = ?, 单选题数 = ?, 多选题数 = ?, 填空题数 = ?, 解答题数 = ?, "
    "总题数 = ?, 未审题数 = ?, 图片题数 = ? Where ( 编号 = ? )");
const QString kAddStatement = QStringLiteral(
    "Update 试卷库 Set 知识题数 = Coalesce(知识题数, 0) + ?, 判断题数 = Coalesce(判断题数, 0) + ?, "
    "单选题数 = Coalesce(单选题数, 0) + ?, 多选题数 = Coalesce(多选题数, 0) + ?, 填空题数 = Coalesce(填空题数, 0) + ?, "
    "解答题数 = Coalesce(解答题数, 0) + ?, 总题数 = Coalesce(总题数, 0) + ?, 未审题数 = Coalesce(未审题数, 0) + ?, "
    "图片题数 = Coalesce(图片题数, 0) + ? Where ( 编号 = ? )");

// Counts with countStatement (its values first, then) and stores them with storeStatement.
bool countAndStore(db::DbConnection& conn, const QString& countStatement, const QVariantList& countValues,
                   const QString& storeStatement, const QString& paperId)
{
    const auto counts = db::firstRow(conn, countStatement, countValues);
    if (!counts)
        return false;
    QVariantList values;
    for (int i = 0; i < 9; ++i)
        values << static_cast<qint32>(db::intOr(counts->value(i), 0));
    values << paperId;
    return db::changedRows(conn, storeStatement, values).has_value();
}

bool countAndStore(db::DbConnection& conn, const QString& paperId)
{
    return countAndStore(conn, kCountStatement, {paperId}, kStoreStatement, paperId);
}

int countOwned(const QString& table, const QString& userId)
{
    const auto count = db::scalar(app().CnnLocal, QStringLiteral("Select Count(*) From %1 Where ( 用户号 = ? )").arg(table),
                                  {userId});
    return count ? static_cast<int>(db::intOr(*count, -1)) : -1;
}

} // namespace

bool TongJi_TiShu(const QString& paperId, db::LocalFileFault* fault)
{
    db::DbConnection conn(app().CnnLocal);
    if (conn.open() && countAndStore(conn, paperId))
        return true;
    if (fault)
        *fault = db::failureCauseOf(conn.lastSqlError());
    return false;
}

bool TongJi_QuanBuShiJuan()
{
    db::DbConnection conn(app().CnnLocal);
    QStringList ids;
    if (!conn.open()
        || !db::forEachRow(conn, QStringLiteral("Select 编号 From 试卷库 Where ( 编号 > '' )"), {},
                           [&ids](const QSqlQuery& q) { ids << q.value(0).toString(); }))
        return false;
    // One transaction for speed only: the papers counted before a failure keep their
    // counts, so it is committed after a failure too (without one, each paper commits).
    db::Transaction tx(conn);
    bool ok = true;
    for (const QString& id : ids) {
        if (!countAndStore(conn, id)) {
            ok = false;
            break;
        }
    }
    if (tx.active() && !tx.commit())
        return false;
    return ok;
}

bool TongJi_XinTiShu(db::DbConnection& conn, const QString& paperId, qint64 afterRowId)
{
    return countAndStore(conn, kNewRowsCountStatement, {paperId, afterRowId}, kAddStatement, paperId);
}

int YongHu_ShiJuanShu(const QString& userId) { return countOwned(QStringLiteral("试卷库"), userId); }
int YongHu_ShiTiShu(const QString& userId) { return countOwned(QStringLiteral("总题库"), userId); }

} // namespace vx
