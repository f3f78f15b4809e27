/*
 * Copies lookup tables from the server database into the local one. A copy first reads and
 * converts the whole server table in memory, and only then opens the local connection and writes
 * in one transaction, so a failed read touches no local row. One column list serves both the
 * Select and the Insert, which keeps names and values in step. Replacing and adding share copyList
 * and differ in whether the old rows go first and whether an empty server list is refused.
 */
#include "remote/MekTongBu.h"

#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QVariantList>

#include <optional>

namespace vx {
namespace {

bool hasScore(const QString& table) { return table == QStringLiteral("列性质"); }

// convertRow reads these by position: 0 whole, 1 to 5 text, 6 to 8 whole, 9 text, 10 yes/no, 11
// 得分. A column added here needs its place there and one more mark in addRows.
QString columns(const QString& table)
{
    QString c = QStringLiteral("排序, 编号, 名称, 英文名, 用户号, 父关联, 父计数, 平计数, 子计数, 释义, 用否");
    if (hasScore(table))
        c += QStringLiteral(", 得分");
    return c;
}

// One server row in the local column types: 32-bit whole numbers, texts, a yes/no as
// 1/0 and the single-precision 得分; Nulls stay Null. No value when one does not convert.
std::optional<QVariantList> convertRow(const QSqlQuery& q, bool score)
{
    QVariantList row;
    const auto whole = [&](int i) -> bool {
        if (q.value(i).isNull()) {
            row << QVariant();
            return true;
        }
        const auto v = db::strictInt32(q.value(i), 0);
        if (v)
            row << *v;
        return v.has_value();
    };
    const auto text = [&](int i) { row << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toString())); };
    if (!whole(0))
        return std::nullopt;
    for (int i = 1; i <= 5; ++i)
        text(i);
    for (int i = 6; i <= 8; ++i)
        if (!whole(i))
            return std::nullopt;
    text(9);
    row << (q.value(10).isNull() ? QVariant() : QVariant(db::yesNo(q.value(10)) ? 1 : 0));
    if (score) {
        if (q.value(11).isNull()) {
            row << QVariant();
        } else {
            const auto v = db::strictReal32(q.value(11), 0);
            if (!v)
                return std::nullopt;
            row << *v;
        }
    }
    return row;
}

// Every row of the server's list, converted; no value when the read fails anywhere.
std::optional<QList<QVariantList>> serverRows(const QString& table)
{
    db::DbConnection remote(app().CnnSql);
    if (!remote.open())
        return std::nullopt;
    QList<QVariantList> rows;
    const bool score = hasScore(table);
    const bool read = db::forEachRow(remote, QStringLiteral("SELECT %1 FROM %2").arg(columns(table), table), {},
                                     [&](const QSqlQuery& q) {
                                         // A row that does not convert makes the callback return
                                         // false, so the whole read counts as failed instead of
                                         // giving a list with a row missing.
                                         auto row = convertRow(q, score);
                                         if (row)
                                             rows << *row;
                                         return row.has_value();
                                     });
    if (!read)
        return std::nullopt;
    return rows;
}

bool clearList(db::DbConnection& local, const QString& table)
{
    return db::changedRows(local, QStringLiteral("Delete From %1").arg(table)).has_value();
}

bool addRows(db::DbConnection& local, const QString& table, const QList<QVariantList>& rows)
{
    const QString placeholders = hasScore(table) ? QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?")
                                                 : QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    const QString insert = QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, columns(table), placeholders);
    for (const QVariantList& row : rows)
        if (!db::changedRows(local, insert, row))
            return false;
    return true;
}

// The server's rows in place of the local ones, in one local transaction; the count,
// or no value when nothing changed (a failure, or an empty server list when replace).
std::optional<int> copyList(const QString& table, bool replace)
{
    // The table name becomes part of the SQL text, where it cannot be a bound value, so only names
    // from listTables() get past this point.
    if (!listTables().contains(table))
        return std::nullopt;
    const auto rows = serverRows(table);
    if (!rows || (replace && rows->isEmpty()))
        return std::nullopt;
    db::DbConnection local(app().CnnLocal);
    if (!local.open())
        return std::nullopt;
    db::Transaction tx(local);
    // The chain stops at its first failure, before the commit, so the deletion is not kept without
    // the inserts that follow it.
    if (!tx.active() || (replace && !clearList(local, table)) || !addRows(local, table, *rows) || !tx.commit())
        return std::nullopt;
    return static_cast<int>(rows->size());
}

} // namespace

bool TongBu_WuGeLieBiao()
{
    // Each list has a transaction of its own: when the third fails, the first two stay replaced
    // and the last two are not tried.
    for (const QString& table : listTables()) {
        const auto copied = copyList(table, true);
        if (!copied || *copied <= 0)
            return false;
    }
    return true;
}

bool QingKongLieBiao(const QString& listTable)
{
    if (!listTables().contains(listTable))
        return false;
    db::DbConnection local(app().CnnLocal);
    return local.open() && clearList(local, listTable);
}

// An empty server list gives 0 here, not -1. Nothing is deleted first, so rows already in the
// local table stay beside the added ones.
int FuZhiLieBiao(const QString& listTable) { return copyList(listTable, false).value_or(-1); }

} // namespace vx
