#include "study/StudyRecordSet.h"

#include "platform/db/DbConnection.h"
#include "study/StudyStatement.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace vx {

QString StudyRow::text(const QString& column) const
{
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
    QSqlQuery q;
    if (!m_conn->open() || !m_conn->exec(q, studyKeysStatement(studySql), values)) {
        m_error = m_conn->lastError();
        m_conn.reset();
        return false;
    }
    while (q.next())
        m_keys.append(q.value(0).toString());
    q.finish();
    if (!m_keys.isEmpty())
        m_position = 1;
    return true;
}

void StudyRecordSet::moveTo(int position) { m_position = std::clamp(position, 0, count() + 1); }

QString StudyRecordSet::currentKey() const
{
    return bof() || eof() ? QString() : m_keys.at(m_position - 1);
}

StudyRow StudyRecordSet::readCurrent() const
{
    if (bof() || eof() || !m_conn)
        return {};
    QSqlQuery q;
    if (!m_conn->exec(q, studyRowStatement(), {currentKey()}) || !q.next())
        return {};
    QVariantMap values;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        values.insert(rec.fieldName(i), q.value(i));
    q.finish();
    return StudyRow(std::move(values));
}

} // namespace vx
