#include "remote/QuestionBatch.h"

#include "platform/db/BinaryCall.h"
#include "platform/db/SqlValues.h"
#include "core/ServerCall.h"
#include "remote/ServerJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vx {
namespace {

// The columns a copy sends in its JSON; the pictures 位图 and 位图2 go apart as binary
// values. The server takes the owner, the paper and the counters from itself.
const char* const kCopiedColumns[] = {"发表号", "表情号", "信誉度", "发表日期", "修改日期", "位置",     "阶段",
                                      "类别",   "性质",   "难度",   "排序",     "近关联",   "问题",     "问TXT",
                                      "图片",   "选A",    "选B",    "选C",      "选D",      "选E",      "答案",
                                      "图片2",  "解答",   "答题秒数", "修改数", "得分数"};

// A picture blob as sent: a Null column is a Null element.
QByteArray blob(const QVariant& v) { return v.isNull() ? QByteArray() : v.toByteArray(); }

// The server's INTEGER[] as the driver gives it: "{1,0,-3}".
std::optional<QList<QuestionBatch::Copied>> outcomes(const QVariant& v, qsizetype expected)
{
    QString text = v.toString().trimmed();
    if (v.isNull() || !text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return std::nullopt;
    text = text.mid(1, text.size() - 2);
    QList<QuestionBatch::Copied> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || (n != 1 && n != 0 && n != -3))
            return std::nullopt;
        out << static_cast<QuestionBatch::Copied>(n);
    }
    if (out.size() != expected)
        return std::nullopt;
    return out;
}

} // namespace

QStringList QuestionBatch::keys()
{
    QStringList out;
    for (const char* name : kCopiedColumns)
        out << db::serverName(QString::fromUtf8(name));
    return out;
}

int QuestionBatch::add(const QSqlRecord& row)
{
    QJsonObject object;
    for (const char* name : kCopiedColumns) {
        const QString column = QString::fromUtf8(name);
        const QJsonValue value = serverJsonValue(db::field(row, column));
        m_bytes += value.isString() ? value.toString().size() : 8;
        object.insert(db::serverName(column), value); // the server's JSON reader matches keys exactly
    }
    m_rows.append(object);
    m_pictures << blob(db::field(row, QStringLiteral("位图")));
    m_pictures2 << blob(db::field(row, QStringLiteral("位图2")));
    m_bytes += m_pictures.last().size() + m_pictures2.last().size();
    int pictures = 0;
    for (const char* type : {"图片", "图片2"})
        if (db::sortsAfterBlank(db::field(row, QString::fromUtf8(type)).toString()))
            ++pictures;
    return pictures;
}

void QuestionBatch::clear()
{
    m_rows = QJsonArray();
    m_pictures.clear();
    m_pictures2.clear();
    m_bytes = 0;
}

QuestionBatch QuestionBatch::row(qsizetype k) const
{
    QuestionBatch one;
    one.m_rows.append(m_rows.at(k));
    one.m_pictures << m_pictures.at(k);
    one.m_pictures2 << m_pictures2.at(k);
    return one;
}

namespace {
const QString kCopyCall = QStringLiteral("SELECT * FROM ShangChuan_ShiTiPi($1, $2, $3, $4, $5)");
}

bool QuestionBatch::start(db::DbConnection& server, const QString& paperId) const
{
    const QString rows = QString::fromUtf8(QJsonDocument(m_rows).toJson(QJsonDocument::Compact));
    // The pictures as bytea[] in binary: QPSQL would write them into the statement's text
    // as escaped hex, twice their size, which the server must lex and convert again.
    return db::sendBinary(server, kCopyCall,
                          serverCaller() + QVariantList{paperId, rows, QVariant::fromValue(m_pictures), QVariant::fromValue(m_pictures2)});
}

std::optional<QList<QuestionBatch::Copied>> QuestionBatch::finish(db::DbConnection& server, std::optional<int>* quotaMb) const
{
    const auto answer = db::firstRowOfSent(server, kCopyCall);
    if (!answer)
        return std::nullopt;
    const QVariant quota = db::field(*answer, QStringLiteral("限额"));
    if (quotaMb && !quota.isNull())
        *quotaMb = static_cast<int>(db::intOr(quota, 0));
    return outcomes(db::field(*answer, QStringLiteral("结果")), m_rows.size());
}

std::optional<QList<QuestionBatch::Copied>> QuestionBatch::send(db::DbConnection& server, const QString& paperId,
                                                                std::optional<int>* quotaMb) const
{
    if (!start(server, paperId))
        return std::nullopt;
    return finish(server, quotaMb);
}

} // namespace vx
