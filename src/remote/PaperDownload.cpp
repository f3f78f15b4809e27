/*
 * Turns the selected grid row into typed values and copies a paper with its questions into the
 * local database. copyDownloadedPaper holds two transactions, a local one for the writes and, when
 * there are questions, a server one for the read. Inside them copyInto writes the paper row, reads
 * the whole question set and writes it row by row through upsert. The counts are filled along the
 * way and passed to the progress hooks. The local commit must come before the server's.
 */
#include "remote/PaperDownload.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "core/ServerCall.h"
#include "remote/ServerTransaction.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace vx {
namespace {

// The 25 paper columns the download copies, in the order of the table.
const char* const kPaperColumns[] = {"编号",     "名称",     "用户号",   "父关联",   "位置",     "阶段",     "类别",
                                     "性质",     "难度",     "位关联",   "备注",     "总题数",   "知识题数", "判断题数",
                                     "单选题数", "多选题数", "填空题数", "解答题数", "未审题数", "图片题数", "修改否",
                                     "信誉度",   "虚拟金",   "审核员",   "审核日期"};

// The 42 question columns of the server's 总题库, in their order.
const char* const kQuestionColumns[] = {
    "用户号", "表情号", "信誉度", "发表日期", "修改日期", "位置",     "阶段",   "类别",   "性质",   "难度",   "排序",
    "发表号", "试卷号", "近关联", "问题",     "问TXT",    "图片",     "位图",   "选A",    "选B",    "选C",    "选D",
    "选E",    "答案",   "图片2",  "位图2",    "解答",     "答题秒数", "修改数", "答题数", "答对数", "得分数", "上传数",
    "下载数", "评价数", "评价分", "报错人",   "报错信息", "审核员",   "审核日期", "评金员", "虚拟金"};
// These places index the list above and every row read with it. When a column moves there they
// must move too, or the wrong value would be zeroed or used as the key.
constexpr int kKeyColumn = 11;                       // 发表号
constexpr int kAnswersColumn = 29, kRightColumn = 30; // 答题数, 答对数: written 0
constexpr int kPictureColumn = 16, kPicture2Column = 24;

template <std::size_t N>
QStringList names(const char* const (&columns)[N])
{
    QStringList out;
    for (const char* c : columns)
        out << QString::fromUtf8(c);
    return out;
}

// A server value as the local file stores it (dates as text).
QVariant localValue(const QVariant& v)
{
    // A Null date is passed on as it is. A plain date becomes a date and time at the start of its
    // day before it is made text.
    if (!v.isNull() && (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate))
        return db::dateTimeText(v.toDateTime());
    return v;
}

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QString assignments(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

// Inserts or updates the row of table whose key column holds key; *inserted tells
// which. insertOnlyColumns (with their values) are written on insert only.
bool upsert(db::DbConnection& conn, const QString& table, const QString& keyColumn, const QVariant& key,
            const QStringList& columns, const QVariantList& values, const QStringList& insertOnlyColumns,
            const QVariantList& insertOnlyValues, bool* inserted)
{
    bool failed = false;
    // The query selects a constant, so any value means the row exists. The failed flag tells a
    // missing row from a query that did not run, which must not lead to an insert.
    const auto present = db::scalar(conn, QStringLiteral("Select 1 From %1 Where ( %2 = ? ) Limit 1").arg(table, keyColumn),
                                    {key}, &failed);
    if (failed)
        return false;
    *inserted = !present.has_value();
    if (*inserted) {
        // Names and values are joined in the same order, insert-only ones first, because the marks
        // are bound by position.
        const QStringList all = insertOnlyColumns + columns;
        return db::changedRows(conn,
                               QStringLiteral("Insert Into %1 ( %2 ) Values ( %3 )")
                                   .arg(table, all.join(QStringLiteral(", ")), placeholders(all.size())),
                               insertOnlyValues + values)
            .has_value();
    }
    // The key is bound last because the mark of the Where part follows those of the Set part.
    // insertOnlyColumns are left out, so an existing row keeps its own values there.
    return db::changedRows(conn, QStringLiteral("Update %1 Set %2 Where ( %3 = ? )").arg(table, assignments(columns), keyColumn),
                           values + QVariantList{key})
        .has_value();
}

bool writePaper(db::DbConnection& conn, const QSqlRecord& answer, DownloadCounts& counts)
{
    const QStringList columns = names(kPaperColumns);
    QVariantList values;
    for (const QString& c : columns)
        values << localValue(db::field(answer, c));
    // values.first() is the key because 编号 opens kPaperColumns. paperWritten turns true here
    // before anything is committed, and copyDownloadedPaper takes it back when the copy does not
    // end well.
    counts.paperWritten = upsert(conn, QStringLiteral("试卷库"), QStringLiteral("编号"), values.first(), columns, values,
                                 {QStringLiteral("排序")}, {0}, &counts.paperInserted);
    return counts.paperWritten;
}

// The questions the server hands out with the download, read whole before the copy.
std::optional<QList<QVariantList>> readServerQuestions(db::DbConnection& server, const QString& paperId)
{
    const int columns = static_cast<int>(std::size(kQuestionColumns));
    QList<QVariantList> rows;
    const bool ok = db::forEachRow(server,
                                   QStringLiteral("SELECT %1 FROM XiaZai_ShiTi(?, ?)").arg(names(kQuestionColumns).join(QStringLiteral(", "))),
                                   serverCaller() + QVariantList{paperId}, [&](const QSqlQuery& q) {
                                       QVariantList row;
                                       row.reserve(columns);
                                       for (int c = 0; c < columns; ++c)
                                           row << localValue(q.value(c));
                                       rows << row;
                                   });
    if (!ok)
        return std::nullopt;
    return rows;
}

bool writeQuestion(db::DbConnection& conn, QVariantList row, DownloadCounts& counts)
{
    // 随机数 comes 43rd, after the 42 server columns, so its 0 has to be appended at the end of the
    // row to match.
    static const QStringList columns = names(kQuestionColumns) << QStringLiteral("随机数");
    row[kAnswersColumn] = 0;
    row[kRightColumn] = 0;
    row << 0; // 随机数
    bool inserted = false;
    if (!upsert(conn, QStringLiteral("总题库"), QStringLiteral("发表号"), row.at(kKeyColumn), columns, row, {}, {}, &inserted))
        return false;
    ++(inserted ? counts.newQuestions : counts.updatedQuestions);
    // A question with both pictures adds 2 to pictures but only 1 to pictureQuestions.
    const int found = (db::sortsAfterBlank(row.at(kPictureColumn).toString()) ? 1 : 0)
                      + (db::sortsAfterBlank(row.at(kPicture2Column).toString()) ? 1 : 0);
    counts.pictures += found;
    if (found > 0)
        ++counts.pictureQuestions;
    return true;
}

int paperQuestionCount(const QSqlRecord& answer) { return db::intOr(db::field(answer, QStringLiteral("总题数")), 0); }

// server: the read's connection, Null when the paper has no questions to read.
DownloadEnd copyInto(db::DbConnection& local, db::DbConnection* server, const QSqlRecord& answer, DownloadCounts& counts,
                     const DownloadProgress& progress)
{
    if (!writePaper(local, answer, counts))
        return DownloadEnd::LocalFailed;
    // An empty std::function throws when called, so each hook is tested first. The hooks run while
    // the local transaction is open, so what they report can still be undone.
    if (progress.paperWritten)
        progress.paperWritten(counts);
    if (!server)
        return DownloadEnd::Done;
    const auto questions = readServerQuestions(*server, db::field(answer, QStringLiteral("编号")).toString());
    if (!questions)
        return DownloadEnd::ServerFailed;
    counts.questionCount = static_cast<int>(questions->size());
    if (progress.setRead)
        progress.setRead(counts);
    for (int n = 1; n <= counts.questionCount; ++n) {
        if (!writeQuestion(local, questions->at(n - 1), counts))
            return DownloadEnd::LocalFailed;
        if (progress.questionDone)
            progress.questionDone(n, counts);
    }
    return DownloadEnd::Done;
}

} // namespace

std::optional<DownloadSelection> readSelection(const QString& idText, const QString& priceText, const QString& dateText)
{
    bool ok = false;
    // The price is parsed and capped in 64 bits before it is narrowed to int: 300 gives 255, and a
    // number too large for 64 bits gives no selection.
    const qlonglong price = priceText.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    QDate date(2000, 1, 1);
    if (!dateText.trimmed().isEmpty()) {
        date = QDate::fromString(dateText.trimmed(), QStringLiteral("yyyy-M-d"));
        if (!date.isValid())
            return std::nullopt;
    }
    return DownloadSelection{idText, static_cast<int>(std::min<qlonglong>(price, 255)), date};
}

// 3800 / 16 is 237.5 and gives 238, while 3800 / 304 is 12.5 and gives 12. A count of 0 gives 0
// instead of a division by zero.
int progressStep(int count) { return count > 0 ? static_cast<int>(std::nearbyint(3800.0 / count)) : 0; }

DownloadEnd copyDownloadedPaper(const QSqlRecord& answer, DownloadCounts& counts, const DownloadProgress& progress)
{
    db::DbConnection local(app().CnnLocal, 20);
    if (!local.open())
        return DownloadEnd::LocalFailed;
    // Declared after local so that it is destroyed first, while its connection still exists. A
    // return without a commit undoes the rows written so far.
    db::Transaction tx(local);
    if (!tx.active())
        return DownloadEnd::LocalFailed;
    // Opened only when the answer counts questions. Otherwise copyInto gets a null server and is
    // done after the paper row.
    std::optional<ServerTransaction> read;
    if (paperQuestionCount(answer) > 0)
        read.emplace();
    DownloadEnd copied = DownloadEnd::ServerFailed;
    if (!read || read->active())
        copied = copyInto(local, read ? &read->connection() : nullptr, answer, counts, progress);
    // In the other order, a local commit that fails would leave the purchase marked as handed out
    // with nothing stored here.
    if (copied == DownloadEnd::Done && !tx.commit())
        copied = DownloadEnd::LocalFailed;
    if (copied != DownloadEnd::Done) {
        counts.paperWritten = false; // the local transaction is undone: nothing of the paper is kept
        return copied;               // and the server's read with it
    }
    // A read whose commit fails leaves the purchase pending: the next download is free.
    if (read)
        read->commit();
    return DownloadEnd::Done;
}

} // namespace vx
