/*
 * Picks the session value that exam calls pass to the server, and turns a failed statement's error
 * text into what the user reads. serverReason() cuts the text down to the server's own words, and
 * showConditionFailure() takes that result and decides between the specific message and the
 * general one.
 */
#include "core/MekSqlKaoShiCall.h"

#include "core/AppState.h"
#include "core/RemoteSession.h"
#include "core/ServerCall.h"
#include "platform/db/Queries.h"
#include "platform/notify/Notifier.h"

namespace vx::examcall {

QVariantList administrator() { return serverCaller(); }

QVariantList examinee() { return {examSession()}; }

QVariantList either() { return examSession().isEmpty() ? administrator() : examinee(); }

bool makeReadOnly(db::DbConnection& conn, const db::Transaction& tx)
{
    // SET cannot be prepared; set_config can (read-only may be set at any time).
    return tx.active()
        && db::scalar(conn, QStringLiteral("SELECT set_config('transaction_read_only', 'on', true)")).has_value();
}

void showFailure() { msgBox(app().CuoWuXinXi); }

QString serverReason(const QString& errorText)
{
    // For example, "ERROR:  条件串有错误：x" followed by a second line gives "条件串有错误：x"; without the
    // prefix the result is empty, which leads to the general message.
    const QString first = errorText.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QString kServerError = QStringLiteral("ERROR:");
    if (!first.startsWith(kServerError))
        return {};
    return first.mid(kServerError.size()).trimmed();
}

void showConditionFailure(const QString& reason)
{
    static const QString kRejected = QStringLiteral("条件串有错误：");
    if (reason.startsWith(kRejected))
        msgBox(QStringLiteral("条件串有错误，服务器不能执行：\n") + reason.mid(kRejected.size()));
    else
        showFailure();
}

} // namespace vx::examcall
