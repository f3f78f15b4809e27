// The draw of an examinee's question set: the category checked against what the exam
// can run with, the random choice through the category's condition in a read-only
// transaction, then one checked server call that replaces the set and resets the
// examinee's statistics, whole or not at all.
#include "core/AppState.h"
#include "core/ExamLimits.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/ServerCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlRecord>

namespace vx {
namespace {

// What the server call answers when the statistics could not be written, and when the
// set would be larger than the exam screen shows.
constexpr qint64 kStatisticsRefused = -3;
constexpr qint64 kSetTooLarge = -4;

// The chosen 发表号 of every kind, as a JSON array; no value on failure (rejected: the
// server's reason when it refused the condition). Each kind's questions are taken at
// random (ORDER BY random() within the kind) up to the category's count among those the
// condition selects, from the 发表号 and 性质 it returns; single choice is 2-5, multiple
// choice 8-11.
std::optional<QJsonArray> chooseQuestions(db::DbConnection& conn, const ExamCategoryInfo& k, QString& rejected)
{
    db::Transaction tx(conn);
    if (!examcall::makeReadOnly(conn, tx))
        return std::nullopt;
    QJsonArray ids;
    const bool ok = db::forEachRow(
        conn,
        QStringLiteral(
            "SELECT c.发表号 FROM ("
            " SELECT f.发表号, t.kind, row_number() OVER (PARTITION BY t.kind ORDER BY random()) AS rn"
            "   FROM KaoLei_TiaoJian(?, ?) f"
            "   JOIN (VALUES ('0', 1), ('1', 2), ('2', 3), ('3', 3), ('4', 3), ('5', 3), ('8', 4), ('9', 4),"
            "                ('10', 4), ('11', 4), ('14', 5), ('15', 6)) AS t(code, kind) ON t.code = f.性质"
            ") c WHERE c.rn <= (ARRAY[?, ?, ?, ?, ?, ?]::integer[])[c.kind]"),
        examcall::administrator() << k.条件串 << k.知识题数 << k.判断题数 << k.单选题数 << k.多选题数 << k.填空题数
                                  << k.解答题数,
        [&](const QSqlQuery& q) { ids.append(q.value(0).toString()); });
    if (!ok)
        rejected = examcall::serverReason(conn.lastError());
    if (!ok || !tx.commit())
        return std::nullopt;
    return ids;
}

} // namespace

qint32 ShengCheng_KaoTi(const QString& examinee, const QString& category)
{
    const ExamCategoryInfo k = app().KaoLeiInfo;
    if (!db::sortsAfterBlank(k.条件串))
        return -1;
    // A set the exam screen could not show whole, or an exam of no minutes, is never
    // drawn: the previous set stays.
    if (const QString refusal = examCategoryRefusal(k); !refusal.isEmpty()) {
        msgBox(refusal);
        return -1;
    }
    QString rejected;
    qsizetype chosen = 0;
    const auto outcome = db::withConnection(app().CnnSql, ServerOutcome(), [&](db::DbConnection& conn) {
        const auto ids = chooseQuestions(conn, k, rejected);
        if (!ids)
            return ServerOutcome();
        chosen = ids->size();
        return callServer(
            conn, QStringLiteral("SELECT * FROM ShengCheng_KaoTi(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            examcall::administrator() << examinee << category
                                      << QString::fromUtf8(QJsonDocument(*ids).toJson(QJsonDocument::Compact))
                                      << k.知识题分 << k.判断题分 << k.单选题分 << k.多选题分 << k.填空题分
                                      << k.解答题分 << k.总分钟数 << db::dateTimeText(app().SqlNow));
    });
    if (outcome.hasValue() && outcome.value >= 0)
        return static_cast<qint32>(outcome.value);
    if (outcome.hasValue() && outcome.value == kSetTooLarge)
        msgBox(examSetTooLargeMessage(category, chosen));
    else if (outcome.hasValue() && outcome.value == kStatisticsRefused)
        msgBox(QStringLiteral("将统计数据写入远程的[考生表]时，出现错误。无法写入！"));
    else
        examcall::showConditionFailure(rejected);
    return -1;
}

} // namespace vx
