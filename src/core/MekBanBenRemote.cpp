// The settings row between the server and the local database.
#include "core/MekBanBen.h"

#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {
namespace {

bool localRowExists(db::DbConnection& local)
{
    return db::firstRow(local, QStringLiteral("SELECT 软件ID FROM 版本表 WHERE 软件ID = ? LIMIT 1"), {kSoftwareId})
        .has_value();
}

// The key row's columns (a comma list) into out; false when there is no row or any of
// them is Null, so that a copy fails before anything is written.
bool readWholeRow(db::DbConnection& conn, const QString& columns, QVariantList& out)
{
    const auto row =
        db::firstRow(conn, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM 版本表 WHERE 软件ID = ? LIMIT 1"),
                     {kSoftwareId});
    if (!row)
        return false;
    for (int i = 0; i < row->count(); ++i) {
        if (row->value(i).isNull())
            return false;
        out << row->value(i);
    }
    return true;
}

} // namespace

bool XiaZai_BanBen()
{
    AppState& s = app();
    db::DbConnection remote(s.CnnSql);
    db::DbConnection local(s.CnnLocal);
    if (!remote.open() || !local.open())
        return false;
    QVariantList v;
    if (!readWholeRow(remote,
                      QStringLiteral("软件名称, 英文名称, 版权人, 下载次数, 新版号, 新版日期, 新版说明, "
                                     "SQL数据库, Sql串地址, 链接域名, 链接页面, 升级地址, 备注"),
                      v)
        || !localRowExists(local))
        return false;
    const QDateTime newDate = db::toDateTime(v[5]);
    if (!newDate.isValid())
        return false;
    const qint32 downloads = static_cast<qint32>(v[3].toLongLong());
    // The local column keeps the server's value as it stands; only the record holds it
    // in single precision (widening the single back would store 1.10000002384186 for 1.1).
    const double version = v[4].toDouble();
    if (db::changedRows(local,
                        QStringLiteral("UPDATE 版本表 SET 软件名称 = ?, 英文名称 = ?, 版权人 = ?, 下载次数 = ?, 新版号 = ?, "
                                       "新版日期 = ?, 新版说明 = ?, SQL数据库 = ?, Sql串地址 = ?, 链接域名 = ?, 链接页面 = ?, "
                                       "升级地址 = ?, 备注 = ? WHERE 软件ID = ?"),
                        {v[0].toString(), v[1].toString(), v[2].toString(), downloads, version,
                         db::dateTimeText(newDate), v[6].toString(), v[7].toString(), v[8].toString(), v[9].toString(),
                         v[10].toString(), v[11].toString(), v[12].toString(), kSoftwareId})
        != 1)
        return false;
    VersionInfo& b = s.BanBenInfo;
    b.英文名称 = v[1].toString();
    b.版权人 = v[2].toString();
    b.下载次数 = downloads;
    b.新版号 = static_cast<float>(version);
    b.新版日期 = newDate;
    b.新版说明 = v[6].toString();
    b.SQL数据库 = v[7].toString();
    b.Sql串地址 = v[8].toString();
    b.链接域名 = v[9].toString();
    b.链接页面 = v[10].toString();
    b.升级地址 = v[11].toString();
    b.备注 = v[12].toString();
    return true;
}

bool ShangChuan_BanBen()
{
    AppState& s = app();
    db::DbConnection remote(s.CnnSql);
    db::DbConnection local(s.CnnLocal);
    if (!remote.open() || !local.open())
        return false;
    QVariantList values;
    if (!readWholeRow(local, QStringLiteral("新版说明, SQL数据库, Sql串地址, 备注"), values))
        return false;
    for (QVariant& value : values)
        value = value.toString();
    // The server writes the row only for the maker account of this run's session, at
    // level 9 on its own row.
    values.prepend(remoteSession());
    QSqlQuery q;
    return remote.exec(q, QStringLiteral("SELECT * FROM ShangChuan_BanBen(?, ?, ?, ?, ?)"), values) && q.next()
        && db::intOr(db::field(q, QStringLiteral("结果")), 0) == 1;
}

} // namespace vx
