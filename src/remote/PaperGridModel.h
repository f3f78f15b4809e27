#pragma once
// The paper browser's grid: the rows of one server query, read whole (no connection
// stays open between queries), shown read-only with the browser's 20 headings, numbers
// as whole numbers and the review date as "yyyy-M-d". The 21st column of the query
// (图片题数) is carried but not shown.
#include "remote/PaperBrowserQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

namespace vx {

class PaperGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kShownColumns = 20;
    static constexpr int kIdColumn = 1;
    static constexpr int kTotalColumn = 15;
    static constexpr int kPriceColumn = 18;
    static constexpr int kDateColumn = 19;

    using QAbstractTableModel::QAbstractTableModel;

    // Runs query on connectionString; on success the grid shows its rows, on failure
    // it keeps the rows it had and errorText holds the description.
    bool load(const QString& connectionString, const BrowseQuery& query, QString* errorText);
    void clear();
    // The text the grid shows in the cell.
    QString shownText(int row, int column) const;
    // A value of the query's row by its place (图片题数 is place 20).
    QVariant rawValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QVariantList> m_rows;
};

} // namespace vx
