/*
 * Picks the JSON form of a value by its stored type, so numbers reach the server unquoted.
 */
#include "remote/ServerJson.h"

#include "platform/db/SqlValues.h"

#include <QDateTime>

#include <cmath>

namespace vx {

QJsonValue serverJsonValue(const QVariant& v)
{
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return db::dateTimeText(v.toDateTime());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // The bound keeps the cast to qint64 defined and lies below 2^53, so 3.0 goes out as 3
        // while 2.5 stays a double.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return static_cast<qint64>(d);
        return d;
    }
    default:
        return v.toString();
    }
}

} // namespace vx
