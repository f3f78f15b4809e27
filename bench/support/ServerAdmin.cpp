/*
 * Runs SQL on the benches' PostgreSQL server as its superuser. admin and adminRun each make their
 * own connection object from adminString, and removeExamData and newSession go through admin.
 */
#include "support/ServerAdmin.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace vx::bench {
namespace {

int port()
{
    bool ok = false;
    const int p = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    // Unset, non-numeric, zero and negative values all fall back to the default port.
    return ok && p > 0 ? p : 3873;
}

QString adminString()
{
    const QString dir = qEnvironmentVariable("VX_PG_DIR", QStringLiteral("/tmp/vx-pg"));
    return QStringLiteral("Server=%1/sock,%2;database=ZolVexa100;Uid=postgres").arg(dir).arg(port());
}

} // namespace

bool admin(const QString& sql, const QVariantList& values, QVariant* first)
{
    db::DbConnection conn(adminString(), 600);
    // Declared after the connection so that it is destroyed first.
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, sql, values))
        return false;
    if (first)
        *first = q.next() ? q.value(0) : QVariant();
    return true;
}

bool adminRun(const QString& sql)
{
    db::DbConnection conn(adminString(), 600);
    if (!conn.open())
        return false;
    QSqlQuery q = conn.query();
    return q.exec(sql);
}

// Results are ignored, so a failed delete does not stop the later ones.
void removeExamData(const QString& category, const QString& paper)
{
    admin(QStringLiteral("DELETE FROM vx_sessions WHERE 考类 = ?"), {category});
    admin(QStringLiteral("DELETE FROM 考题库 WHERE 考类 = ?"), {category});
    admin(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ?"), {category});
    admin(QStringLiteral("DELETE FROM 考类表 WHERE 考类 = ?"), {category});
    admin(QStringLiteral("DELETE FROM 总题库 WHERE 试卷号 = ?"), {paper});
}

QString newSession(const QString& sql, const QVariantList& values)
{
    QVariant token;
    // A statement that succeeds without a row also gives an empty string.
    return admin(sql, values, &token) ? token.toString() : QString();
}

} // namespace vx::bench
