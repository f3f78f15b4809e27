/*
 * Turns a database value into text by its stored type, with fixed date formats that do not depend
 * on the system's locale.
 */
#include "exams/ExamGridText.h"

#include <QDateTime>

namespace vx {

QString gridText(const QVariant& value)
{
    // Tested first, because a Null of a number type would otherwise be converted to "0".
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
        return QString::number(value.toFloat());
    case QMetaType::Double:
        return QString::number(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace vx
