/*
 * Moves the standalone user's rows in the local database to another user with bound UPDATE
 * statements. renameOwner matches the owner column as a whole, while renameIds rewrites IDs by
 * their prefix. Each single operation runs on its own connection through onOwnConnection;
 * GuiShu_QuanBu instead calls the same two helpers on one connection inside a transaction.
 */
#include "core/HandOver.h"

#include "core/AppState.h"
#include "core/MekUser.h"
#include "platform/db/Queries.h"
#include "platform/db/Transaction.h"

namespace vx {
namespace {

// 用户号 "单机用户" -> userId on table.
bool renameOwner(db::DbConnection& conn, const QString& table, const QString& userId)
{
    // Tests that the statement ran, not how many rows it met: with no matching row the answer is
    // still true.
    return db::changedRows(conn, QStringLiteral("Update %1 Set 用户号 = ? Where ( 用户号 = ? )").arg(table),
                           {userId, kStandaloneUser})
        .has_value();
}

// Every "单机用户" in the IDs of column that begin with it becomes userId (exact, case-sensitive).
// One statement: a clash with an existing key changes no row.
int renameIds(db::DbConnection& conn, const QString& table, const QString& column, const QString& userId)
{
    // The prefix decides which rows change, but Replace then acts on the whole ID. With userId
    // "u7", "单机用户-3" becomes "u7-3", and "A单机用户" stays as it is.
    const QString sql = QStringLiteral("Update %1 Set %2 = Replace(%2, ?, ?) Where ( substr(%2, 1, ?) = ? )")
                            .arg(table, column);
    // The values follow the placeholders: old text, new text, prefix length (4), prefix. No
    // matching row gives 0, so -1 means the statement failed.
    return db::changedRows(conn, sql, {kStandaloneUser, userId, kStandaloneUser.size(), kStandaloneUser})
        .value_or(-1);
}

template <typename R, typename Fn>
R onOwnConnection(R fallback, Fn&& fn)
{
    return db::withConnection(app().CnnLocal, fallback, std::forward<Fn>(fn));
}

} // namespace

bool GuiShu_ShiJuan_YongHu(const QString& userId)
{
    return onOwnConnection(false, [&](db::DbConnection& c) { return renameOwner(c, QStringLiteral("试卷库"), userId); });
}

int GuiShu_ShiJuan_BianHao(const QString& userId)
{
    return onOwnConnection(-1, [&](db::DbConnection& c) {
        return renameIds(c, QStringLiteral("试卷库"), QStringLiteral("编号"), userId);
    });
}

bool GuiShu_ShiTi_YongHu(const QString& userId)
{
    return onOwnConnection(false, [&](db::DbConnection& c) { return renameOwner(c, QStringLiteral("总题库"), userId); });
}

int GuiShu_ShiTi_ShiJuanHao(const QString& userId)
{
    return onOwnConnection(-1, [&](db::DbConnection& c) {
        return renameIds(c, QStringLiteral("总题库"), QStringLiteral("试卷号"), userId);
    });
}

int GuiShu_ShiTi_FaBiaoHao(const QString& userId)
{
    return onOwnConnection(-1, [&](db::DbConnection& c) {
        return renameIds(c, QStringLiteral("总题库"), QStringLiteral("发表号"), userId);
    });
}

GuiShuJieGuo GuiShu_QuanBu(const QString& userId)
{
    GuiShuJieGuo r;
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open())
        return r;
    db::Transaction tx(conn);
    if (!tx.active())
        return r;
    // The chain stops at the first failure, which leaves the later fields at false or -1. An ID
    // step that changes 0 rows counts as done, hence the test for >= 0.
    const bool ok = (r.shiJuanYongHu = renameOwner(conn, QStringLiteral("试卷库"), userId))
                    && (r.shiJuanBianHao = renameIds(conn, QStringLiteral("试卷库"), QStringLiteral("编号"), userId)) >= 0
                    && (r.shiTiYongHu = renameOwner(conn, QStringLiteral("总题库"), userId))
                    && (r.shiTiShiJuanHao = renameIds(conn, QStringLiteral("总题库"), QStringLiteral("试卷号"), userId)) >= 0
                    && (r.shiTiFaBiaoHao = renameIds(conn, QStringLiteral("总题库"), QStringLiteral("发表号"), userId)) >= 0;
    // After a failed step commit is not called, and tx ends without it. The step results may then
    // look successful although their changes are gone, so callers must go by committed.
    r.committed = ok && tx.commit();
    return r;
}

} // namespace vx
