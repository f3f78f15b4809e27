#pragma once
// The 30 columns of a 试卷库 row as the paper editor shows and stores them. Field i is
// the window's txtFields(i) (RtxtBox(i) for 名称, 位关联 and 备注), and the fields stand in
// the order the row is shown and stored. 总分钟数 and 总得分数 are neither shown nor stored.
#include "core/AppState.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace vx::papers {

// Field indexes, named by their columns.
namespace col {
enum : int {
    排序, 编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度, 位关联, 总题数, 知识题数, 判断题数, 单选题数, 多选题数,
    填空题数, 解答题数, 备注, 未审题数, 信誉度, 虚拟金, 审核员, 审核日期, 修改否, 父关联, 图片题数, 新建日期, 修改日期,
    上传数, 下载数,
};
} // namespace col

inline constexpr int kPaperFieldCount = 30;
using PaperTexts = std::array<QString, kPaperFieldCount>;

// "排序,编号,...,下载数": the columns of the fields, in field order.
QString paperColumnList();
QString paperColumn(int field);

// The texts a stored row shows: trimmed texts, numbers, dates as "yyyy-MM-dd", the
// share flag as "1"/"0"; a Null (or empty) value shows the column's default
// ("0", "1" for 信誉度, "2010-01-01" for dates, "" for texts).
PaperTexts shownTexts(const QSqlRecord& row);

// The values stored for the fields' texts, bound in field order: texts trimmed (备注
// as typed), numbers by their leading number rounded half to even (32-bit, and 0 to
// 255 for 信誉度 and 虚拟金), dates as "yyyy-MM-dd" (typed forms such as "2000-1-1"
// read), the flag 1 when its number is not 0. No value when any text does not convert.
std::optional<QVariantList> storedValues(const PaperTexts& texts);

// A new paper's fields: the new ID, the owner and the user's five codes, the position
// as its order, the user's level (at most 6), today as created and changed date,
// "2000-1-1" as review date, zeros and blanks elsewhere.
PaperTexts newPaperTexts(const UserInfo& user, const QString& newId, int position, const QDate& today);

} // namespace vx::papers
