// The exam screen's question set: the snapshot read and the checked answer write.
#include "core/MekSqlKaoShiSet.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/ServerCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"


namespace vx {

QVariant ExamRow::value(const QString& column) const { return db::field(columns, column); }

QString ExamRow::text(const QString& column) const { return db::textOr(value(column)); }

qint64 ExamRow::key() const { return db::intOr(value(QStringLiteral("主键")), -1); }

bool ExamRow::questionPresent() const { return !value(QStringLiteral("发表号")).isNull(); }

std::optional<std::vector<ExamRow>> KaoShi_KaoTi(int count)
{
    using Rows = std::optional<std::vector<ExamRow>>;
    const Rows rows = db::withConnection(app().CnnSql, Rows(), [&](db::DbConnection& conn) {
        std::vector<ExamRow> read;
        if (!db::forEachRow(conn, QStringLiteral("SELECT * FROM KaoShi_KaoTi(?, ?)"), examcall::examinee() << count,
                            [&](const QSqlQuery& q) {
                                read.push_back({q.record()});
                                return true;
                            }))
            return Rows();
        return Rows(std::move(read));
    });
    if (!rows)
        examcall::showFailure();
    return rows;
}

bool HuiDa_KaoTi(ExamRow& read, const QString& given, ExamState* state)
{
    // An empty answer is stored as the empty text it is, never as a Null.
    const QString answer = given.isNull() ? QStringLiteral("") : given;
    // Timestamps go as text and are cast on the server, so a Null stays Null and a value
    // compares at the server's own precision.
    const QVariant oldTime = read.value(QStringLiteral("考试时间"));
    const QDateTime oldDateTime = db::toDateTime(oldTime);
    const QVariant oldTimeText = oldTime.isNull() || !oldDateTime.isValid() ? QVariant(QMetaType(QMetaType::QString))
                                                                             : QVariant(db::dateTimeText(oldDateTime));
    const auto written = callServer(QStringLiteral("SELECT * FROM HuiDa_KaoTi(?, ?, ?, ?, ?::timestamp, ?)"),
                                    examcall::examinee() << read.key() << read.value(QStringLiteral("考试回答"))
                                                         << read.value(QStringLiteral("标记人")) << oldTimeText << answer);
    if (state)
        *state = written.failed() ? ExamState::Open : examcall::examState(written.row);
    if (!written.hasValue() || written.value != 1)
        return false;
    read.columns.setValue(QStringLiteral("考试回答"), answer);
    read.columns.setValue(QStringLiteral("标记人"), QStringLiteral("")); // the server wrote an empty text, not a Null
    read.columns.setValue(QStringLiteral("考试时间"), db::toDateTime(db::field(written.row, QStringLiteral("写入时间"))));
    return true;
}

} // namespace vx
