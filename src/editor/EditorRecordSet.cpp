/*
 * Walks a list of question keys and reads, writes or deletes the row behind a key over one
 * connection. open stores the statement and its values, which requery runs again; moves change
 * only the position, and readCurrent fetches the row when asked. Position and key list must stay
 * in step, so the key at position p is m_keys[p - 1] and both ends are checked before it is read.
 * Writes do not touch the key list, so a new row joins it only after a requery.
 */
#include "editor/EditorRecordSet.h"

#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace vx::editor {

const QStringList& questionColumns()
{
    // This list serves twice: it builds the Select of a row and limits the columns writeRow
    // accepts. A column added here becomes both readable and writable.
    static const QStringList columns = QStringLiteral(
        "用户号 表情号 信誉度 发表日期 修改日期 位置 阶段 类别 性质 难度 试卷号 排序 发表号 近关联 问题 问TXT 图片 "
        "选A 选B 选C 选D 选E 答案 图片2 解答 答题秒数 修改数 答题数 答对数 得分数 上传数 下载数 评价数 评价分 "
        "报错人 报错信息 审核员 审核日期 评金员 虚拟金").split(QLatin1Char(' '));
    return columns;
}

namespace {

const QString& rowStatement()
{
    static const QString s = QStringLiteral("Select ") + questionColumns().join(QStringLiteral(", "))
                             + QStringLiteral(" From 总题库 Where 发表号 = ?");
    return s;
}

} // namespace

QVariant EditorRow::value(const QString& column) const { return db::field(m_record, column); }

QString EditorRow::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

EditorRecordSet::EditorRecordSet() = default;
EditorRecordSet::~EditorRecordSet() = default;

bool EditorRecordSet::open(const QString& connectionString, const QString& keysStatement, const QVariantList& values)
{
    close();
    m_statement = keysStatement;
    m_values = values;
    m_conn = std::make_unique<db::DbConnection>(connectionString);
    // Any failure goes through close(), so isOpen() is true only when the keys were read as well.
    if (!m_conn->open() || !readKeys()) {
        close();
        return false;
    }
    return true;
}

bool EditorRecordSet::requery() { return m_conn && readKeys(); }

bool EditorRecordSet::requery(const QVariantList& values)
{
    m_values = values;
    return requery();
}

bool EditorRecordSet::readKeys()
{
    // The keys are collected in a local list and taken over only after a complete read. When a
    // requery fails, the old keys and the position therefore stay as they were.
    QStringList keys;
    // A read error mid-way fails the whole: a shortened set would pass for the paper.
    if (!db::forEachRow(*m_conn, m_statement, m_values, [&keys](const QSqlQuery& q) { keys.append(q.value(0).toString()); }))
        return false;
    m_keys = keys;
    m_position = 0;
    return true;
}

void EditorRecordSet::close()
{
    m_conn.reset();
    m_keys.clear();
    m_position = 0;
}

void EditorRecordSet::moveTo(int position) { m_position = std::clamp(position, 0, count() + 1); }

bool EditorRecordSet::moveNext()
{
    if (!eof())
        moveTo(m_position + 1);
    // With 5 rows, a move from 5 reaches 6, comes back to 5 and returns true; from 4 it reaches 5
    // and returns false. From the appended position it also lands on the last row with true. An
    // empty set returns false and stays outside the rows.
    if (eof() && count() > 0) {
        moveLast();
        return true;
    }
    return false;
}

bool EditorRecordSet::movePrevious()
{
    if (!bof())
        moveTo(m_position - 1);
    // From the appended position this steps onto the last row and returns false; only a step
    // before row 1 comes back with true.
    if (bof() && count() > 0) {
        moveFirst();
        return true;
    }
    return false;
}

bool EditorRecordSet::moveToKey(const QString& key)
{
    const int i = static_cast<int>(m_keys.indexOf(key));
    if (i < 0)
        return false;
    m_position = i + 1;
    return true;
}

QString EditorRecordSet::currentKey() const { return bof() || eof() ? QString() : m_keys.at(m_position - 1); }

