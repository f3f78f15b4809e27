// The draw of an examinee's question set: the random choice through the category's
// condition in a read-only transaction, then one checked server call that replaces the
// set and resets the examinee's statistics, whole or not at all.
#include "core/AppState.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlRecord>

namespace vx {
namespace {

// What the server call answers when the statistics could not be written.
constexpr qint64 kStatisticsRefused = -3;

// The chosen 发表号 of every kind, as a JSON array; no value on failure. Each kind's
// questions are taken at random (ORDER BY random() within the kind) up to the category's
// count among those the condition selects; single choice is 2-5, multiple choice 8-11.
std::optional<QString> chooseQuestions(db::DbConnection& conn, const ExamCategoryInfo& k)
{
    db::Transaction tx(conn);
    if (!examcall::makeReadOnly(conn, tx))
        return std::nullopt;
    QJsonArray ids;
    const bool ok = db::forEachRow(
        conn,
        QStringLiteral(
            "SELECT c.发表号 FROM ("
            " SELECT q.发表号, t.kind, row_number() OVER (PARTITION BY t.kind ORDER BY random()) AS rn"
            "   FROM 总题库 q"
            "   JOIN (VALUES ('0', 1), ('1', 2), ('2', 3), ('3', 3), ('4', 3), ('5', 3), ('8', 4), ('9', 4),"
            "                ('10', 4), ('11', 4), ('14', 5), ('15', 6)) AS t(code, kind) ON t.code = q.性质"
            "  WHERE q.发表号 IN (SELECT f.f FROM KaoLei_TiaoJian(?) AS f(f))"
            ") c WHERE c.rn <= (ARRAY[?, ?, ?, ?, ?, ?]::integer[])[c.kind]"),
        {k.条件串, k.知识题数, k.判断题数, k.单选题数, k.多选题数, k.填空题数, k.解答题数},
        [&](const QSqlQuery& q) { ids.append(q.value(0).toString()); });
    if (!ok || !tx.commit())
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

} // namespace

qint32 ShengCheng_KaoTi(const QString& examinee, const QString& category)
{
    const ExamCategoryInfo k = app().KaoLeiInfo;
    if (!db::sortsAfterBlank(k.条件串))
        return -1;
    const auto outcome = db::withConnection(app().CnnSql, std::optional<qint64>(), [&](db::DbConnection& conn) {
        const auto ids = chooseQuestions(conn, k);
        if (!ids)
            return std::optional<qint64>();
        const auto row = db::firstRow(
            conn, QStringLiteral("SELECT * FROM ShengCheng_KaoTi(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            examcall::administrator() << examinee << category << *ids << k.知识题分 << k.判断题分 << k.单选题分
                                      << k.多选题分 << k.填空题分 << k.解答题分 << k.总分钟数
                                      << db::dateTimeText(app().SqlNow));
        const QVariant v = row ? db::field(*row, QStringLiteral("结果")) : QVariant();
        return v.isNull() ? std::nullopt : std::optional<qint64>(db::intOr(v, -1));
    });
    if (outcome && *outcome >= 0)
        return static_cast<qint32>(*outcome);
    if (outcome && *outcome == kStatisticsRefused)
        msgBox(QStringLiteral("将统计数据写入远程的[考生表]时，出现错误。无法写入！"));
    else
        examcall::showFailure();
    return -1;
}

} // namespace vx
