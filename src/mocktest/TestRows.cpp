#include "mocktest/TestRows.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/StatementRunners.h"
#include "mocktest/TestKinds.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/db/Transaction.h"
#include "platform/text/Blanks.h"

#include <algorithm>

namespace vx {
namespace {

// Runs the statements on one connection in one transaction; true when all ran.
bool runTogether(std::initializer_list<std::pair<QString, QVariantList>> statements)
{
    return db::withConnection(app().CnnLocal, false, [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        if (!tx.active())
            return false;
        for (const auto& [statement, values] : statements) {
            if (!db::changedRows(conn, statement, values))
                return false;
        }
        return tx.commit();
    });
}

QString kindTypes(int kind)
{
    return kindHasSeveralTypes(kind) ? QStringLiteral("( ") + kindTypeCondition(kind) + QStringLiteral(" )")
                                     : kindTypeCondition(kind);
}

} // namespace

bool QingChu_KaoTi()
{
    UserInfo& u = app().MyUserInfo;
    const bool ok = runTogether(
        {{QStringLiteral("Delete From 考题库 Where ( 考试人 = ? )"), {u.用户号}},
         {QStringLiteral("Update 用户表 Set 已用分钟 = 0, 考题号 = ''  Where ( 用户号 = ? )"), {u.用户号}}});
    u.已用分钟 = 0;
    u.考题号.clear();
    return ok;
}

bool ZuJuan_MoNiKaoShi(const SqlCondition& where, int count)
{
    UserInfo& u = app().MyUserInfo;
    const int n = std::clamp(count, 0, kMaxTestQuestions);
    // Values in placeholder order: the select list's, the condition's, the limit.
    QVariantList values{QStringLiteral("无"), u.用户号, QString(), db::dateTimeText(now()), QString(), QString()};
    values += where.values;
    values << n;
    const QString draw =
        QStringLiteral("Insert Into 考题库 ( 发表号,考类,考试人,性质,正确答案,考试回答,答题秒数,得分数,考试得分,考试时间,"
                       "标记人,附加 ) Select 发表号, ?, ?, 性质, 答案, ?, 答题秒数, 得分数, 0, ?, ?, ? From 总题库 ")
        + where.text + QStringLiteral(" Order By 随机数 Limit ?");
    const bool ok = runTogether(
        {{draw, values},
         {QStringLiteral("Update 用户表 Set 已用分钟 = 0, 考题号 = ?  Where ( 用户号 = ? )"),
          {kOpenTestMarker, trimBlanks(u.用户号)}}});
    u.已用分钟 = 0;
    u.考题号 = kOpenTestMarker;
    return ok;
}

bool GengXin_DeFenShu(const SqlCondition& where, float points)
{
    QVariantList values{static_cast<double>(points)};
    values += where.values;
    return db::changedRows(app().CnnLocal, QStringLiteral("Update 考题库 Set 得分数 = ? ") + where.text, values)
        .has_value();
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
    return JiLuShu(QStringLiteral("Select 发表号,考试人 From 考题库 Where ( 考试人 = ? )"), {app().MyUserInfo.用户号});
}

SqlCondition kindDrawCondition(int kind, const SqlCondition& scope)
{
    if (!scopeTextPresent(scope.text))
        return {QStringLiteral(" Where ( ") + kindTypeCondition(kind) + QStringLiteral(" ) "), {}};
    return {QStringLiteral(" Where ( ") + scope.text + QStringLiteral(" and ") + kindTypes(kind) + QStringLiteral(" ) "),
            scope.values};
}

SqlCondition kindPriceCondition(int kind)
{
    return {QStringLiteral(" Where ( 考试人 = ? and ") + kindTypes(kind) + QStringLiteral(" ) "),
            {app().MyUserInfo.用户号}};
}

} // namespace vx
