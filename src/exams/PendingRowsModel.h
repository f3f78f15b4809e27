#pragma once
// The snapshot of a server table that the administrators' grids edit: the rows read at
// open as texts, edits kept pending until they are sent in one batch, and the batch
// itself as the JSON the server's batch functions take. Rows are identified by their
// key column as read, so a changed key still names the row it was read from.
#include <QAbstractTableModel>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace vx {

class PendingRowsModel : public QAbstractTableModel {
public:
    // keyColumn is the column that identifies a row on the server; readOnlyColumns are
    // never edited (a generated key, a secret kept by the server).
    PendingRowsModel(QStringList columns, int keyColumn, QSet<int> readOnlyColumns = {}, QObject* parent = nullptr);

    // Replaces every row by the rows read (one text per column, Null as a null QString)
    // and forgets the pending changes.
    void load(const QList<QStringList>& rows);
    // An empty row after the last; its row number.
    int appendEmptyRow();
    // Drops the row: a read one is deleted on the server with the next batch.
    void removeRowAt(int row);

    bool hasPending() const;
    // Whether the next batch writes the row (an added or edited row), and the column of
    // it (every column of an added row, the edited ones of a read row).
    bool isPending(int row) const;
    bool sendsColumn(int row, int column) const;
    // {"delete": [key, ...], "update": [[key, row], ...], "insert": [row, ...]}, each row
    // an object of column name to text (an empty text is sent as null). An update names
    // only the columns edited, so a column someone else changed since the read stays.
    QJsonObject pendingChanges() const;

    QString text(int row, int column) const;
    QStringList columnNames() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        QStringList values;
        QString key;      // the key as read; null for a new row
        bool read = false;
        bool changed = false;
        QSet<int> editedColumns;
    };
    QJsonObject rowObject(const Row& row, bool editedOnly) const;

    QStringList m_columns;
    int m_keyColumn;
    QSet<int> m_readOnly;
    QVector<Row> m_rows;
    QStringList m_deleted;
};

} // namespace vx
