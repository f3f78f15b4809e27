/*
 * Carries grid data both ways between the server and the administrators' grids. Reading runs a
 * statement and passes each cell through gridText(); saving sends all changes as one JSON text to
 * a named function. Both report a failure through *error, which must not be null.
 */
#include "core/MekSqlKaoShiGrid.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSqlQuery>

namespace vx {

QString gridText(const QVariant& value)
{
    // Null is tested first because the conversions below would turn it into a real-looking value,
    // such as "false" or "0".
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Float:
        // Six significant digits are printed, so a float 0.1 reads "0.1" and not its longer stored
        // value.
        return QString::number(value.toFloat());
    case QMetaType::Double:
        return QString::number(value.toDouble());
    default:
        return value.toString();
    }
}

std::optional<QList<QStringList>> readGridRows(const QString& statement, const QVariantList& values, int columns,
                                               QString* error)
{
    db::DbConnection conn(app().CnnSql);
    if (!conn.open()) {
        *error = conn.lastError();
        return std::nullopt;
    }
    QList<QStringList> rows;
    const bool ok = db::forEachRow(conn, statement, values, [&](const QSqlQuery& q) {
        QStringList row;
        // Cells are taken by position, so the statement must return its columns in the order the
        // caller's grid uses.
        for (int i = 0; i < columns; ++i)
            row << gridText(q.value(i));
        rows << row;
    });
    if (!ok) {
        *error = conn.lastError();
        // Rows read before the failure are dropped; an empty list therefore means that the
        // statement succeeded and found nothing.
        return std::nullopt;
    }
    return rows;
}

bool sendGridChanges(const QString& function, const QJsonObject& changes, QString* error)
{
    db::DbConnection conn(app().CnnSql);
    if (!conn.open()) {
        *error = conn.lastError();
        return false;
    }
    QVariantList values = examcall::administrator();
    values << QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact));
    QSqlQuery q;
    // A function name cannot be bound, so it is put into the text; the callers here pass fixed
    // names. The value of 结果 is not read: only a failed statement counts as a refusal.
    if (!conn.exec(q, QStringLiteral("SELECT 结果 FROM %1(?, ?)").arg(function), values)) {
        // The server's reason as it words it, without the driver's additions; the whole
        // text when no server answered.
        const QString reason = examcall::serverReason(conn.lastError());
        *error = reason.isEmpty() ? conn.lastError() : reason;
        return false;
    }
    return true;
}

} // namespace vx
