#include "platform/db/SqlScript.h"

#include "platform/db/DbLog.h"
#include "platform/db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vx::db {

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    // Null outside a literal, else the character that closes it; until then a ';' or "--" is plain
    // text.
    QChar quote;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                if (i + 1 < n && script.at(i + 1) == quote) { // doubled quote inside a literal
                    current += script.at(++i);
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            // The newline stands in for the comment, so the words around it stay apart: "a--x",
            // newline, "b" leaves "a", newline, "b".
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            const QString s = current.trimmed();
            if (!s.isEmpty())
                statements << s;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement may lack its ';'.
    const QString s = current.trimmed();
    if (!s.isEmpty())
        statements << s;
    return statements;
}

bool runSqlScript(QSqlDatabase& db, const QString& script, QString* error)
{
    const QStringList statements = splitSqlScript(script);
    QSqlQuery q(db);
    const auto run = [&](const QString& s) {
        if (q.exec(s)) {
            // q outlives tx, so each statement is finished here; the transaction needs its queries
            // finished before it ends.
            q.finish();
            return true;
        }
        if (error)
            *error = q.lastError().text() + QStringLiteral(" in: ") + s.left(200);
        logStatementError(s, q.lastError());
        return false;
    };
    const auto isPragma = [](const QString& s) { return s.startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive); };
    // PRAGMA journal_mode cannot run inside a transaction: run pragmas first.
    for (const QString& s : statements)
        if (isPragma(s) && !run(s))
            return false;
    Transaction tx(db);
    if (!tx.active()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const QString& s : statements)
        if (!isPragma(s) && !run(s))
            return false; // rolled back
    return tx.commit();
}

} // namespace vx::db
