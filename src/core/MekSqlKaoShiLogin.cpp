#include "core/MekSqlKaoShiLogin.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"

namespace vx {

namespace {

qint32 callLogin(const QVariantList& values)
{
    const auto r = examcall::result(
        QStringLiteral("SELECT 结果 FROM KaoSheng_DengLu(?, ?, ?, ?, ?, ?, ?, ?)"), values);
    if (!r) {
        examcall::showFailure();
        return -1;
    }
    return *r == 1 ? 1 : 0;
}

} // namespace

qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password)
{
    const QVariant noText{QMetaType::fromType<QString>()};
    return callLogin({category, examinee, password, false, noText, noText, noText,
                      QVariant(QMetaType::fromType<QDateTime>())});
}

qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone)
{
    return callLogin({category, examinee, password, true, name, department, phone, app().SqlNow});
}

} // namespace vx
