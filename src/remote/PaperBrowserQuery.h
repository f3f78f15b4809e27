#pragma once
// The paper browser's server query: the grid's 20 columns (and 图片题数) of 试卷库 with
// the names of its category and stage, at most browseRowLimit(level) rows, ordered by
// 排序; 下载数 as the server counts it (试卷下载数: the row's count and the downloads
// recorded since). Below level 7 only papers above level 4 are listed, except in the user's own list.
#include <QString>
#include <QVariantList>

namespace vx {

struct BrowseQuery {
    QString statement;
    QVariantList values;
};

// The papers whose 类别 begins with categoryCode (every paper with a category when the
// code is empty).
BrowseQuery categoryQuery(int level, const QString& categoryCode);
// The papers of userId, whatever their level and category.
BrowseQuery ownPapersQuery(int level, const QString& userId);

} // namespace vx
