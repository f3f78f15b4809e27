/*
 * Builds the SQL text and bound values for the paper grid without running anything. Both queries
 * put their own condition between the same column list and the same order and limit, so the user
 * level sets the row limit in both.
 */
#include "remote/PaperBrowserQuery.h"

#include "remote/PaperReview.h"

namespace vx {
namespace {

QString selectPart()
{
    // PaperGridModel reads these 21 columns by position, so their order is fixed. The left joins
    // keep a paper that has no matching category, stage or download row.
    return QStringLiteral(
               "Select 试卷库.排序, 试卷库.编号, 试卷库.名称, 试卷库.用户号, '' As 位置, "
               "coalesce(列阶段.名称, '') As 阶段名, coalesce(列类别.名称, '') As 类别名, 试卷库.难度, 试卷下载数.下载数, "
               "试卷库.知识题数, 试卷库.判断题数, 试卷库.单选题数, 试卷库.多选题数, 试卷库.填空题数, 试卷库.解答题数, "
               "试卷库.总题数, 试卷库.未审题数, 试卷库.信誉度, 试卷库.虚拟金, 试卷库.审核日期, 试卷库.图片题数 "
               "From 试卷库 Left Join 列类别 On ( 试卷库.类别 = 列类别.编号 ) "
               "Left Join 列阶段 On ( 试卷库.阶段 = 列阶段.编号 ) "
               "Left Join 试卷下载数 On ( 试卷下载数.编号 = 试卷库.编号 ) ");
}

// Ties in 排序 keep one order from query to query.
QString orderAndLimit(int level)
{
    return QStringLiteral(" Order By 试卷库.排序, 试卷库.编号 Limit %1").arg(browseRowLimit(level));
}

} // namespace

BrowseQuery categoryQuery(int level, const QString& categoryCode)
{
    const QString levelCondition =
        level >= 7 ? QStringLiteral("( 试卷库.信誉度 > -99 )") : QStringLiteral("( 试卷库.信誉度 > 4 )");
    // With a code of four characters, the first four of 类别 are compared with it.
    return {selectPart() + QStringLiteral("Where ") + levelCondition
                + QStringLiteral(" And ( substr(试卷库.类别, 1, %1) = ? )").arg(categoryCode.size()) + orderAndLimit(level),
            {categoryCode.isNull() ? QStringLiteral("") : categoryCode}}; // a Null would match nothing
}

BrowseQuery ownPapersQuery(int level, const QString& userId)
{
    return {selectPart() + QStringLiteral("Where ( 试卷库.用户号 = ? )") + orderAndLimit(level), {userId}};
}

} // namespace vx
