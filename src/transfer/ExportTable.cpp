/*
 * Collects questions of 总题库 in the work table 导出库 and loads them one at a time for writing. The
 * steps build on each other: clear the table, fill it by a condition and a limit, read the IDs
 * back in the wanted order, then give each ID to the loader, which fills the record buffer. The
 * first three work from the connection string in app().CnnLocal, while the loader keeps one
 * prepared query on a connection that must stay open as long as it is used.
 */
#include "transfer/ExportTable.h"

#include "core/AppState.h"
#include "platform/db/DbLog.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"

#include <QSqlError>
#include <QSqlRecord>

namespace vx {

namespace {

// The blanks at both ends are needed, as FillDaoChuKu joins this text directly to "Select" and
// "From". The same list serves the Insert and the Select, so the columns match by position.
const QString kColumns = QStringLiteral(" 用户号,位置,阶段,类别,性质,难度,试卷号,排序,发表号,得分数,虚拟金,随机数 ");

// The 34 columns the import writes, in its order, and their positions.
enum class Column {
    // LoadShiTi reads values by these positions, so a column added, moved or dropped here must
    // change in kQuestionColumns as well; otherwise the fields after it would get a neighbour's
    // value.
    用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 试卷号, 排序, 发表号, 近关联, 问题, 问TXT,
    图片, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 解答, 答题秒数, 修改数, 答题数, 答对数, 得分数, 上传数, 下载数, 虚拟金, 随机数
};
const QString kQuestionColumns = QStringLiteral(
    "用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 试卷号, 排序, 发表号, 近关联, 问题, 问TXT, "
    "图片, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 解答, 答题秒数, 修改数, 答题数, 答对数, 得分数, 上传数, 下载数, 虚拟金, 随机数");

// A stored value as its box shows it: trimmed when it sorts after a blank, else fallback.
QString shown(const QVariant& v, const QString& fallback = QString())
{
    if (v.isNull() || !v.isValid())
        return fallback;
    const QString s = v.toString();
    return db::sortsAfterBlank(s) ? trimBlanks(s) : fallback;
}

void copyDate(const QVariant& v, QString& field)
{
    const QString s = v.isNull() ? QString() : v.toString();
    if (!db::sortsAfterBlank(s))
        return;
    // The stored form first: a date needs no time zone (reading one costs a file check).
    QDate date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    // A value such as "2024-03-05 10:20:00" is read by its first ten characters, and the full
    // parse runs only when that fails. If both fail, the field keeps its old value.
    if (!date.isValid())
        date = db::toDateTime(v).date();
    if (date.isValid())
        field = db::dateText(date);
}

} // namespace

bool ClearDaoChuKu()
{
    // Rows whose 发表号 is Null or empty do not meet this condition and stay; exportedIds uses the
    // same condition and so does not list them.
    if (db::changedRows(app().CnnLocal, QStringLiteral("Delete From 导出库 Where ( 发表号 > '' )")))
        return true;
    msgBox(QStringLiteral("导出试题时，清理本地数据库出现异常！"));
    return false;
}

bool FillDaoChuKu(const QString& condition, const QVariantList& values, qint32 count)
{
    const QString statement = QStringLiteral("Insert Into 导出库 (") + kColumns + QStringLiteral(") Select") + kColumns
                              + QStringLiteral("From 总题库 ") + condition + QStringLiteral(" LIMIT ?");
    // The limit is bound last because its "?" comes after those of condition. SQLite takes a
    // negative LIMIT as no limit at all, so qMax turns it into 0.
    if (db::changedRows(app().CnnLocal, statement, QVariantList(values) << qMax(0, count)))
        return true;
    msgBox(QStringLiteral("导出试题，设置本地数据库的导出数据时，出现异常！"));
    return false;
}

std::optional<QStringList> exportedIds(qint32 n, const QString& orderBy)
{
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return std::nullopt;
    QStringList ids;
    const bool read = db::forEachRow(
        conn, QStringLiteral("Select 用户号,试卷号,发表号 From 导出库 Where ( 发表号 > '' ) ") + orderBy + QStringLiteral(" LIMIT ?"),
        {qMax(0, n)}, [&ids](const QSqlQuery& q) { ids << q.value(2).toString(); });
    return read ? std::optional<QStringList>(ids) : std::nullopt;
}

ShiTiLoader::ShiTiLoader(db::DbConnection& conn)
    : m_query(conn.query())
{
    const QString statement =
        QStringLiteral("Select ") + kQuestionColumns + QStringLiteral(" From 总题库 Where ( 发表号 = ? ) LIMIT 1");
    // A closed connection leaves this false without a log entry, and LoadShiTi then returns false
    // at once.
    m_prepared = conn.isOpen() && m_query.prepare(statement);
    if (conn.isOpen() && !m_prepared)
        db::logStatementError(statement, m_query.lastError());
}

bool ShiTiLoader::LoadShiTi(const QString& id, ShiTiRecord& b)
{
    if (!m_prepared)
        return false;
    m_query.addBindValue(trimBlanks(id));
    if (!m_query.exec()) {
        db::logStatementError(m_query.lastQuery(), m_query.lastError());
        return false;
    }
    if (!m_query.next()) {
        // next() is false both for a missing row and for a failed read; only the failed read
        // leaves an error to log.
        if (m_query.lastError().isValid())
            db::logStatementError(m_query.lastQuery(), m_query.lastError());
        m_query.finish();
        return false;
    }
    // By position, in the order of kQuestionColumns.
    const auto col = [this](Column c) { return m_query.value(int(c)); };
    const auto rich = [&col](Column c) { return col(c).isNull() ? QString() : col(c).toString(); };
    b.用户号 = shown(col(Column::用户号));
    // This order fills codes[0] to codes[4] and must agree with CodeSlot, by which typeOf in
    // ExportFormat.cpp finds 性质.
    const Column codes[5] = {Column::位置, Column::阶段, Column::类别, Column::性质, Column::难度};
    for (int i = 0; i < 5; ++i)
        b.codes[i] = shown(col(codes[i]));
    b.发表号 = shown(col(Column::发表号));
    b.问TXT = shown(col(Column::问TXT));
    b.答案 = shown(col(Column::答案));
    b.表情号 = shown(col(Column::表情号), QStringLiteral("100"));
    b.信誉度 = shown(col(Column::信誉度), QStringLiteral("1"));
    copyDate(col(Column::发表日期), b.发表日期);
    copyDate(col(Column::修改日期), b.修改日期);
    b.排序 = shown(col(Column::排序), QStringLiteral("0"));
    b.答题秒数 = shown(col(Column::答题秒数));
    b.修改数 = shown(col(Column::修改数));
    b.答题数 = shown(col(Column::答题数));
    b.答对数 = shown(col(Column::答对数));
    b.得分数 = shown(col(Column::得分数));
    b.上传数 = shown(col(Column::上传数));
    b.下载数 = shown(col(Column::下载数));
    b.虚拟金 = shown(col(Column::虚拟金));
    b.问题 = rich(Column::问题);
    const Column options[5] = {Column::选A, Column::选B, Column::选C, Column::选D, Column::选E};
    for (int i = 0; i < 5; ++i)
        b.选项[i] = rich(options[i]);
    b.解答 = rich(Column::解答);
    // Ends the read so that no cursor stays open on the database between questions; the statement
    // remains prepared for the next ID.
    m_query.finish();
    return true;
}

} // namespace vx
