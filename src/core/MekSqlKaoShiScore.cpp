// Scoring one examinee's exam or a whole category, and ranking a category.
#include "core/AppState.h"
#include "core/ExamScoring.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>

namespace vx {
namespace {

// One row of the server's scoring view into score. False for a row without points or
// earned points, which cannot be scored (the run fails).
bool addRow(const QSqlQuery& q, ExamScore& score)
{
    const QVariant points = db::field(q, QStringLiteral("得分数"));
    const QVariant earned = db::field(q, QStringLiteral("考试得分"));
    if (points.isNull() || earned.isNull())
        return false;
    score.add({db::field(q, QStringLiteral("性质")).toString(), db::yesNo(db::field(q, QStringLiteral("对否"))),
               points.toFloat(), earned.toFloat()});
    return true;
}

// The values the save functions take, in their order: 总题数, 总对数, the six kinds'
// count and right count, 百分分, 总题分.
QVariantList statistics(const ExamScore& s)
{
    QVariantList values{s.count, s.right};
    for (size_t kind = 0; kind < kExamKinds; ++kind)
        values << s.kindCount[kind] << s.kindRight[kind];
    values << s.percentage << s.possible;
    return values;
}

} // namespace

QString TongJi_KaoShi(const QString& examinee, const QString& category)
{
    const QVariantList who = examcall::either() << examinee << category;
    const auto score = db::withConnection(app().CnnSql, std::optional<ExamScore>(), [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        ExamScore s;
        if (!tx.active()
            || !db::forEachRow(conn, QStringLiteral("SELECT * FROM TongJi_KaoShi_Rows(?, ?, ?)"), who,
                               [&](const QSqlQuery& q) { return addRow(q, s); }))
            return std::optional<ExamScore>();
        s.finish();
        const auto written = examcall::result(
            conn,
            QStringLiteral("SELECT * FROM TongJi_KaoShi_Save(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            who + statistics(s));
        if (!written || !tx.commit())
            return std::optional<ExamScore>();
        return std::optional<ExamScore>(s);
    });
    if (!score) {
        examcall::showFailure();
        return {};
    }
    return examReport(examinee, category, *score);
}

qint32 TongJi_KaoLei(const QString& category)
{
    const auto scored = db::withConnection(app().CnnSql, std::optional<qint64>(), [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        std::map<QString, ExamScore> scores; // every examinee, also one without rows
        if (!tx.active()
            || !db::forEachRow(conn, QStringLiteral("SELECT DISTINCT 考试人 FROM 考生表 WHERE 考类 = ? AND 考试人 IS NOT NULL"),
                               {category}, [&](const QSqlQuery& q) { scores[q.value(0).toString()]; })
            || !db::forEachRow(conn, QStringLiteral("SELECT * FROM TongJi_KaoLei_Rows(?, ?)"),
                               examcall::administrator() << category, [&](const QSqlQuery& q) {
                                   return addRow(q, scores[db::field(q, QStringLiteral("考试人")).toString()]);
                               }))
            return std::optional<qint64>();
        QJsonArray stats;
        for (auto& [examinee, s] : scores) {
            s.finish();
            stats.append(QJsonArray::fromVariantList(QVariantList{examinee} + statistics(s)));
        }
        const auto written = examcall::result(
            conn, QStringLiteral("SELECT * FROM TongJi_KaoLei_Save(?, ?, ?)"),
            examcall::administrator() << category << QString::fromUtf8(QJsonDocument(stats).toJson(QJsonDocument::Compact)));
        if (!written || !tx.commit())
            return std::optional<qint64>();
        return std::optional<qint64>(static_cast<qint64>(scores.size()));
    });
    if (!scored) {
        examcall::showFailure();
        return -1;
    }
    return static_cast<qint32>(*scored);
}

bool PaiMing_KaoLei(const QString& category)
{
    if (!examcall::result(QStringLiteral("SELECT * FROM PaiMing_KaoLei(?, ?)"),
                          examcall::administrator() << category)) {
        examcall::showFailure();
        return false;
    }
    return true;
}

} // namespace vx
