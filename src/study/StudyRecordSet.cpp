/*
 * Holds a study as a list of keys read once by open, and fetches a full row only for the current
 * position. The connection is kept for those later reads, while moving only changes the position.
 */
#include "study/StudyRecordSet.h"

#include "platform/db/Queries.h"
#include "study/StudyStatement.h"

#include <algorithm>

namespace vx {

QString StudyRow::text(const QString& column) const
{
    // A column that is not in the row gives an invalid QVariant, which is also null, and so an
    // empty text.
    const QVariant v = m_values.value(column);
    return v.isNull() ? QString() : v.toString();
}

StudyRecordSet::StudyRecordSet() = default;
StudyRecordSet::~StudyRecordSet() = default;

bool StudyRecordSet::open(const QString& connectionString, const QString& studySql, const QVariantList& values)
{
    m_keys.clear();
    m_position = 0;
    m_error.clear();
    m_conn = std::make_unique<db::DbConnection>(connectionString);
    // A read error mid-way fails the whole: a shortened set would pass for the scope.
    if (!m_conn->open()
        || !db::forEachRow(*m_conn, studyKeysStatement(studySql), values,
                           [this](const QSqlQuery& q) { m_keys.append(q.value(0).toString()); })) {
        // The message has to be taken before the reset destroys the connection that holds it.
        m_error = m_conn->lastError();
        m_conn.reset();
        m_keys.clear();
        return false;
    }
    if (!m_keys.isEmpty())
        m_position = 1;
    return true;
}

// With 10 keys, 15 becomes 11, one past the last row, and -3 becomes 0, one before the first.
void StudyRecordSet::moveTo(int position) { m_position = std::clamp(position, 0, count() + 1); }

QString StudyRecordSet::currentKey() const
{
    return bof() || eof() ? QString() : m_keys.at(m_position - 1);
}

StudyRow StudyRecordSet::readCurrent() const
{
    if (bof() || eof() || !m_conn)
        return {};
    // A row that cannot be fetched gives the same empty StudyRow as a position off either end.
    const auto row = db::firstRow(*m_conn, studyRowStatement(), {currentKey()});
    if (!row)
        return {};
    QVariantMap values;
    for (int i = 0; i < row->count(); ++i)
        values.insert(row->fieldName(i), row->value(i));
    return StudyRow(std::move(values));
}

} // namespace vx
