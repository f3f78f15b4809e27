/*
 * Reads the exam categories of 考类表 as rows of text and sends a set of changes back as one JSON
 * text through the server's KaoLei_BaoCun. Each call opens its own connection on CnnSql. On
 * failure it writes the connection's error to *error, which must not be null, and returns no value
 * or false.
 */
#include "exams/ExamCategoryStore.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "exams/ExamGridText.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace vx {

// The order here is the order of the SELECT and of the cells in each row: 单位 is cell 0, 考类 is cell
// 1. The list is split once, on the first call.
const QStringList& examCategoryColumns()
{
    static const QStringList columns = QString::fromUtf8(
        "单位,考类,有效日,选择串,条件串,排序串,设置日,现用否,说明,总分钟数,知识题分,判断题分,单选题分,多选题分,"
        "多选半分,填空题分,解答题分,总题数,知识题数,判断题数,单选题数,多选题数,填空题数,解答题数")
                                           .split(QLatin1Char(','));
    return columns;
}

std::optional<QList<QStringList>> readExamCategoryRows(QString* error)
{
    db::DbConnection conn(app().CnnSql);
    if (!conn.open()) {
        *error = conn.lastError();
        return std::nullopt;
    }
    const QStringList& columns = examCategoryColumns();
    QList<QStringList> rows;
    const bool ok = db::forEachRow(conn,
                                   QStringLiteral("SELECT %1 FROM 考类表 ORDER BY 考类").arg(columns.join(QLatin1Char(','))),
                                   {}, [&](const QSqlQuery& q) {
                                       QStringList row;
                                       for (int i = 0; i < columns.size(); ++i)
                                           row << gridText(q.value(i));
                                       rows << row;
                                   });
    if (!ok) {
        *error = conn.lastError();
        // Rows gathered before the failure are dropped, so the caller does not get a partial list.
        return std::nullopt;
    }
    return rows;
}

bool saveExamCategoryChanges(const QJsonObject& changes, QString* error)
{
    db::DbConnection conn(app().CnnSql);
    if (!conn.open()) {
        *error = conn.lastError();
        return false;
    }
    // The statement has three placeholders: administrator() must supply the first two values, and
    // the JSON text is the third.
    QVariantList values = examcall::administrator();
    values << QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact));
    QSqlQuery q;
    if (!conn.exec(q, QStringLiteral("SELECT 结果 FROM KaoLei_BaoCun(?, ?, ?)"), values)) {
        *error = conn.lastError();
        return false;
    }
    return true;
}

} // namespace vx
