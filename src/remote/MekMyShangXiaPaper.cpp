// The paper row's upload, the server's recount and the download call.
#include "remote/MekMyShangXia.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "core/ServerCall.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vx {
namespace {

// The text columns of the paper row in the order the server function takes them.
const char* const kTextColumns[] = {"编号", "名称", "用户号", "父关联", "位置", "阶段",
                                    "类别", "性质", "难度", "备注", "位关联"};
const char* const kCountColumns[] = {"总题数", "知识题数", "判断题数", "单选题数", "多选题数",
                                     "填空题数", "解答题数", "未审题数", "图片题数"};

// A whole number column: Null is 0; a value outside [low, high] does not fit the exchange.
std::optional<qint64> fitted(const QVariant& v, qint64 low, qint64 high)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

std::optional<qint64> fitted32(const QVariant& v)
{
    return fitted(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// The values sent after the caller's two, read from the local row; raises 上传数 in the
// row when it is not Null. No value when the row is missing, a value does not fit or
// the local write fails (nothing written then).
std::optional<QVariantList> takePaperRow(const QString& paperId)
{
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return std::nullopt;
    db::Transaction tx(conn);
    const auto row = db::firstRow(conn, QStringLiteral("Select * From 试卷库 Where ( 编号 = ? )"), {paperId});
    if (!tx.active() || !row)
        return std::nullopt;
    auto col = [&](const char* name) { return db::field(*row, QString::fromUtf8(name)); };

    QVariantList values;
    for (const char* name : kTextColumns)
        values << db::textOr(col(name), QStringLiteral(""));
    for (const char* name : kCountColumns) {
        const auto n = fitted32(col(name));
        if (!n)
            return std::nullopt;
        values << static_cast<qint32>(*n);
    }
    values << db::yesNo(col("修改否"));
    for (const char* name : {"信誉度", "虚拟金"}) {
        const auto byte = fitted(col(name), 0, 255);
        if (!byte)
            return std::nullopt;
        values << static_cast<int>(*byte);
    }
    const QVariant uploads = col("上传数");
    const auto downloads = fitted32(col("下载数"));
    const auto raised = fitted(uploads, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() - 1);
    if (!downloads || !raised)
        return std::nullopt;
    qint32 sentUploads = 0;
    if (!uploads.isNull()) {
        sentUploads = static_cast<qint32>(*raised + 1);
        if (!db::changedRows(conn, QStringLiteral("Update 试卷库 Set 上传数 = ? Where ( 编号 = ? )"),
                             {sentUploads, paperId}))
            return std::nullopt;
    }
    values << sentUploads << static_cast<qint32>(*downloads);
    if (!tx.commit())
        return std::nullopt;
    return values;
}

int sendPaperRow(db::DbConnection& server, const QVariantList& paper)
{
    const auto outcome = callServer(
        server,
        QStringLiteral("SELECT * FROM ShangChuan_ShiJuan(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)"),
        serverCaller() + paper);
    return outcome.failed() ? -2 : static_cast<int>(outcome.value);
}

} // namespace

int ShangChuan_ShiJuan(db::DbConnection& server, const QString& paperId)
{
    const auto paper = takePaperRow(paperId);
    return paper ? sendPaperRow(server, *paper) : -2;
}

int ShangChuan_ShiJuan(const QString& paperId)
{
    const auto paper = takePaperRow(paperId);
    if (!paper)
        return -2;
    return db::withConnection(app().CnnSql, -2, [&](db::DbConnection& server) { return sendPaperRow(server, *paper); });
}

int TongJi_ShiJuan(const QString& paperId)
{
    const auto outcome = callServer(QStringLiteral("SELECT * FROM TongJi_ShiJuan(?, ?)"), serverCaller() + QVariantList{paperId});
    return outcome.hasValue() && outcome.value >= 0 ? static_cast<int>(outcome.value) : -1;
}

std::optional<int> XiaZai_JiaGe(const QString& paperId, quint8 XzCs)
{
    const auto outcome = callServer(QStringLiteral("SELECT * FROM XiaZai_JiaGe(?, ?, ?)"),
                                    serverCaller() + QVariantList{paperId, int(XzCs)});
    if (outcome.failed())
        return std::nullopt;
    // A refusal stays -1: the download window tells it from a price.
    return static_cast<int>(std::clamp<qint64>(outcome.value, -1, std::numeric_limits<int>::max()));
}

bool XiaZai_ShiJuan(db::DbConnection& server, const QString& paperId, quint8 XzCs, QSqlRecord& row)
{
    const auto answer = db::firstRow(server, QStringLiteral("SELECT * FROM XiaZai_ShiJuan(?, ?, ?)"),
                                     serverCaller() + QVariantList{paperId, int(XzCs)});
    if (!answer)
        return false;
    row = *answer;
    return true;
}

bool XiaZai_ShiJuan(const QString& paperId, quint8 XzCs, QSqlRecord& row)
{
    db::DbConnection server(app().CnnSql);
    return server.open() && XiaZai_ShiJuan(server, paperId, XzCs, row);
}

} // namespace vx
