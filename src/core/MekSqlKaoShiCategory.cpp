/*
 * Reads and saves the category grid by handing its column list or its server function's name to
 * the shared grid code.
 */
#include "core/MekSqlKaoShiCategory.h"

#include "core/MekSqlKaoShiGrid.h"

namespace vx {

const QStringList& examCategoryColumns()
{
    static const QStringList columns = QString::fromUtf8(
        "单位,考类,有效日,选择串,条件串,排序串,设置日,现用否,说明,总分钟数,知识题分,判断题分,单选题分,多选题分,"
        "多选半分,填空题分,解答题分,总题数,知识题数,判断题数,单选题数,多选题数,填空题数,解答题数")
                                           .split(QLatin1Char(','));
    return columns;
}

std::optional<QList<QStringList>> readExamCategoryRows(QString* error)
{
    // The same list builds the SELECT and sets the width, so cell i belongs to name i; 考类 must
    // stay at index 1 and 条件串 at 4, as the header's constants say.
    const QStringList& columns = examCategoryColumns();
    return readGridRows(QStringLiteral("SELECT %1 FROM 考类表 ORDER BY 考类").arg(columns.join(QLatin1Char(','))), {},
                        int(columns.size()), error);
}

bool saveExamCategoryChanges(const QJsonObject& changes, QString* error)
{
    return sendGridChanges(QStringLiteral("KaoLei_BaoCun"), changes, error);
}

} // namespace vx
