// The local operations on the settings row 版本表.
#include "core/MekBanBen.h"

#include "core/AppState.h"
#include "core/StatementRunners.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vx {
namespace {

// A number or date column converts strictly: Null takes the default, a value that
// does not convert fails the whole read (a damaged or foreign row).
std::optional<QDateTime> readDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return db::unsetDate();
    const QDateTime dt = db::toDateTime(v);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

// Reads the columns of the row into info; false at the first value that does not convert.
bool readRow(const QSqlRecord& row, VersionInfo& info)
{
    const auto text = [&](const char* column, const QString& fallback = QString()) {
        return db::textOr(db::field(row, QString::fromUtf8(column)), fallback);
    };
    const auto value = [&](const char* column) { return db::field(row, QString::fromUtf8(column)); };

    info.软件ID = kSoftwareId;
    info.软件名称 = text("软件名称");
    info.英文名称 = text("英文名称");
    info.版权人 = text("版权人");
    const auto downloads = db::strictInt32(value("下载次数"), 0);
    const auto newVersion = db::strictReal32(value("新版号"), 1);
    const auto newDate = readDate(value("新版日期"));
    const auto oldVersion = db::strictReal32(value("原版号"), 1);
    const auto oldDate = readDate(value("原版日期"));
    const auto minutes = db::strictInt32(value("本机分钟"), 0);
    const auto runs = db::strictInt32(value("本机计数"), 0);
    const auto firstDate = readDate(value("初用日期"));
    const auto previousDate = readDate(value("前次日期"));
    const auto thisDate = readDate(value("本次日期"));
    if (!downloads || !newVersion || !newDate || !oldVersion || !oldDate || !minutes || !runs || !firstDate
        || !previousDate || !thisDate)
        return false;
    info.下载次数 = *downloads;
    info.新版号 = *newVersion;
    info.新版日期 = *newDate;
    info.新版说明 = text("新版说明");
    info.原版号 = *oldVersion;
    info.原版日期 = *oldDate;
    info.原版说明 = text("原版说明");
    info.SQL数据库 = text("SQL数据库");
    info.Sql串地址 = text("Sql串地址");
    info.链接域名 = text("链接域名");
    info.链接页面 = text("链接页面");
    info.升级地址 = text("升级地址");
    info.备注 = text("备注");
    info.本机分钟 = *minutes;
    info.本机计数 = *runs;
    info.软件显示 = text("软件显示");
    info.英文显示 = text("英文显示");
    info.初用人 = text("初用人", QStringLiteral("单机用户"));
    info.初用日期 = *firstDate;
    info.前次人 = text("前次人");
    info.前次日期 = *previousDate;
    info.本次人 = text("本次人");
    info.本次日期 = *thisDate;
    info.格式串 = text("格式串");
    return true;
}

// One column of the key row set to value; true when the row was there and written.
bool writeColumn(const QString& column, const QVariant& value)
{
    return ExecSqlLocal(QStringLiteral("Update 版本表 Set %1 = ? Where ( 软件ID = ? )").arg(column),
                        {value, kSoftwareId})
        > 0;
}

} // namespace

int ZengJiaBenJiJiShu()
{
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return -1;
    db::Transaction tx(conn);
    if (!tx.active())
        return -1;
    bool failed = false;
    const auto stored =
        db::scalar(conn, QStringLiteral("Select 本机计数 From 版本表 Where ( 软件ID = ? )"), {kSoftwareId}, &failed);
    if (!stored)
        return failed ? -1 : 0;
    // A Null count starts from 0.
    const auto count = db::strictInt32(*stored, 0);
    if (!count || *count == std::numeric_limits<qint32>::max())
        return -1;
    const qint32 next = *count + 1;
    if (!db::changedRows(conn, QStringLiteral("Update 版本表 Set 本机计数 = ? Where ( 软件ID = ? )"), {next, kSoftwareId})
             .has_value()
        || !tx.commit())
        return -1;
    app().BanBenInfo.本机计数 = next;
    return next;
}

bool ChuShiHuaBanBenBiao()
{
    const QString unset = db::dateTimeText(db::unsetDate());
    const int rows = ExecSqlLocal(
        QStringLiteral("Update 版本表 Set 原版说明 = ?, 本机分钟 = 0, 本机计数 = 0, 初用人 = ?, 前次人 = ?, 本次人 = ?, "
                       "初用日期 = ?, 前次日期 = ?, 本次日期 = ? Where ( 软件ID = ? )"),
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), unset, unset, unset, kSoftwareId});
    if (rows <= 0)
        return false;
    VersionInfo& b = app().BanBenInfo;
    b.原版说明.clear();
    b.本机分钟 = 0;
    b.本机计数 = 0;
    b.初用人.clear();
    b.前次人.clear();
    b.本次人.clear();
    b.初用日期 = b.前次日期 = b.本次日期 = db::unsetDate();
    return true;
}

bool DuQuBanBenBiao()
{
    const auto row = db::firstRow(app().CnnLocal, QStringLiteral("Select * From 版本表 Where ( 软件ID = ? ) LIMIT 1"),
                                  {kSoftwareId});
    if (!row)
        return false;
    // Into a copy first: a half-read row must not leave the record half changed.
    VersionInfo info;
    if (!readRow(*row, info))
        return false;
    app().BanBenInfo = info;
    return true;
}

bool XieRuGeShiChuan(const QString& text)
{
    // The row only: the export keeps the format read at start-up until the next start.
    return writeColumn(QStringLiteral("格式串"), text);
}

bool XieRuYuanBanShuoMing(const QString& text)
{
    if (!writeColumn(QStringLiteral("原版说明"), text))
        return false;
    app().BanBenInfo.原版说明 = text;
    return true;
}

bool XieRuRuanJianXianShi(const QString& title)
{
    if (!writeColumn(QStringLiteral("软件显示"), title))
        return false;
    app().BanBenInfo.软件显示 = title;
    return true;
}

} // namespace vx
