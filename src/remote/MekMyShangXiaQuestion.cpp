// The copy of one question row into the server's 总题库, as a batch of one.
#include "remote/MekMyShangXia.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "remote/QuestionBatch.h"

#include <optional>

namespace vx {
namespace {

// Picture blobs may be large: the copy gets the longer statement time-out.
constexpr int kBlobTimeoutSeconds = 20;

} // namespace

int ShangChuan_ShiTi(const QString& questionId, int& pictureCount)
{
    pictureCount = 0;
    bool failed = true; // stays so when the connection does not open
    const auto row = db::withConnection(
        app().CnnLocal, std::optional<QSqlRecord>(),
        [&](db::DbConnection& conn) {
            return db::firstRow(conn, QStringLiteral("Select * From 总题库 Where ( 发表号 = ? ) Limit 1"), {questionId},
                                &failed);
        },
        kBlobTimeoutSeconds);
    if (!row)
        return failed ? -2 : -1;
    QuestionBatch batch;
    pictureCount = batch.add(*row);
    const auto copied = db::withConnection(
        app().CnnSql, std::optional<QList<QuestionBatch::Copied>>(),
        [&](db::DbConnection& server) { return batch.send(server, db::textOr(db::field(*row, QStringLiteral("试卷号")))); },
        kBlobTimeoutSeconds);
    if (!copied || copied->first() == QuestionBatch::Copied::OtherPapers)
        return -2;
    return static_cast<int>(copied->first());
}

} // namespace vx
