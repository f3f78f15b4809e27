#pragma once
// The export's database steps: the work table 导出库, which collects the chosen
// questions, and the load of one stored question into the record buffer.
#include "platform/db/DbConnection.h"
#include "transfer/ShiTiRecord.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace vx {

// Empties the work table (every row with an ID); on failure the message
// "导出试题时，清理本地数据库出现异常！" and false.
bool ClearDaoChuKu();

// Adds up to count questions of 总题库 to the work table: the rows that meet condition
// (" Where ( ... ) ..." with its values) in the order that ends it. A count of 0 adds
// nothing. On failure the message "导出试题，设置本地数据库的导出数据时，出现异常！" and false.
bool FillDaoChuKu(const QString& condition, const QVariantList& values, qint32 count);

// The IDs of the first n rows of the work table in the given order; no value on failure.
std::optional<QStringList> exportedIds(qint32 n, const QString& orderBy);

// Loads stored questions into the buffer, one statement prepared on the connection for
// a whole export.
class ShiTiLoader {
public:
    explicit ShiTiLoader(db::DbConnection& conn);

    // The question of the trimmed ID: the codes, IDs, digest and answer trimmed ("" when
    // blank), 表情号 and 信誉度 ("100" and "1" when blank), the dates "yyyy-mm-dd" (left
    // as they were when blank), 排序 ("0" when blank), the counters ("" when blank), and
    // the seven rich texts, a Null one as an empty box. False, the buffer unchanged,
    // when there is no such row or the read fails.
    bool LoadShiTi(const QString& id, ShiTiRecord& buffer);

private:
    QSqlQuery m_query;
    bool m_prepared = false;
};

} // namespace vx
