#include "core/MekSqlKaoShiLogin.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/RemoteSession.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

namespace {

struct LoginAnswer {
    qint32 result = -1;
    QString session;
};

LoginAnswer callLogin(const QVariantList& values)
{
    const auto row = db::firstRow(app().CnnSql,
                                  QStringLiteral("SELECT 结果, 会话 FROM KaoSheng_DengLu(?, ?, ?, ?, ?, ?, ?, ?)"), values);
    const QVariant r = row ? db::field(*row, QStringLiteral("结果")) : QVariant();
    if (r.isNull()) {
        examcall::showFailure();
        return {};
    }
    return {db::intOr(r, 0) == 1 ? 1 : 0, db::textOr(db::field(*row, QStringLiteral("会话")))};
}

} // namespace

qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password)
{
    const QVariant noText{QMetaType::fromType<QString>()};
    return callLogin({category, examinee, password, false, noText, noText, noText,
                      QVariant(QMetaType::fromType<QDateTime>())})
        .result;
}

qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone)
{
    endExamSession();
    const LoginAnswer answer = callLogin({category, examinee, password, true, name, department, phone, app().SqlNow});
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
