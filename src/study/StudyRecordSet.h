#pragma once
// The study screen's rows: a snapshot of the keys read once when the screen opens
// (the query is finished at once), with a row's columns read only when it is shown,
// so a scope of 100,000 questions costs a few megabytes. Positions are 1-based;
// 0 stands before the first row and count() + 1 after the last.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace vx {

namespace db {
class DbConnection;
}

// The study columns of one question, by column name.
class StudyRow {
public:
    StudyRow() = default;
    explicit StudyRow(QVariantMap values) : m_values(std::move(values)) {}
    bool isEmpty() const { return m_values.isEmpty(); }
    QVariant value(const QString& column) const { return m_values.value(column); }
    // The column as text; Null reads as "".
    QString text(const QString& column) const;

private:
    QVariantMap m_values;
};

class StudyRecordSet {
public:
    StudyRecordSet();
    ~StudyRecordSet();

    // Reads the keys of studySql's rows (values bound in order). False on a failing
    // statement, with the reason in error(); an empty result is not a failure.
    bool open(const QString& connectionString, const QString& studySql, const QVariantList& values);
    QString error() const { return m_error; }

    int count() const { return static_cast<int>(m_keys.size()); }
    int position() const { return m_position; }
    bool bof() const { return m_position < 1; }
    bool eof() const { return m_position > count(); }
    void moveTo(int position); // clamped to 0 .. count() + 1
    void moveFirst() { moveTo(1); }
    void moveLast() { moveTo(count()); }
    void moveNext() { moveTo(m_position + 1); }
    void movePrevious() { moveTo(m_position - 1); }

    QString currentKey() const;
    // The current row read afresh from the database (its counters as they are now);
    // empty before the first or after the last row, or when it cannot be read.
    StudyRow readCurrent() const;
    // The set's connection, open from open() on; null when the set is not open. The
    // screen's other reads and writes of the local file (pictures, answer counters) use
    // it rather than opening a connection of their own on every question.
    db::DbConnection* connection() const { return m_conn.get(); }

private:
    std::unique_ptr<db::DbConnection> m_conn;
    QStringList m_keys;
    int m_position = 0;
    QString m_error;
};

} // namespace vx
