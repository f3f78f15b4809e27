#include "platform/db/DbLog.h"

#include "platform/Logging.h"

#include <QSqlError>

namespace vx::db {
namespace {

// Every run of text between a pair of the same quote character becomes one ellipsis;
// an unclosed quote masks the rest of the line.
QString maskQuoted(const QString& line)
{
    QString out;
    out.reserve(line.size());
    QChar open;
    for (const QChar c : line) {
        if (!open.isNull()) {
            if (c == open) {
                out += QChar(0x2026);
                out += c;
                open = QChar();
            }
            continue;
        }
        out += c;
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            open = c;
    }
    if (!open.isNull())
        out += QChar(0x2026);
    return out;
}

} // namespace

QString shownError(const QSqlError& error)
{
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.driverText().trimmed();
    return message.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString loggableError(const QSqlError& error)
{
    QString message = maskQuoted(shownError(error));
    const QString code = error.nativeErrorCode();
    return code.isEmpty() ? message : message + QStringLiteral(" [") + code + QLatin1Char(']');
}

void logStatementError(const QString& statement, const QSqlError& error)
{
    qCWarning(lcDb).noquote() << "statement failed:" << loggableError(error) << "| statement:"
                              << statement.simplified();
}

} // namespace vx::db
