// The copy of one question row into the server's 总题库.
#include "remote/MekMyShangXia.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "remote/ServerCall.h"

#include <optional>

namespace vx {
namespace {

// The columns the copy sends after the key, in the server function's order. 答题数 and
// 答对数 are not among them: the server row keeps its own answer counters.
const char* const kCopiedColumns[] = {"用户号", "表情号", "信誉度", "发表日期", "修改日期", "位置", "阶段", "类别",
                                      "性质",   "难度",   "试卷号", "排序",     "近关联",   "问题", "问TXT", "图片",
                                      "位图",   "选A",    "选B",    "选C",      "选D",      "选E",  "答案",  "图片2",
                                      "位图2",  "解答",   "下载数", "答题秒数", "修改数",   "得分数"};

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
    auto col = [&](const char* name) { return db::field(*row, QString::fromUtf8(name)); };

    QVariantList values = serverCaller();
    values << questionId;
    for (const char* name : kCopiedColumns)
        values << col(name); // values, Nulls and blobs as they are
    QString statement = QStringLiteral("SELECT * FROM ShangChuan_ShiTi(?, ?");
    for (qsizetype i = 2; i < values.size(); ++i)
        statement += QStringLiteral(", ?");
    statement += QLatin1Char(')');

    for (const char* type : {"图片", "图片2"})
        if (db::sortsAfterBlank(col(type).toString()))
            ++pictureCount;
    const auto result = serverResult(statement, values, kBlobTimeoutSeconds);
    return result && (*result == 0 || *result == 1) ? static_cast<int>(*result) : -2;
}

} // namespace vx
