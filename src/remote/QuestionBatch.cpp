#include "remote/QuestionBatch.h"

#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "core/ServerCall.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vx {
namespace {

// The columns a copy sends. The server takes the owner, the paper and the counters from
// itself.
const char* const kCopiedColumns[] = {"发表号", "表情号", "信誉度", "发表日期", "修改日期", "位置", "阶段",
                                      "类别",   "性质",   "难度",   "排序",     "近关联",   "问题", "问TXT",
                                      "图片",   "位图",   "选A",    "选B",      "选C",      "选D",  "选E",
                                      "答案",   "图片2",  "位图2",  "解答",     "答题秒数", "修改数", "得分数"};

// A local value as the server's JSON reader takes it: blobs as bytea hex text, times as
// text, whole numbers as whole numbers.
QJsonValue jsonValue(const QVariant& v)
{
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        return QString::fromLatin1("\\x" + v.toByteArray().toHex());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return db::dateTimeText(v.toDateTime());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return static_cast<qint64>(d);
        return d;
    }
    default:
        return v.toString();
    }
}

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
        const QJsonValue value = jsonValue(db::field(row, column));
        m_bytes += value.isString() ? value.toString().size() : 8;
        object.insert(db::serverName(column), value); // the server's JSON reader matches keys exactly
    }
    m_rows.append(object);
    int pictures = 0;
    for (const char* type : {"图片", "图片2"})
        if (db::sortsAfterBlank(db::field(row, QString::fromUtf8(type)).toString()))
            ++pictures;
    return pictures;
}

void QuestionBatch::clear()
{
    m_rows = QJsonArray();
    m_bytes = 0;
}

QuestionBatch QuestionBatch::row(qsizetype k) const
{
    QuestionBatch one;
    one.m_rows.append(m_rows.at(k));
    return one;
}

std::optional<QList<QuestionBatch::Copied>> QuestionBatch::send(db::DbConnection& server, const QString& paperId) const
{
    const QString rows = QString::fromUtf8(QJsonDocument(m_rows).toJson(QJsonDocument::Compact));
    const auto answer = db::firstRow(server, QStringLiteral("SELECT * FROM ShangChuan_ShiTiPi(?, ?, ?)"),
                                     serverCaller() + QVariantList{paperId, rows});
    if (!answer)
        return std::nullopt;
    return outcomes(db::field(*answer, QStringLiteral("结果")), m_rows.size());
}

} // namespace vx
