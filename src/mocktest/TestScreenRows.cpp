/*
 * Holds the test as the screen walks through it: one joined read fills the rows in memory, and the
 * connection stays open for the writes that follow. The position counts from 1, with a place
 * before the first row and one after the last. An answer or a mark goes to the database first and
 * into the current row only when that succeeded, so the screen does not show what was not stored.
 */
#include "mocktest/TestScreenRows.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"

#include <QSqlRecord>
#include <algorithm>

namespace vx {
namespace {

// The columns in the order the screen reads them: the table each comes from.
struct Column {
    const char16_t* table;
    const char16_t* name;
};
// Names must be unique across both tables, because each row is a map keyed by the column name. 得分数
// is the test row's own value, which pricing may have changed.
constexpr Column kColumns[] = {
    {u"考题库", u"主键"},   {u"考题库", u"考类"},   {u"总题库", u"发表号"}, {u"考题库", u"考试人"},
    {u"考题库", u"考试回答"}, {u"考题库", u"考试得分"}, {u"考题库", u"考试时间"}, {u"考题库", u"标记人"},
    {u"考题库", u"附加"},   {u"总题库", u"用户号"}, {u"总题库", u"表情号"}, {u"总题库", u"信誉度"},
    {u"总题库", u"位置"},   {u"总题库", u"阶段"},   {u"总题库", u"类别"},   {u"总题库", u"性质"},
    {u"总题库", u"难度"},   {u"总题库", u"试卷号"}, {u"总题库", u"问题"},   {u"总题库", u"选A"},
    {u"总题库", u"选B"},    {u"总题库", u"选C"},    {u"总题库", u"选D"},    {u"总题库", u"选E"},
    {u"总题库", u"图片"},   {u"总题库", u"答案"},   {u"总题库", u"解答"},   {u"总题库", u"图片2"},
    {u"总题库", u"虚拟金"}, {u"总题库", u"答对数"}, {u"总题库", u"答题数"}, {u"考题库", u"得分数"},
};

// A static row, so the reference that current returns stays valid when there is no row to show.
const TestScreenRow& noRow()
{
    static const TestScreenRow empty;
    return empty;
}

} // namespace

// A missing column and a null value both give a null string.
QString TestScreenRow::text(const QString& column) const
{
    const QVariant v = m_values.value(column);
    return v.isNull() ? QString() : v.toString();
}

QString testScreenStatement()
{
    QStringList columns;
    for (const Column& c : kColumns) {
        const QString name = QString::fromUtf16(c.name);
        // The alias gives each result field its plain name, which becomes its key in the row.
        columns << QString::fromUtf16(c.table) + QLatin1Char('.') + name + QStringLiteral(" as ") + name;
    }
    // The left join keeps a test row whose question is no longer in 总题库; its question columns are
    // then null. Abs makes the order numeric, where texts would put '10' before '2', and the key
    // settles ties so that the order stays the same on each read.
    return QStringLiteral("Select ") + columns.join(QLatin1Char(','))
        + QStringLiteral(" from 考题库 left join 总题库 on 考题库.发表号=总题库.发表号 "
                         "where ( 考题库.考试人 = ? ) Order By Abs(总题库.性质),考题库.主键 Asc Limit %1")
              .arg(TestScreenRows::kMaxRows);
}

TestScreenRows::TestScreenRows() = default;
TestScreenRows::~TestScreenRows() = default;

// Starts from nothing on each call: rows, position and error are reset and the connection is
// replaced. After a failure there is no connection, so both write methods refuse.
bool TestScreenRows::open(const QString& connectionString, const QString& userId)
{
    m_rows.clear();
    m_position = 0;
    m_error.clear();
    m_conn = std::make_unique<db::DbConnection>(connectionString);
    const bool read = m_conn->open()
        && db::forEachRow(*m_conn, testScreenStatement(), {userId}, [this](const QSqlQuery& q) {
               const QSqlRecord r = q.record();
               QVariantMap values;
               for (int i = 0; i < r.count(); ++i)
                   values.insert(r.fieldName(i), q.value(i));
               m_rows.append(TestScreenRow(std::move(values)));
           });
    // A read that stops mid-way fails the whole: a shortened test would pass for the test.
    if (!read) {
        // Copied before the connection that holds it is destroyed.
        m_error = m_conn->lastError();
        m_conn.reset();
        m_rows.clear();
        return false;
    }
    // An empty test is a successful read that stays at position 0.
    if (!m_rows.isEmpty())
        m_position = 1;
    return true;
}

// With three rows the position can be 0 to 4; 0 and 4 lie off the rows, where current gives the
// empty row.
void TestScreenRows::moveTo(int position) { m_position = std::clamp(position, 0, count() + 1); }

const TestScreenRow& TestScreenRows::current() const { return onRow() ? at(m_position) : noRow(); }

// Stores the answer and the question's statistics in one transaction, so an answer is not counted
// without being stored. Each call adds 1 to 答题数, also when the same row is answered again.
bool TestScreenRows::writeAnswer(const TestAnswerWrite& answer)
{
    if (!onRow() || !m_conn)
        return false;
    TestScreenRow& row = m_rows[m_position - 1];
    const QVariant key = row.value(QStringLiteral("主键"));
    const QVariant questionId = row.value(QStringLiteral("发表号"));
    {
        db::Transaction tx(*m_conn);
        if (!tx.active()
            || !db::changedRows(*m_conn,
                                QStringLiteral("Update 考题库 Set 考试回答 = ?, 标记人 = '', 考试得分 = ?, 考试时间 = ? "
                                               "Where 主键 = ?"),
                                {answer.answer, answer.points, answer.time, key})
            || !db::changedRows(*m_conn,
                                QStringLiteral("Update 总题库 Set 答题数 = ifnull(答题数, 0) + 1, "
                                               "答对数 = ifnull(答对数, 0) + ? Where 发表号 = ?"),
                                {answer.right ? 1 : 0, questionId})
            || !tx.commit()) {
            // The transaction's own error comes first, as a failed begin or commit shows there. It
            // must be read inside this block, while the transaction still exists.
            m_writeError = tx.lastError().isValid() ? tx.lastError() : m_conn->lastSqlError();
            return false;
        }
    }
    // Reached only after the commit; these lines repeat in memory what the two updates wrote, so a
    // change to one side needs the other.
    row.set(QStringLiteral("考试回答"), answer.answer);
    row.set(QStringLiteral("标记人"), QString());
    row.set(QStringLiteral("考试得分"), answer.points);
    row.set(QStringLiteral("考试时间"), answer.time);
    if (row.questionPresent()) {
        // A null count reads as 0 here, just as ifnull treats it in the statement.
        row.set(QStringLiteral("答题数"), row.value(QStringLiteral("答题数")).toLongLong() + 1);
        row.set(QStringLiteral("答对数"), row.value(QStringLiteral("答对数")).toLongLong() + (answer.right ? 1 : 0));
    }
    return true;
}

// Puts the user's number in 标记人 of the current row; a later writeAnswer on that row empties it
// again.
bool TestScreenRows::writeMark(const QString& userId)
{
    if (!onRow() || !m_conn)
        return false;
    TestScreenRow& row = m_rows[m_position - 1];
    if (!db::changedRows(*m_conn, QStringLiteral("Update 考题库 Set 标记人 = ? Where 主键 = ?"),
                         {userId, row.value(QStringLiteral("主键"))})) {
        m_writeError = m_conn->lastSqlError();
        return false;
    }
    row.set(QStringLiteral("标记人"), userId);
    return true;
}

} // namespace vx
