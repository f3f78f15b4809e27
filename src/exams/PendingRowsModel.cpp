/*
 * Holds a table of texts for a Qt view and tracks what differs from the rows last loaded, so that
 * only the differences are sent. load fills the rows; setData, appendEmptyRow and removeRowAt then
 * mark them through read, changed and editedColumns, or move a key into m_deleted. pendingChanges
 * turns these marks into three JSON arrays without clearing them; the next load does that.
 */
#include "exams/PendingRowsModel.h"

#include <QJsonArray>

namespace vx {

PendingRowsModel::PendingRowsModel(QStringList columns, int keyColumn, QSet<int> readOnlyColumns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_keyColumn(keyColumn),
      m_readOnly(std::move(readOnlyColumns))
{
}

void PendingRowsModel::load(const QList<QStringList>& rows)
{
    beginResetModel();
    m_rows.clear();
    m_deleted.clear();
    for (const QStringList& values : rows) {
        Row r;
        r.values = values;
        // Short rows are padded so that values.at(i) works for each column: with 5 columns, a row
        // of 3 texts gains 2 null ones. m_keyColumn must be a valid column for the next step.
        while (r.values.size() < m_columns.size())
            r.values << QString();
        r.key = r.values.at(m_keyColumn);
        r.read = true;
        m_rows << r;
    }
    endResetModel();
}

int PendingRowsModel::appendEmptyRow()
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    Row r;
    for (int i = 0; i < m_columns.size(); ++i)
        r.values << QString();
    // A new row counts as changed even while it is empty, so it is sent as an insert. read stays
    // false, which keeps it out of m_deleted if it is removed again.
    r.changed = true;
    m_rows << r;
    endInsertRows();
    return row;
}

void PendingRowsModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    // This has to come before the removal, because the key is taken from the row itself.
    if (m_rows.at(row).read)
        m_deleted << m_rows.at(row).key;
    m_rows.remove(row);
    endRemoveRows();
}

bool PendingRowsModel::hasPending() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (const Row& r : m_rows)
        if (r.changed)
            return true;
    return false;
}

bool PendingRowsModel::isPending(int row) const { return row >= 0 && row < m_rows.size() && m_rows.at(row).changed; }

bool PendingRowsModel::sendsColumn(int row, int column) const
{
    if (!isPending(row) || m_readOnly.contains(column))
        return false;
    const Row& r = m_rows.at(row);
    return !r.read || r.editedColumns.contains(column);
}

QJsonObject PendingRowsModel::rowObject(const Row& row, bool editedOnly) const
{
    QJsonObject o;
    // Read-only columns are left out of inserts as well as updates.
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_readOnly.contains(i) && (!editedOnly || row.editedColumns.contains(i)))
            o.insert(m_columns.at(i), row.values.at(i).isEmpty() ? QJsonValue() : QJsonValue(row.values.at(i)));
    return o;
}

QJsonObject PendingRowsModel::pendingChanges() const
{
    QJsonArray deleted, updated, inserted;
    for (const QString& key : m_deleted)
        deleted.append(key);
    for (const Row& r : m_rows) {
        if (!r.changed)
            continue;
        // r.key is the key as loaded: if the key text A1 is edited to B2, the pair still starts
        // with A1 and carries B2 inside the row object.
        if (r.read)
            updated.append(QJsonArray{r.key, rowObject(r, true)});
        else
            inserted.append(rowObject(r, false));
    }
    return {{QStringLiteral("delete"), deleted}, {QStringLiteral("update"), updated}, {QStringLiteral("insert"), inserted}};
}

QString PendingRowsModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).values.at(column);
}

int PendingRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PendingRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PendingRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

bool PendingRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || m_readOnly.contains(index.column()))
        return false;
    Row& r = m_rows[index.row()];
    const QString v = value.toString();
    // QString treats null and empty as equal, so leaving a null cell blank is accepted without
    // marking the row as changed.
    if (v == r.values.at(index.column()))
        return true;
    r.values[index.column()] = v;
    r.changed = true;
    r.editedColumns.insert(index.column());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags PendingRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_readOnly.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant PendingRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section)) : QVariant();
    return section + 1;
}

} // namespace vx
