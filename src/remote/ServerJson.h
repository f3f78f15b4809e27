#pragma once
// Local values as the server's JSON readers take them (jsonb_to_record and
// jsonb_populate_recordset): rows sent by column name, keyed in the server's spelling.
#include <QJsonValue>
#include <QVariant>

namespace vx {

// A local value: Null as null, times as text, whole numbers (a whole REAL too) as
// numbers, anything else as text.
QJsonValue serverJsonValue(const QVariant& v);

} // namespace vx
