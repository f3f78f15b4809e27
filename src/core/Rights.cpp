/*
 * Answers permission questions from a user's ID and level, and reads or updates single rows of the
 * local database. The maker test feeds hasMakerRights, which in turn decides for records the
 * current user does not own. The console checks stand apart: they need both the account name and a
 * level. Lookups fold a missing row and a failed read into one fallback value.
 */
#include "core/Rights.h"

#include "core/AppState.h"
#include "platform/text/Blanks.h"
#include "core/MekUser.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {
namespace {

// One column of the 试卷库 row of the paper; an invalid value when there is none or on failure.
QVariant paperColumn(const QString& paperId, const QString& column)
{
    // A column name cannot be bound as a value, so it goes into the text; the callers here pass
    // fixed names only, and the paper ID stays bound.
    return db::scalar(app().CnnLocal, QStringLiteral("Select %1 From 试卷库 Where ( 编号 = ? ) LIMIT 1").arg(column),
                      {paperId})
        .value_or(QVariant());
}

} // namespace

bool isMakerAccount(const QString& userId)
{
    return userId == QLatin1String("Zol") || userId == QLatin1String("Mek");
}

bool hasMakerRights(const UserInfo& user) { return isMakerAccount(user.用户号) || user.信誉度 >= kMakerRightsLevel; }

bool mayOpenDbConsole(const UserInfo& user)
{
    return user.用户号 == QLatin1String("Mek") && user.信誉度 >= kMakerRightsLevel;
}

bool mayWriteInDbConsole(const UserInfo& user)
{
    return user.用户号 == QLatin1String("Mek") && user.信誉度 >= 9;
}

bool YouQuanXiuGai(const QVariant& owner)
{
    const UserInfo& u = app().MyUserInfo;
    // A Null owner matches nobody, not even an empty user ID, and leaves the decision to maker
    // rights. Only the owner is trimmed; case is ignored on both sides.
    if (!owner.isNull() && owner.isValid() && trimBlanks(owner.toString()).toUpper() == u.用户号.toUpper())
        return true;
    return hasMakerRights(u);
}

QString ShiJuan_YongHuHao(const QString& paperId)
{
    const QVariant v = paperColumn(paperId, QStringLiteral("用户号"));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QDateTime ShiJuan_ShenHeRiQi(const QString& paperId)
{
    const QDateTime d = db::toDateTime(paperColumn(paperId, QStringLiteral("审核日期")));
    return d.isValid() ? d : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

bool XiuGai_MiMa(const QString& userId, const QString& newPassword)
{
    const bool server = isServerAccount(userId);
    // A failure counts as 0 changed rows, so it and an unknown user both end in false.
    if (db::changedRows(app().CnnLocal, QStringLiteral("Update 用户表 Set 密码 = ? Where ( 用户号 = ? )"),
                        {server ? QStringLiteral("") : newPassword, userId})
            .value_or(0)
        < 1)
        return false;
    return true;
}

} // namespace vx
