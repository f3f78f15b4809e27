#pragma once
// The test screen's rows: the current user's test rows joined with their questions,
// read once when the screen opens (at most 120, by question type then row key) and kept
// as a snapshot. An answer or a mark is written to the database at once and then to the
// snapshot row, so the sheet and the report read what is stored. Positions are 1-based;
// 0 stands before the first row and count() + 1 after the last.
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace vx {

namespace db {
class DbConnection;
}

class TestScreenRow {
public:
    TestScreenRow() = default;
    explicit TestScreenRow(QVariantMap values) : m_values(std::move(values)) {}
    QVariant value(const QString& column) const { return m_values.value(column); }
    // The column as text; Null reads as "".
    QString text(const QString& column) const;
    void set(const QString& column, const QVariant& value) { m_values.insert(column, value); }
    // False for a test row whose question has left 总题库.
    bool questionPresent() const { return !value(QStringLiteral("发表号")).isNull(); }

private:
    QVariantMap m_values;
};

// What one submitted answer writes.
struct TestAnswerWrite {
    QString answer;     // 考试回答
    double points = 0;  // 考试得分
    bool right = false; // 答对数 + 1
    QString time;       // 考试时间, "yyyy-MM-dd HH:mm:ss"
};

class TestScreenRows {
public:
    static constexpr int kMaxRows = 120;

    TestScreenRows();
    ~TestScreenRows();

    // Reads the rows of userId. False when the database or the statement fails, with
    // the reason in error(); no rows is not a failure.
    bool open(const QString& connectionString, const QString& userId);
    QString error() const { return m_error; }

    int count() const { return static_cast<int>(m_rows.size()); }
    int position() const { return m_position; }
    bool onRow() const { return m_position >= 1 && m_position <= count(); }
    void moveTo(int position); // clamped to 0 .. count() + 1
    const TestScreenRow& current() const;
    const TestScreenRow& at(int position) const { return m_rows.at(position - 1); }

    // Writes the answer to the current row and raises its question's counters (a Null
    // counter counts as 0), in one transaction; the mark goes with an answer. Then the
    // snapshot row takes the same values. False, and nothing changed, on failure.
    bool writeAnswer(const TestAnswerWrite& answer);
    // Sets the current row's 标记人; the snapshot row too. False on failure.
    bool writeMark(const QString& userId);
    // Why the last write failed (LocalFileFault.h names the cause); invalid when no
    // engine error stopped it.
    const QSqlError& writeError() const { return m_writeError; }

private:
    std::unique_ptr<db::DbConnection> m_conn;
    QList<TestScreenRow> m_rows;
    int m_position = 0;
    QString m_error;
    QSqlError m_writeError;
};

// The statement that reads the rows: the user ID is its one value.
QString testScreenStatement();

} // namespace vx
