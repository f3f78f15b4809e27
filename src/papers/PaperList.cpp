/*
 * Reads the local papers with one joined query and turns each value into the text a grid cell
 * shows. The column index alone decides the format, so the select list, the captions and the
 * ranges in isNumberColumn must stay in the same order. paperListCount goes the other way, from a
 * cell's text to a number.
 */
#include "papers/PaperList.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include <QSqlRecord>

#include <cmath>

namespace vx {
namespace {

// The left joins keep a paper whose code has no match in a lookup table; that name is then Null
// and shown blank. 难度 is not joined and appears as stored.
const QString kStatement = QStringLiteral(
    "select 试卷库.排序 as 排序,试卷库.编号 as 编号,试卷库.名称 as 名称,试卷库.用户号 as 用户号,列位置.名称 as 位置,"
    "列阶段.名称 as 阶段,列类别.名称 as 类别,试卷库.难度 as 难度,试卷库.知识题数 as 知识题数,试卷库.判断题数 as 判断题数,"
    "试卷库.单选题数 as 单选题数,试卷库.多选题数 as 多选题数,试卷库.填空题数 as 填空题数,试卷库.解答题数 as 解答题数,"
    "试卷库.总题数 as 总题数,试卷库.未审题数 as 未审题数,试卷库.信誉度 as 信誉度 from ((试卷库 left join 列类别 on "
    "试卷库.类别=列类别.编号) left join 列阶段 on 试卷库.阶段=列阶段.编号 ) left join 列位置 on 试卷库.位置=列位置.编号 "
    "Order by 试卷库.排序 ");

// Number columns are shown in the format "0": rounded, halves away from zero.
bool isNumberColumn(int column) { return column == 0 || column >= 8; }

QString shown(const QVariant& value, int column)
{
    if (value.isNull())
        return {};
    if (isNumberColumn(column)) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // 2.5 becomes "3". A value that does not convert falls through and is shown unchanged.
        if (ok)
            return QString::number(static_cast<qint64>(std::round(d)));
    }
    return value.toString();
}

} // namespace

QStringList paperListCaptions()
{
    return {QStringLiteral("排序"),     QStringLiteral("编号"),     QStringLiteral("试卷名称"), QStringLiteral("用户"),
            QStringLiteral("位置"),     QStringLiteral("阶段"),     QStringLiteral("类别"),     QStringLiteral("注"),
            QStringLiteral("知识题数"), QStringLiteral("判断题数"), QStringLiteral("单选题数"), QStringLiteral("多选题数"),
            QStringLiteral("填空题数"), QStringLiteral("解答题数"), QStringLiteral("总计题数"), QStringLiteral("未审题数"),
            QStringLiteral("信誉")};
}

std::optional<QList<QStringList>> readPaperList()
{
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return std::nullopt;
    QList<QStringList> rows;
    // The captions set how many values are read per row, so a caption added without a selected
    // column would read past the query's columns.
    const int columns = static_cast<int>(paperListCaptions().size());
    const bool ok = db::forEachRow(conn, kStatement, {}, [&](const QSqlQuery& q) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << shown(q.value(c), c);
        rows << row;
        return true;
    });
    // Rows gathered before a failure are dropped, so a cut-off list is not taken for a complete
    // one.
    if (!ok)
        return std::nullopt;
    return rows;
}

int paperListCount(const QString& text)
{
    bool ok = false;
    // A number too large for int also fails to convert and counts as 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace vx
