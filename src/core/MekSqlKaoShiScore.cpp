// Scoring one examinee's exam and ranking a category.
#include "core/AppState.h"
#include "core/ExamScoring.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

QString TongJi_KaoShi(const QString& examinee, const QString& category)
{
    const QVariantList who = examcall::either() << examinee << category;
    const auto score = db::withConnection(app().CnnSql, std::optional<ExamScore>(), [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        ExamScore s;
        // A row without points or earned points cannot be scored: the run fails.
        const bool read = tx.active()
            && db::forEachRow(conn, QStringLiteral("SELECT * FROM TongJi_KaoShi_Rows(?, ?, ?, ?, ?)"), who,
                              [&](const QSqlQuery& q) {
                                  const QVariant points = db::field(q, QStringLiteral("得分数"));
                                  const QVariant earned = db::field(q, QStringLiteral("考试得分"));
                                  if (points.isNull() || earned.isNull())
                                      return false;
                                  s.add({db::field(q, QStringLiteral("性质")).toString(),
                                         db::yesNo(db::field(q, QStringLiteral("对否"))), points.toFloat(),
                                         earned.toFloat()});
                                  return true;
                              });
        if (!read)
            return std::optional<ExamScore>();
        s.finish();
        QVariantList values = who;
        values << s.count << s.right;
        for (int kind = 0; kind < kExamKinds; ++kind)
            values << s.kindCount[static_cast<size_t>(kind)] << s.kindRight[static_cast<size_t>(kind)];
        values << s.percentage << s.possible;
        const auto written = examcall::result(
            conn,
            QStringLiteral("SELECT * FROM TongJi_KaoShi_Save(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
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

bool PaiMing_KaoLei(const QString& category)
{
    if (!examcall::result(QStringLiteral("SELECT * FROM PaiMing_KaoLei(?, ?, ?)"),
                          examcall::administrator() << category)) {
        examcall::showFailure();
        return false;
    }
    return true;
}

} // namespace vx
