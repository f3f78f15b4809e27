#include "core/StatementRunners.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/notify/Notifier.h"

#include <QSqlQuery>

namespace vx {
namespace {

int countRows(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(connectionString);
    if (!conn.open())
        return -1;
    QSqlQuery q;
    // Counting inside the engine lets it use an index and spares fetching every row
    // (the main window counts whole 100,000-question banks this way).
    if (conn.exec(q, QStringLiteral("Select Count(*) From ( %1 ) As vx_counted").arg(statement), values) && q.next())
        return static_cast<int>(q.value(0).toLongLong());
    // Not a plain query (a PRAGMA and the like): step through its rows.
    if (!conn.exec(q, statement, values))
        return -1;
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

int execAffected(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(connectionString);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, statement, values))
        return -1;
    return q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
}

} // namespace

int JiLuShu(const QString& statement, const QVariantList& values)
{
    return countRows(app().CnnLocal, statement, values);
}

int JiLuShu_TiShi(const QString& statement, const QVariantList& values)
{
    const int n = countRows(app().CnnLocal, statement, values);
    if (n < 0)
        msgBox(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
    return n;
}

bool JiLu_CunZai(const QString& table, const QString& column, const QVariant& value)
{
    db::DbConnection conn(app().CnnLocal);
    QSqlQuery q;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("Select * From %1 Where ( %2 = ? ) LIMIT 1").arg(table, column), {value}))
        return false;
    return q.next();
}

int CountRecords(const QString& connectionString, const QString& table, const QString& condition,
                 const QVariantList& values)
{
    QString sql = QStringLiteral("Select Count(*) As RsCount From ") + table;
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" Where ( ") + condition + QStringLiteral(" )");
    db::DbConnection conn(connectionString);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, sql, values) || !q.next())
        return -1;
    bool ok = false;
    const int n = q.value(0).toInt(&ok);
    return ok ? n : -1;
}

int ExecSqlLocal(const QString& statement, const QVariantList& values)
{
    return execAffected(app().CnnLocal, statement, values);
}

int ExecSqlRemote(const QString& statement, const QVariantList& values)
{
    const int n = execAffected(app().CnnSql, statement, values);
    if (n < 0)
        msgBox(app().CuoWuXinXi);
    return n;
}

} // namespace vx
