/*
 * Keeps the simulated test's rows and the user's test state in step, in the local database and in
 * MyUserInfo. A draw clears the old rows, inserts each kind in its own transaction, counts the
 * result and then sets the points. The forms without a connection open one and pass it to the form
 * that does the work. The clause builders at the end supply the conditions for drawing and
 * pricing.
 */
#include "mocktest/TestRows.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "mocktest/TestKinds.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "platform/text/Blanks.h"

#include <algorithm>

namespace vx {
namespace {

// Runs the statements in one transaction; true when all ran. A connection that did
// not open runs nothing.
bool runTogether(db::DbConnection& conn, std::initializer_list<std::pair<QString, QVariantList>> statements)
{
    db::Transaction tx(conn);
    if (!tx.active())
        return false;
    // Statements run in the given order, and the first failure returns before the commit.
    for (const auto& [statement, values] : statements) {
        if (!db::changedRows(conn, statement, values))
            return false;
    }
    return tx.commit();
}

// The operation on a connection of its own. The operations on a connection work also
// on one that did not open: they fail, and set what they set in memory all the same.
template <typename Fn>
auto onOwnConnection(Fn&& fn)
{
    db::DbConnection conn(app().CnnLocal);
    conn.open();
    return fn(conn);
}

// The parentheses matter because And binds tighter than Or: without them "scope and 性质 = '1' or 性质
// = '2'" would take type 2 from outside the scope.
QString kindTypes(int kind)
{
    return kindHasSeveralTypes(kind) ? QStringLiteral("( ") + kindTypeCondition(kind) + QStringLiteral(" )")
                                     : kindTypeCondition(kind);
}

} // namespace

bool QingChu_KaoTi()
{
    return onOwnConnection([](db::DbConnection& conn) { return QingChu_KaoTi(conn); });
}

bool QingChu_KaoTi(db::DbConnection& conn)
{
    UserInfo& u = app().MyUserInfo;
    // Deleting the rows and resetting the state belong together: the stored user row must not stay
    // marked open once its questions are gone.
    const bool ok = runTogether(
        conn, {{QStringLiteral("Delete From 考题库 Where ( 考试人 = ? )"), {u.用户号}},
               {QStringLiteral("Update 用户表 Set 已用分钟 = 0, 考题号 = ''  Where ( 用户号 = ? )"), {u.用户号}}});
    u.已用分钟 = 0;
    u.考题号.clear();
    return ok;
}

bool ZuJuan_MoNiKaoShi(const SqlCondition& where, int count)
{
    return onOwnConnection([&](db::DbConnection& conn) { return ZuJuan_MoNiKaoShi(conn, where, count); });
}

// Adds to the user's test without clearing it, so one call per kind builds up the whole test. The
// random keys decide which questions come first; unless they are renewed before a draw, the same
// scope gives the same questions again.
bool ZuJuan_MoNiKaoShi(db::DbConnection& conn, const SqlCondition& where, int count)
{
    UserInfo& u = app().MyUserInfo;
    // 200 becomes 120 and -3 becomes 0. The lower bound matters, since SQLite takes a negative
    // Limit as no limit at all.
    const int n = std::clamp(count, 0, kMaxTestQuestions);
    // Values in placeholder order: the select list's, the condition's, the limit.
    QVariantList values{QStringLiteral("无"), u.用户号, QString(), db::dateTimeText(now()), QString(), QString()};
    // Placeholders are filled by position: six values for the select list, then the condition's,
    // then the limit. A new placeholder in the statement needs its value at the same place here.
    values += where.values;
    values << n;
    const QString draw =
        QStringLiteral("Insert Into 考题库 ( 发表号,考类,考试人,性质,正确答案,考试回答,答题秒数,得分数,考试得分,考试时间,"
                       "标记人,附加 ) Select 发表号, ?, ?, 性质, 答案, ?, 答题秒数, 得分数, 0, ?, ?, ? From 总题库 ")
        + where.text + QStringLiteral(" Order By 随机数 Limit ?");
    const bool ok = runTogether(conn, {{draw, values},
                                       {QStringLiteral("Update 用户表 Set 已用分钟 = 0, 考题号 = ?  Where ( 用户号 = ? )"),
                                        {kOpenTestMarker, trimBlanks(u.用户号)}}});
    u.已用分钟 = 0;
    u.考题号 = kOpenTestMarker;
    return ok;
}

bool GengXin_DeFenShu(const SqlCondition& where, float points)
{
    return onOwnConnection([&](db::DbConnection& conn) { return GengXin_DeFenShu(conn, where, points); });
}

bool GengXin_DeFenShu(db::DbConnection& conn, const SqlCondition& where, float points)
{
    // The points come first because Set stands before the Where clause in the statement.
    QVariantList values{static_cast<double>(points)};
    values += where.values;
    return db::changedRows(conn, QStringLiteral("Update 考题库 Set 得分数 = ? ") + where.text, values).has_value();
}

bool SheZhi_KaoTiHao(const QString& marker)
{
    UserInfo& u = app().MyUserInfo;
    const bool ok = db::changedRows(app().CnnLocal, QStringLiteral("Update 用户表 Set 考题号 = ? Where ( 用户号 = ? )"),
                                    {marker, u.用户号})
                        .has_value();
    u.考题号 = marker;
    return ok;
}

int userTestRowCount()
{
    return onOwnConnection([](db::DbConnection& conn) { return userTestRowCount(conn); });
}

int userTestRowCount(db::DbConnection& conn)
{
    const auto n = db::scalar(conn, QStringLiteral("Select Count(*) From 考题库 Where ( 考试人 = ? )"),
                              {app().MyUserInfo.用户号});
    // Failure is -1 and not 0, so a caller can tell an unreadable table from an empty test.
    return n ? static_cast<int>(db::intOr(*n, -1)) : -1;
}

SqlCondition kindDrawCondition(int kind, const SqlCondition& scope)
{
    // Without a scope the kind's condition stands alone, and the parentheses of the Where clause
    // already enclose it.
    if (!scopeTextPresent(scope.text))
        return {QStringLiteral(" Where ( ") + kindTypeCondition(kind) + QStringLiteral(" ) "), {}};
    // The type codes are written into the text, so the scope's values are the only ones to bind.
    return {QStringLiteral(" Where ( ") + scope.text + QStringLiteral(" and ") + kindTypes(kind) + QStringLiteral(" ) "),
            scope.values};
}

// Limits the pricing to the current user's rows; the brackets from kindTypes keep an Or from
// reaching the rows of others.
SqlCondition kindPriceCondition(int kind)
{
    return {QStringLiteral(" Where ( 考试人 = ? and ") + kindTypes(kind) + QStringLiteral(" ) "),
            {app().MyUserInfo.用户号}};
}

} // namespace vx
