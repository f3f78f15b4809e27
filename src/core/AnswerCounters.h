#pragma once
// The answer counters 答题数 / 答对数 of a question: one answer counted, the difficulty
// mark, and the reset of all counters.
#include <QString>
#include <QVariantList>

namespace vx {

namespace db {
class DbConnection;
}

// Adds one answer (and one right answer when right) to the question's counters in table
// of the database file databasePath; a Null counter counts as 0. False when the question
// has no row or on failure.
bool ZengJia_DaTiShu(const QString& databasePath, const QString& databasePassword, const QString& table,
                     const QString& questionId, bool right);
// The same on an open connection to that file: a screen that holds one for its reads
// counts every answer on it instead of opening a connection per answer.
bool ZengJia_DaTiShu(db::DbConnection& conn, const QString& table, const QString& questionId, bool right);
// Marks the question as difficult: 答题数 5, 答对数 0. True when the statement ran.
bool JiaRu_NanDian(const QString& questionId);
// The same on an open connection to the local file (its last error tells why it failed).
bool JiaRu_NanDian(db::DbConnection& conn, const QString& questionId);
// Sets both counters to 0 on the rows of table meeting condition (a where-clause with
// values bound to its placeholders; blank: all rows). False when no row was selected
// or on failure.
bool QingLing_DaTiShu(const QString& table, const QString& condition = {}, const QVariantList& values = {});

} // namespace vx
