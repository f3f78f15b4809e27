#pragma once
// The textbook page an explanation names, stored with an imported question in 下载数.
#include <QString>

namespace vx {

// The page number of an explanation, 0 to 99999: within its first 15 characters the
// number after "P" ("Ｐ", "ｐ" and "p" count as "P"), or else the number between the
// first "第" and the "页" after it (one to seven characters apart). "见教材P123。" gives
// 123, "第45页" 45, "P0 ... 第6页" 6, "第十二页" 0; a longer number gives 99999.
qint32 YeMaFromJieDa(const QString& explanation);

} // namespace vx
