#pragma once
// The paper editor's papers: the keys (编号) of every 试卷库 row in 排序, 编号 order,
// read once when the window opens, with a row's columns read when it is shown. Stores
// are one bound statement each; a stored new paper joins the end of the keys, where
// it stays until the window is opened again. Positions are 1-based.
#include "papers/PaperFields.h"

#include <QSqlRecord>
#include <QStringList>
#include <optional>

namespace vx::papers {

class PaperRecordSet {
public:
    // Reads the keys on connectionString; false when the table cannot be read.
    bool open(const QString& connectionString);
    int count() const { return static_cast<int>(m_keys.size()); }
    // "" outside 1 .. count().
    QString key(int position) const;
    // The position of the first key equal to id (exactly); 0 when none.
    int find(const QString& id) const;

    // The row at the position as stored now; no value when it is gone or unreadable.
    std::optional<QSqlRecord> read(int position) const;
    // Inserts a new row of the fields' values (PaperFields order); on success its key
    // (the 编号 value) joins the end.
    bool insert(const QVariantList& values);
    // Writes the values over the row at the position; false when the row is gone or
    // the database refuses (a 编号 taken by another paper). The key follows the row.
    bool update(int position, const QVariantList& values);

private:
    QString m_cnn;
    QStringList m_keys;
};

} // namespace vx::papers
