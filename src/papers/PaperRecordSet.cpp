/*
 * Holds the list of paper keys in memory and fetches or writes the full row by key when needed.
 * open must come first, as it sets the connection string the other database calls use. insert and
 * update change the key list only after the database has accepted the statement, so the list does
 * not run ahead of the table.
 */
#include "papers/PaperRecordSet.h"

#include "platform/db/Queries.h"

namespace vx::papers {

bool PaperRecordSet::open(const QString& connectionString)
{
    m_cnn = connectionString;
    // Keys are collected in a local list, so a failed read leaves the earlier m_keys in place.
    QStringList keys;
    db::DbConnection conn(m_cnn);
    if (!conn.open()
        || !db::forEachRow(conn, QStringLiteral("Select 编号 From 试卷库 Order By 排序,编号"), {},
                           [&keys](const QSqlQuery& q) { keys << q.value(0).toString(); }))
        return false;
    m_keys = keys;
    return true;
}

QString PaperRecordSet::key(int position) const
{
    return position >= 1 && position <= count() ? m_keys.at(position - 1) : QString();
}

// indexOf gives -1 for no match, which the added 1 turns into 0, just as it turns index 0 into
// position 1.
int PaperRecordSet::find(const QString& id) const { return static_cast<int>(m_keys.indexOf(id)) + 1; }

std::optional<QSqlRecord> PaperRecordSet::read(int position) const
{
    if (position < 1 || position > count())
        return std::nullopt;
    return db::firstRow(m_cnn,
                        QStringLiteral("Select ") + paperColumnList() + QStringLiteral(" From 试卷库 Where ( 编号 = ? )"),
                        {key(position)});
}

bool PaperRecordSet::insert(const QVariantList& values)
{
    QStringList marks;
    for (int i = 0; i < kPaperFieldCount; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("Insert Into 试卷库 ( %1 ) Values ( %2 )").arg(paperColumnList(), marks.join(QLatin1Char(',')));
    if (!db::changedRows(m_cnn, sql, values))
        return false;
    m_keys << values.value(col::编号).toString();
    return true;
}

bool PaperRecordSet::update(int position, const QVariantList& values)
{
    if (position < 1 || position > count())
        return false;
    QStringList sets;
    for (int i = 0; i < kPaperFieldCount; ++i)
        sets << paperColumn(i) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("Update 试卷库 Set %1 Where ( 编号 = ? )").arg(sets.join(QStringLiteral(", ")));
    // The list may carry a new 编号 for the Set part, so the old key is added last to match the mark
    // in Where.
    const auto changed = db::changedRows(m_cnn, sql, QVariantList(values) << key(position));
    if (!changed || *changed < 1)
        return false;
    // Without this, a later read at this position would look for the ID the row had before.
    m_keys[position - 1] = values.value(col::编号).toString();
    return true;
}

} // namespace vx::papers
