#pragma once
// The editor's rows: a snapshot of the keys (发表号) read when the window opens and
// again after an add is saved, with a row's 40 columns read when it becomes current,
// never the picture blobs. The set keeps one connection while the window is open and
// runs no statement between reads. Positions are 1-based; 0 stands before the first
// row and count() + 1 after the last, which is also where an appended row stands until
// it is saved. Bookmarks are keys.
#include "platform/db/LocalFileFault.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <utility>

namespace vx {

namespace db {
class DbConnection;
}

namespace editor {

// The 40 columns of 总题库 the editor works with, in their order.
const QStringList& questionColumns();

// One question as read, by column name; empty before the first or after the last row.
class EditorRow {
public:
    EditorRow() = default;
    explicit EditorRow(QSqlRecord record) : m_record(std::move(record)) {}
    bool isEmpty() const { return m_record.isEmpty(); }
    QVariant value(const QString& column) const;
    // The column as text; Null reads as "".
    QString text(const QString& column) const;

private:
    QSqlRecord m_record;
};

// Column values of one write, in the order they are written.
using ColumnValues = QList<std::pair<QString, QVariant>>;

class EditorRecordSet {
public:
    EditorRecordSet();
    ~EditorRecordSet();

    // Opens the connection and reads the keys. False when either fails (the set is then
    // closed and empty); an empty result is no failure.
    bool open(const QString& connectionString, const QString& keysStatement, const QVariantList& values);
    // Reads the keys again with the same statement; the position goes before the first row.
    bool requery();
    // The same with new values bound to the statement (the one question of a
    // single-question window after it was saved under a new key).
    bool requery(const QVariantList& values);
    // Drops the connection and the keys.
    void close();
    bool isOpen() const { return m_conn != nullptr; }

    int count() const { return static_cast<int>(m_keys.size()); }
    int position() const { return m_position; }
    bool bof() const { return m_position < 1; }
    bool eof() const { return m_position > count(); }
    void moveTo(int position); // clamped to 0 .. count() + 1
    void moveFirst() { moveTo(1); }
    void moveLast() { moveTo(count()); }
    // To the next row; past the last row of a set that has rows it comes back to the
    // last and returns true: the caller beeps.
    bool moveNext();
    // The mirror of moveNext at the first row.
    bool movePrevious();
    // Where an appended row stands until it is saved: after the last row.
    void moveToAppended() { moveTo(count() + 1); }
    // The row with the key; false (position unchanged) when the set does not hold it.
    bool moveToKey(const QString& key);

    QString currentKey() const;
    // The current row read afresh; empty outside the rows, or when it is gone or
    // cannot be read.
    EditorRow readCurrent() const;
    // Deletes the current row from 总题库 (one DELETE by its key) and from the set; the
    // row after it becomes current (after the last row when it was the last). False
    // when the statement fails: nothing changes.
    bool deleteCurrent();

    // Writes one question in one transaction: an UPDATE of the row with the key or, for
    // a new row, an INSERT with the key as 发表号. Only the named columns are written (the
    // key itself is never changed). False, with nothing written, when a column is not one
    // of questionColumns(), when no row has the key, or on failure.
    bool writeRow(const QString& key, bool newRow, const ColumnValues& values);
    // Why the last writeRow failed, as the engine gave it (Other when it named nothing).
    db::LocalFileFault writeFault() const { return m_writeFault; }

    // The stored bytes of 位图 (which == 1) or 位图2 (2), Null when there are none; no
    // value when the row is missing or cannot be read.
    std::optional<QVariant> pictureBytes(const QString& key, int which) const;
    // Puts back bytes read by pictureBytes.
    bool restorePictureBytes(const QString& key, int which, const QVariant& bytes);

private:
    bool readKeys();

    std::unique_ptr<db::DbConnection> m_conn;
    QString m_statement;
    QVariantList m_values;
    QStringList m_keys;
    int m_position = 0;
    db::LocalFileFault m_writeFault = db::LocalFileFault::None;
};

} // namespace editor
} // namespace vx
