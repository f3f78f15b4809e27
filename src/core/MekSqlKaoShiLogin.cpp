#include "core/MekSqlKaoShiLogin.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

namespace vx {

namespace {

// What the login answers for an examinee locked after 5 wrong passwords.
constexpr qint64 kLocked = -3;

struct LoginAnswer {
    qint32 result = -1;
    QString session;
};

LoginAnswer callLogin(const QVariantList& values)
{
    const auto row = db::firstRow(app().CnnSql,
                                  QStringLiteral("SELECT * FROM KaoSheng_DengLu(?, ?, ?, ?, ?, ?, ?)"), values);
    const QVariant r = row ? db::field(*row, QStringLiteral("结果")) : QVariant();
    if (r.isNull()) {
        examcall::showFailure();
        return {};
    }
    if (db::intOr(r, 0) == kLocked) {
        msgBox(QStringLiteral("该考生已连续5次输错密码，已被锁定，不能登录！请与监考人员联系，重新生成密码或解锁。"));
        return {};
    }
    if (db::intOr(r, 0) != 1)
        return {0, QString()};
    // The examinee's own row comes with a match: the client role reads no more of it.
    ExamineeInfo k = app().KaoShengInfo;
    if (!examcall::readExaminee(*row, k)) {
        examcall::showFailure();
        return {};
    }
    app().KaoShengInfo = k;
    return {1, db::textOr(db::field(*row, QStringLiteral("会话")))};
}

} // namespace

qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password)
{
    const QVariant noText{QMetaType::fromType<QString>()};
    return callLogin({category, examinee, password, false, noText, noText, noText}).result;
}

qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone)
{
    endExamSession();
    const LoginAnswer answer = callLogin({category, examinee, password, true, name, department, phone});
    if (answer.result != 1)
        return answer.result;
    if (answer.session.isEmpty()) {
        examcall::showFailure();
        return -1;
    }
    setExamSession(answer.session);
    return 1;
}

} // namespace vx
