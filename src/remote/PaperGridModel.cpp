/*
 * Holds the result of a browse query in memory and serves it to a table view as text. load fills a
 * separate list and swaps it in only after the whole read succeeded. rawValue is the single
 * bounds-checked access to the rows; shownText formats its result by column, and data passes that
 * text to the view. Columns are known by position alone, so the query's order must match the
 * headings.
 */
#include "remote/PaperGridModel.h"

#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

#include <cmath>

namespace vx {
namespace {

constexpr int kQueryColumns = PaperGridModel::kShownColumns + 1;

const char* const kHeadings[PaperGridModel::kShownColumns] = {
    "排序",     "编号",     " 试 卷 名 称", " 用 户 号", "位置",     " 阶 段", " 类 别",
    "注",       " 下载数",  "知识题数",    "判断题数",  "单选题数", "多选题数", "填空题数",
    "解答题数", "总题数",   "未审题数",    "信誉",      "U币",      "审核日期"};

// Columns shown as texts as they are; the others are numbers but the date.
bool isTextColumn(int column) { return column >= 1 && column <= 7; }

} // namespace

bool PaperGridModel::load(const QString& connectionString, const BrowseQuery& query, QString* errorText)
{
    QList<QVariantList> rows;
    db::DbConnection conn(connectionString);
    bool ok = conn.open();
    if (ok) {
        ok = db::forEachRow(conn, query.statement, query.values, [&](const QSqlQuery& q) {
            QVariantList row;
            row.reserve(kQueryColumns);
            for (int c = 0; c < kQueryColumns; ++c)
                row << q.value(c);
            rows << row;
        });
    }
    if (!ok) {
        if (errorText)
            *errorText = conn.lastError();
        return false;
    }
    // The rows change between the two reset calls, so that attached views drop their old indexes
    // and read the new row count.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return true;
}

void PaperGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant PaperGridModel::rawValue(int row, int column) const
{
    // load gives each row exactly kQueryColumns values, so one column bound fits them all. Outside
    // the bounds the result is an invalid QVariant, which shownText shows as empty.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kQueryColumns)
        return {};
    return m_rows.at(row).at(column);
}

QString PaperGridModel::shownText(int row, int column) const
{
    const QVariant v = rawValue(row, column);
    if (v.isNull() || !v.isValid())
        return QString();
    if (isTextColumn(column))
        return v.toString();
    if (column == kDateColumn) {
        const QDateTime d = db::toDateTime(v);
        return d.isValid() ? d.toString(QStringLiteral("yyyy-M-d")) : QString();
    }
    bool ok = false;
    // Halves go to the even number: 2.5 is shown as 2 and 3.5 as 4. A value that is not a number
    // keeps its own text.
    const double n = v.toDouble(&ok);
    return ok ? QString::number(std::nearbyint(n), 'f', 0) : v.toString();
}

int PaperGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }

int PaperGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kShownColumns; }

QVariant PaperGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return shownText(index.row(), index.column());
}

QVariant PaperGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < kShownColumns)
        return QString::fromUtf8(kHeadings[section]);
    return {};
}

} // namespace vx
