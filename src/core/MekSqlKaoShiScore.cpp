// Scoring one examinee's exam or a whole category, and ranking a category.
#include "core/AppState.h"
#include "core/ExamScoring.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/ServerCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

#include <QSqlRecord>

namespace vx {
namespace {

// The statistics row the server's TongJi_KaoShi returns.
ExamScore scoreOf(const QSqlRecord& row)
{
    // Counts fall back to 0, so a Null in the row reads as none.
    const auto integer = [&row](const char* column) {
        return static_cast<qint32>(db::intOr(db::field(row, QString::fromUtf8(column)), 0));
    };
    // A Null score becomes 0 too, because toFloat() gives 0 for it.
    const auto real = [&row](const char* column) { return db::field(row, QString::fromUtf8(column)).toFloat(); };
    // The position in this table is the kind's index in the score arrays, so the order must match
    // what examReport() expects of them. Index 2, for example, puts 单选题数 into kindCount[2] and
    // 单选对数 into kindRight[2].
    static const char* const kKinds[kExamKinds][2] = {{"知识题数", "知识对数"}, {"判断题数", "判断对数"},
                                                      {"单选题数", "单选对数"}, {"多选题数", "多选对数"},
                                                      {"填空题数", "填空对数"}, {"解答题数", "解答对数"}};
    ExamScore s;
    s.count = integer("总题数");
    s.right = integer("总对数");
    for (size_t kind = 0; kind < kExamKinds; ++kind) {
        s.kindCount[kind] = integer(kKinds[kind][0]);
        s.kindRight[kind] = integer(kKinds[kind][1]);
    }
    s.possible = real("总题分");
    s.earned = real("综合得分");
    s.percentage = real("百分分");
    return s;
}

} // namespace

QString TongJi_KaoShi(const QString& examinee, const QString& category)
{
    // While an exam session is set the examinee is the caller, otherwise the administrator; the
    // same statement serves both because the session fills the first placeholder either way.
    const auto row = db::firstRow(app().CnnSql, QStringLiteral("SELECT * FROM TongJi_KaoShi(?, ?, ?)"),
                                  examcall::either() << examinee << category);
    if (!row) {
        examcall::showFailure();
        // The failure has already been shown, so the empty report only tells the caller that there
        // is nothing to display.
        return {};
    }
    return examReport(examinee, category, scoreOf(*row));
}

qint32 TongJi_KaoLei(const QString& category)
{
    // The server scores the whole category in this one call, and no examinee rows are fetched
    // here.
    const auto scored =
        callServer(QStringLiteral("SELECT * FROM TongJi_KaoLei(?, ?)"), examcall::administrator() << category);
    if (!scored.hasValue()) {
        examcall::showFailure();
        return -1;
    }
    return static_cast<qint32>(scored.value);
}

bool PaiMing_KaoLei(const QString& category)
{
    // Success means only that the server answered; the value itself is not used, and the failure
    // is shown before false is returned.
    if (!callServer(QStringLiteral("SELECT * FROM PaiMing_KaoLei(?, ?)"), examcall::administrator() << category)
             .hasValue()) {
        examcall::showFailure();
        return false;
    }
    return true;
}

} // namespace vx
