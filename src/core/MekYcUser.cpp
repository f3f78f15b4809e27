/*
 * Logs a server account in, refreshes its data, makes it the current user and changes its
 * password. YcUserDengLu stores the session that DuQuYcUser and XiuGaiYcUserMM later pass to the
 * server, and fills YcUserInfo, from which QieHuanYcUser updates MyUserInfo and the local user
 * row. Server replies are reduced to small result codes, with -1 for an unexpected one. A refused
 * password can also bring a wait, which the text functions turn into a notice.
 */
#include "core/MekYcUser.h"

#include "core/AppState.h"
#include "core/LoginAttempt.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {
namespace {

// Leaves target as it was when the column holds no present text, so the cleared value from
// ResetYcUserInfo stands.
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

int YcUserDengLu(const QString& userId, const QString& password, LoginWait* wait)
{
    // Cleared before the server is asked, so a failed login leaves no data of an earlier account
    // here. The earlier session, however, stays until a new one has arrived.
    ResetYcUserInfo();
    if (wait)
        *wait = {};
    const auto row = checkPasswordOnServer(app().CnnSql, QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"),
                                           {userId, password}, QStringLiteral("SELECT * FROM YcUserDengLu(?)"), {}, 0);
    if (!row)
        return -1;
    const QSqlRecord& account = *row;
    const int result = static_cast<int>(db::intOr(db::field(account, QStringLiteral("结果")), -1));
    if (result == 0 && wait)
        *wait = loginWait(account);
    // Only 1 and 2 carry an account; a 结果 of 5, say, becomes -1.
    if (result != 1 && result != 2)
        return result == 0 ? 0 : -1;
    const QString session = db::field(account, QStringLiteral("会话")).toString();
    if (session.isEmpty())
        return -1;
    // The old session must be ended before the new one is stored, since both use the same place.
    endRemoteSession();
    setRemoteSession(session);
    RemoteUserInfo& u = app().YcUserInfo;
    copyAccount(account, u);
    copyText(account, "位置", u.位置);
    copyText(account, "阶段", u.阶段);
    copyText(account, "类别", u.类别);
    copyText(account, "性质", u.性质);
    copyText(account, "难度", u.难度);
    return result;
}

// An account that must wait is refused whatever it typed: the wait is the whole answer.
QString loginRefusedText(const LoginWait& wait)
{
    return wait.seconds > 0 ? loginWaitNotice(wait) : QStringLiteral("登录未成功！可能你输入的注册信息有误?");
}

QString oldPasswordRefusedText(const LoginWait& wait)
{
    return wait.seconds > 0 ? loginWaitNotice(wait) : QStringLiteral("远程用户已经存在，但原始密码错误，未能完成修改？");
}

QString loginWaitNotice(const LoginWait& wait)
{
    switch (wait.cause) {
    case LoginWait::Cause::Busy:
        return QStringLiteral("服务器正在处理此用户的另一次登录，请稍等几秒后再试。");
    case LoginWait::Cause::Address:
        return QStringLiteral("本机所在网络的登录失败次数过多，请等待 %1后再试。").arg(loginWaitText(wait.seconds));
    case LoginWait::Cause::Failures:
        // Leaves the switch for the general text below it.
        break;
    }
    return QStringLiteral("此用户在本机已连续多次登录未成功，请等待 %1后再试。").arg(loginWaitText(wait.seconds));
}

bool DuQuYcUser(const QString& userId)
{
    ResetYcUserInfo();
    // The server hands out only the session's own account.
    const auto row = db::firstRow(app().CnnSql, QStringLiteral("SELECT * FROM DuQu_YcUser(?)"), {remoteSession()});
    // userId is not sent; it is only compared with the account the session yields. On a mismatch
    // YcUserInfo stays cleared and MyUserInfo is untouched.
    if (!row || db::field(*row, QStringLiteral("用户号")).toString() != userId)
        return false;
    AppState& s = app();
    copyAccount(*row, s.YcUserInfo);
    s.MyUserInfo.用户号 = s.YcUserInfo.用户号;
    s.MyUserInfo.信誉度 = s.YcUserInfo.信誉度;
    s.MyUserInfo.位关联 = s.YcUserInfo.位关联;
    return true;
}

void QieHuanYcUser()
{
    AppState& s = app();
    // Must come before the reload: while this flag is false, readUserRow cuts a level above 6 down
    // to 6, so a 9 would load as 6. The first SheZhiDangQianUser must precede the write, because
    // XieRuBenDiUser takes its values from MyUserInfo.
    s.YuanChengDengLu = true;
    SheZhiDangQianUser();
    XieRuBenDiUser(s.YcUserInfo.用户号);
    DuQuBenDiUser(s.YcUserInfo.用户号);
    // Whatever the local row held or failed to hold (a failed write leaves a stale level
    // or no row at all), the server account is the current user.
    SheZhiDangQianUser();
}

int XiuGaiYcUserMM(const QString& userId, const QString& oldPassword, const QString& newPassword, LoginWait* wait)
{
    if (wait)
        *wait = {};
    if (!fitsServerPassword(newPassword))
        return -1;
    const auto row = checkPasswordOnServer(app().CnnSql, QStringLiteral("SELECT 尝试 FROM YcUserDengLu_ChangShi(?, ?)"),
                                           {userId, oldPassword}, QStringLiteral("SELECT * FROM XiuGaiYcUserMM(?, ?, ?, ?)"),
                                           {remoteSession(), userId, newPassword}, 2);
    if (!row)
        return -1;
    const int result = static_cast<int>(db::intOr(db::field(*row, QStringLiteral("结果")), -1));
    // Here 1 is the refused old password; in YcUserDengLu that is 0.
    if (result == 1 && wait)
        *wait = loginWait(*row);
    return result < 0 || result > 2 ? -1 : result;
}

// Counts UTF-8 bytes, not characters: 24 Chinese characters of 3 bytes make 72 and fit, 25 make 75
// and do not.
bool fitsServerPassword(const QString& password) { return password.toUtf8().size() <= 72; }

QString serverPasswordTooLongText()
{
    return QStringLiteral("密码太长！服务器只接受不超过 72 个字节的密码（一个汉字占 3 个字节），请输入较短的密码。");
}

} // namespace vx
