#include "core/MekYcUser.h"

#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {
namespace {

void copyText(const QSqlRecord& row, const char* column, QString& target)
{
    const QVariant v = db::field(row, QString::fromUtf8(column));
    if (db::isPresentText(v))
        target = v.toString();
}

// The account columns both reads share; Null values keep the cleared ones.
void copyAccount(const QSqlRecord& row, RemoteUserInfo& u)
{
    copyText(row, "用户号", u.用户号);
    copyText(row, "位关联", u.位关联);
    const QVariant level = db::field(row, QStringLiteral("信誉度"));
    if (!level.isNull())
        u.信誉度 = static_cast<quint8>(level.toInt());
    const QVariant coins = db::field(row, QStringLiteral("虚拟金"));
    if (!coins.isNull())
        u.虚拟金 = coins.toDouble();
    const QVariant points = db::field(row, QStringLiteral("积分数"));
    if (!points.isNull())
        u.积分数 = points.toDouble();
    const QDateTime joined = db::toDateTime(db::field(row, QStringLiteral("加入日期")));
    if (joined.isValid())
        u.加入日期 = joined;
    const QDateTime lastLogin = db::toDateTime(db::field(row, QStringLiteral("登录日期")));
    if (lastLogin.isValid())
        u.登录日期 = lastLogin;
}

} // namespace

int YcUserDengLu(const QString& userId, const QString& password)
{
    ResetYcUserInfo();
    const auto row = db::firstRow(app().CnnSql, QStringLiteral("SELECT * FROM YcUserDengLu(?, ?)"), {userId, password});
    if (!row)
        return -1;
    const QSqlRecord& account = *row;
    const int result = static_cast<int>(db::intOr(db::field(account, QStringLiteral("结果")), -1));
    if (result != 1 && result != 2)
        return result == 0 ? 0 : -1;
    RemoteUserInfo& u = app().YcUserInfo;
    copyAccount(account, u);
    copyText(account, "位置", u.位置);
    copyText(account, "阶段", u.阶段);
    copyText(account, "类别", u.类别);
    copyText(account, "性质", u.性质);
    copyText(account, "难度", u.难度);
    u.密码 = password;
    return result;
}

bool DuQuYcUser(const QString& userId)
{
    ResetYcUserInfo();
    const auto row = db::firstRow(app().CnnSql,
                                  QStringLiteral("SELECT 用户号, 信誉度, 位关联, 虚拟金, 积分数, 加入日期, 登录日期 "
                                                 "FROM 用户表 WHERE 用户号 = ? LIMIT 1"),
                                  {userId});
    if (!row)
        return false;
    AppState& s = app();
    copyAccount(*row, s.YcUserInfo);
    s.YcUserInfo.密码 = s.MyUserInfo.密码;
    s.MyUserInfo.用户号 = s.YcUserInfo.用户号;
    s.MyUserInfo.信誉度 = s.YcUserInfo.信誉度;
    s.MyUserInfo.位关联 = s.YcUserInfo.位关联;
    return true;
}

void QieHuanYcUser()
{
    AppState& s = app();
    s.YuanChengDengLu = true;
    s.RemotePassword = s.YcUserInfo.密码;
    SheZhiDangQianUser();
    XieRuBenDiUser(s.YcUserInfo.用户号);
    DuQuBenDiUser(s.YcUserInfo.用户号);
    // Whatever the local row held or failed to hold (a failed write leaves a stale level
    // or no row at all), the server account is the current user.
    SheZhiDangQianUser();
    // The local row never holds the server password; this run keeps the typed one.
    s.MyUserInfo.密码 = s.RemotePassword;
}

int XiuGaiYcUserMM(const QString& userId, const QString& oldPassword, const QString& newPassword)
{
    AppState& s = app();
    const auto row = db::firstRow(s.CnnSql, QStringLiteral("SELECT * FROM XiuGaiYcUserMM(?, ?, ?, ?, ?)"),
                                  {s.MyUserInfo.用户号, s.RemotePassword, userId, oldPassword, newPassword});
    if (!row)
        return -1;
    const int result = static_cast<int>(db::intOr(db::field(*row, QStringLiteral("结果")), -1));
    if (result < 0 || result > 2)
        return -1;
    // The current account's new password is what the server now checks for this run.
    if (result == 2 && s.YuanChengDengLu && userId == s.MyUserInfo.用户号)
        s.RemotePassword = newPassword;
    return result;
}

} // namespace vx
