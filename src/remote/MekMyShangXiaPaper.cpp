// The paper row's upload, the server's recount and the download call.
#include "remote/MekMyShangXia.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "core/ServerCall.h"
#include "remote/ServerJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <limits>
#include <optional>

namespace vx {
namespace {

// The columns of the paper row the server reads, sent by name: the texts (a Null as an
// empty text), the question count (the server refuses 20 or fewer), whether it is shared,
// the level and price (the server takes them into its own ranges) and the raised 上传数.
// The other counts, 下载数 and the dates are the server's own and are not sent.
const char* const kTextColumns[] = {"编号", "名称", "用户号", "父关联", "位置", "阶段",
                                    "类别", "性质", "难度", "备注", "位关联"};
const char* const kNumberColumns[] = {"总题数", "信誉度", "虚拟金"};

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

// The values sent, read from the local row; raises 上传数 in the row when it is not
// Null. No value when the row is missing, a number the server reads is no number,
// 上传数 cannot be raised or the local write fails (nothing written then).
std::optional<QJsonObject> takePaperRow(const QString& paperId)
{
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return std::nullopt;
    db::Transaction tx(conn);
    const auto row = db::firstRow(conn, QStringLiteral("Select * From 试卷库 Where ( 编号 = ? )"), {paperId});
    if (!tx.active() || !row)
        return std::nullopt;
    const QVariant uploads = db::field(*row, QStringLiteral("上传数"));
    const auto raised = fitted(uploads, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() - 1);
    if (!raised)
        return std::nullopt;
    const qint32 sentUploads = uploads.isNull() ? 0 : static_cast<qint32>(*raised + 1);
    auto values = paperRowSent(*row, sentUploads);
    if (!values)
        return std::nullopt;
    if (!uploads.isNull()
        && !db::changedRows(conn, QStringLiteral("Update 试卷库 Set 上传数 = ? Where ( 编号 = ? )"), {sentUploads, paperId}))
        return std::nullopt;
    if (!tx.commit())
        return std::nullopt;
    return values;
}

int sendPaperRow(db::DbConnection& server, const QJsonObject& paper)
{
    const QString row = QString::fromUtf8(QJsonDocument(paper).toJson(QJsonDocument::Compact));
    const auto outcome = callServer(server, QStringLiteral("SELECT * FROM ShangChuan_ShiJuan(?, ?)"), serverCaller() + QVariantList{row});
    return outcome.failed() ? -2 : static_cast<int>(outcome.value);
}

} // namespace

std::optional<QJsonObject> paperRowSent(const QSqlRecord& row, qint32 sentUploads)
{
    auto col = [&](const char* name) { return db::field(row, QString::fromUtf8(name)); };
    auto key = [](const char* name) { return db::serverName(QString::fromUtf8(name)); };
    QJsonObject values;
    for (const char* name : kTextColumns)
        values.insert(key(name), db::textOr(col(name), QStringLiteral("")));
    for (const char* name : kNumberColumns) {
        const QVariant v = col(name);
        bool ok = v.isNull();
        const double n = ok ? 0 : v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        values.insert(key(name), v.isNull() ? QJsonValue(QJsonValue::Null) : serverJsonValue(n));
    }
    values.insert(key("修改否"), db::yesNo(col("修改否")));
    values.insert(key("上传数"), sentUploads);
    return values;
}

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
