#include "core/RandomKeys.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

int ChongZhi_SuiJiShu(const QString& whereClause, const QVariantList& values)
{
    // One statement instead of a row-by-row cursor: SQLite's random() is seeded from
    // the system's entropy, and masking off the sign bit keeps the quotient in [0, 1).
    QString statement = QStringLiteral(
        "Update 总题库 Set 随机数 = (random() & 9223372036854775807) / 9223372036854775808.0 ");
    if (db::sortsAfterBlank(whereClause))
        statement += whereClause + QLatin1Char(' ');
    return db::changedRows(app().CnnLocal, statement, values).value_or(-1);
}

} // namespace vx