EditorRow EditorRecordSet::readCurrent() const
{
    // Outside the rows currentKey() is "", so no query is sent for it.
    if (bof() || eof() || !m_conn)
        return {};
    auto row = db::firstRow(*m_conn, rowStatement(), {currentKey()});
    return row ? EditorRow(std::move(*row)) : EditorRow();
}

bool EditorRecordSet::deleteCurrent()
{
    if (bof() || eof() || !m_conn)
        return false;
    // Only a failed statement stops here. A count of 0 passes, so a row already gone from the
    // table still leaves the key list.
    if (!db::changedRows(*m_conn, QStringLiteral("Delete From 总题库 Where 发表号 = ?"), {currentKey()}))
        return false;
    m_keys.removeAt(m_position - 1);
    // The number stays and now names the following row: deleting 2 of 5 makes the old row 3
    // current. Deleting row 5 leaves position 5 with 4 rows, which is after the last.
    moveTo(m_position);
    return true;
}

bool EditorRecordSet::writeRow(const QString& key, bool newRow, const ColumnValues& values)
{
    if (!m_conn || key.isEmpty())
        return false;
    const QString keyColumn = QStringLiteral("发表号");
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        // Column names go into the statement: only the question's own are taken.
        if (!questionColumns().contains(column))
            return false;
        // The key comes only from the key argument: an INSERT adds it below, an UPDATE uses it in
        // the Where clause.
        if (column == keyColumn)
            continue;
        columns.append(column);
        bound.append(value);
    }
    QString statement;
    if (newRow) {
        // Columns and values are matched by place, so the key goes to the front of both lists.
        columns.prepend(keyColumn);
        bound.prepend(key);
        statement = QStringLiteral("Insert Into 总题库 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") Values (")
                    + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")");
    } else {
        // Without this check, an UPDATE with no columns would be malformed SQL; having nothing to
        // write counts as success.
        if (columns.isEmpty())
            return true;
        // The join supplies " = ?" for all columns but the last, and the suffix adds that one: A
        // and B give "Set A = ?, B = ? Where 发表号 = ?". The key is therefore bound last.
        statement = QStringLiteral("Update 总题库 Set ") + columns.join(QStringLiteral(" = ?, "))
                    + QStringLiteral(" = ? Where 发表号 = ?");
        bound.append(key);
    }
    // Set in advance for the one exit below that has no engine error to report: the statement ran
    // but did not change exactly one row.
    m_writeFault = db::LocalFileFault::Other;
    db::Transaction tx(*m_conn);
    if (!tx.active()) {
        m_writeFault = db::localFileFaultOf(tx.lastError());
        return false;
    }
    const std::optional<int> changed = db::changedRows(*m_conn, statement, bound);
    if (!changed) {
        m_writeFault = db::localFileFaultOf(m_conn->lastSqlError());
        return false;
    }
    if (*changed != 1)
        return false; // rolled back: a row gone meanwhile is not recreated by an update
    if (!tx.commit()) {
        m_writeFault = db::localFileFaultOf(tx.lastError());
        return false;
    }
    m_writeFault = db::LocalFileFault::None;
    return true;
}

namespace {

// Any number other than 2 means the first picture.
QString blobColumn(int which) { return which == 2 ? QStringLiteral("位图2") : QStringLiteral("位图"); }

} // namespace

std::optional<QVariant> EditorRecordSet::pictureBytes(const QString& key, int which) const
{
    if (!m_conn)
        return std::nullopt;
    return db::scalar(*m_conn, QStringLiteral("Select ") + blobColumn(which) + QStringLiteral(" From 总题库 Where 发表号 = ?"),
                      {key});
}

bool EditorRecordSet::restorePictureBytes(const QString& key, int which, const QVariant& bytes)
{
    if (!m_conn)
        return false;
    // A Null is bound as a Null of byte array type, so the parameter keeps its binary type when
    // there was no picture to put back.
    const QVariant value = bytes.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : bytes;
    const std::optional<int> changed = db::changedRows(
        *m_conn, QStringLiteral("Update 总题库 Set ") + blobColumn(which) + QStringLiteral(" = ? Where 发表号 = ?"), {value, key});
    // Unlike deleteCurrent, this takes a missing row as failure: the bytes were not put back.
    return changed && *changed == 1;
}

} // namespace vx::editor
