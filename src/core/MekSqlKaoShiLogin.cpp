/*
 * Checks an examinee's password on the server, either as a mere check or as the recorded login.
 * Both ways go through callLogin(), which shows the message for each failure, loads the examinee's
 * row on a match and hands back the session. Only the recorded login keeps that session, for the
 * exam's later calls.
 */
#include "core/MekSqlKaoShiLogin.h"

#include "core/AppState.h"
#include "core/LoginAttempt.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

namespace vx {

namespace {

// The default of -1 makes a plain "return {}" mean failure.
struct LoginAnswer {
    qint32 result = -1;
    QString session;
};

// The two calls of the exam login (core/LoginAttempt.h): the typed password in a
// committed call of its own, then the outcome, with the login recorded when login is set.
LoginAnswer callLogin(const QString& category, const QString& examinee, const QString& password, bool login,
                      const QVariantList& profile)
{
    const auto row = checkPasswordOnServer(app().CnnSql, QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi(?, ?, ?)"),
                                           {category, examinee, password},
                                           QStringLiteral("SELECT * FROM KaoSheng_DengLu(?, ?, ?, ?, ?)"),
                                           QVariantList{login} + profile, 0);
    const QVariant r = row ? db::field(*row, QStringLiteral("结果")) : QVariant();
    // No row and a Null 结果 both count as a failure, so neither can be taken for a wrong password.
    if (r.isNull()) {
        examcall::showFailure();
        return {};
    }
    if (db::intOr(r, 0) != 1) {
        const LoginWait wait = loginWait(*row);
        // No waiting time means a plain mismatch: 0 is returned and nothing is shown. With a wait,
        // the message is shown here and the result is -1, so the caller need not report it again.
        if (wait.seconds <= 0)
            return {0, QString()};
        msgBox(examLoginWaitText(wait));
        return {};
    }
    // The examinee's own row comes with a match: the client role reads no more of it.
    ExamineeInfo k = app().KaoShengInfo;
    // The row is read into a copy, so a failed read leaves the shared KaoShengInfo as it was.
    if (!examcall::readExaminee(*row, k)) {
        examcall::showFailure();
        return {};
    }
    app().KaoShengInfo = k;
    return {1, db::textOr(db::field(*row, QStringLiteral("会话")))};
}

} // namespace

QString examLoginWaitText(const LoginWait& wait)
{
    switch (wait.cause) {
    case LoginWait::Cause::Busy:
        return QStringLiteral("服务器正在处理该考生的另一次登录，请稍等几秒后再试。");
    case LoginWait::Cause::Address:
        return QStringLiteral("本机所在网络的登录失败次数过多，请等待 %1后再试；或请监考人员与服务器管理员联系。")
            .arg(loginWaitText(wait.seconds));
    // Leaves the switch for the text below, which tells the examinee about his own wrong
    // passwords.
    case LoginWait::Cause::Failures:
        break;
    }
    return QStringLiteral("该考生在本机已连续多次输错密码，请等待 %1后再试；"
                          "或请监考人员在【考生设置】中修改该考生的密码。")
        .arg(loginWaitText(wait.seconds));
}

qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password)
{
    // Typed Nulls fill the three profile places, since a mere check has no name, department or
    // phone to send.
    const QVariant noText{QMetaType::fromType<QString>()};
    return callLogin(category, examinee, password, false, {noText, noText, noText}).result;
}

qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone)
{
    // Ending the old session before the attempt means that a failed login does not leave the
    // previous examinee's session in use.
    endExamSession();
    const LoginAnswer answer = callLogin(category, examinee, password, true, {name, department, phone});
    if (answer.result != 1)
        return answer.result;
    // A match without a session is a failure: examcall::either() would read the empty session as
    // "no exam running" and use the account session.
    if (answer.session.isEmpty()) {
        examcall::showFailure();
        return -1;
    }
    setExamSession(answer.session);
    return 1;
}

} // namespace vx
