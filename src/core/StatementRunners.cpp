#include "core/StatementRunners.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/notify/Notifier.h"

#include <QRegularExpression>

namespace vx {
namespace {

// A query statement (Select, With, Values) can be counted inside the engine; any other
// (a PRAGMA and the like) is stepped through. Decided from the text, so the statement
// runs once: trying the count first and the statement after a failure would make a
// busy database cost two time-outs.
bool countableInEngine(const QString& statement)
{
    static const QRegularExpression head(QStringLiteral("^\\s*(select|with|values)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(statement).hasMatch();
}

int countRows(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(connectionString);
    if (!conn.open())
        return -1;
    if (countableInEngine(statement)) {
        // Counting inside the engine lets it use an index and spares fetching every row
        // (the main window counts whole 100,000-question banks this way). The line break
        // ends a trailing comment; a trailing ';' would end the statement too early.
        QString inner = statement;
        while (inner.endsWith(QLatin1Char(';')) || (!inner.isEmpty() && inner.back().isSpace()))
            inner.chop(1);
        const auto n = db::scalar(conn, QStringLiteral("Select Count(*) From ( %1\n) As vx_counted").arg(inner), values);
        return n ? static_cast<int>(n->toLongLong()) : -1;
    }
    int n = 0;
    return db::forEachRow(conn, statement, values, [&n](const QSqlQuery&) { ++n; }) ? n : -1;
}

int execAffected(const QString& connectionString, const QString& statement, const QVariantList& values)
{
    return db::changedRows(connectionString, statement, values).value_or(-1);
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
    return db::firstRow(app().CnnLocal, QStringLiteral("Select * From %1 Where ( %2 = ? ) LIMIT 1").arg(table, column),
                        {value})
        .has_value();
}

int CountRecords(const QString& connectionString, const QString& table, const QString& condition,
                 const QVariantList& values)
{
    QString sql = QStringLiteral("Select Count(*) As RsCount From ") + table;
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" Where ( ") + condition + QStringLiteral(" )");
    const auto count = db::scalar(connectionString, sql, values);
    if (!count)
        return -1;
    bool ok = false;
    const int n = count->toInt(&ok);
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
