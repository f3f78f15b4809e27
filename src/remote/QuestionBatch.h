#pragma once
// Local question rows gathered for one batch copy into the server's 总题库
// (ShangChuan_ShiTiPi): the rows as the JSON array the server function reads, their
// pictures apart as binary values, with the number of pictures of each row for the
// upload report.
#include <QByteArrayList>
#include <QJsonArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {

namespace db {
class DbConnection;
}

class QuestionBatch {
public:
    // What the server answered for one row, in the order added.
    enum class Copied { New = 1, Replaced = 0, OtherPapers = -3 };

    // The JSON keys of a row: the server's names of the columns sent (db::serverName);
    // the pictures go apart.
    static QStringList keys();

    // Adds a local 总题库 row; answers the row's number of pictures (a picture type that
    // sorts after a single blank).
    int add(const QSqlRecord& row);
    qsizetype size() const { return m_rows.size(); }
    // The rows' size as sent, roughly: the batch is sent once it grows past a limit.
    qint64 bytes() const { return m_bytes; }
    void clear();
    // A batch of row k alone (0-based), to find which row a failed batch could not take.
    QuestionBatch row(qsizetype k) const;

    // Sends the rows of paperId on server (inside the caller's transaction). No value on
    // a refusal or any failure (the server then wrote nothing of the call); *quotaMb,
    // when given, then holds the caller's upload quota in MB if the batch would have
    // taken the caller's server questions past it.
    std::optional<QList<Copied>> send(db::DbConnection& server, const QString& paperId,
                                      std::optional<int>* quotaMb = nullptr) const;
    // The same in two steps, so that the next batch can be gathered while the server
    // copies this one: start() sends the rows (false when they could not be sent) and
    // finish() waits for the server's answer. Nothing else may use server in between.
    bool start(db::DbConnection& server, const QString& paperId) const;
    std::optional<QList<Copied>> finish(db::DbConnection& server, std::optional<int>* quotaMb = nullptr) const;

private:
    QJsonArray m_rows;
    QByteArrayList m_pictures, m_pictures2; // 位图, 位图2 of each row; a Null one for none
    qint64 m_bytes = 0;
};

} // namespace vx
