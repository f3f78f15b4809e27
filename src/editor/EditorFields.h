#pragma once
// Which column of the question each box txtFields(i) of the editor holds. The bound
// boxes follow the current row by themselves (and the save writes those that
// changed); the unbound ones are filled by the record display and written back by the
// save itself.
#include <QString>
#include <utility>

namespace vx::editor {

struct FieldColumn {
    int index;
    const char16_t* column;
};

inline constexpr FieldColumn kBoundFields[] = {
    {0, u"用户号"},  {1, u"表情号"},   {2, u"信誉度"},  {3, u"发表日期"}, {4, u"修改日期"}, {5, u"发表号"},  {12, u"试卷号"},
    {13, u"近关联"}, {15, u"图片"},    {16, u"上传数"}, {18, u"问TXT"},   {19, u"图片2"},   {25, u"修改数"}, {26, u"答题数"},
    {27, u"答对数"}, {29, u"报错人"}, {30, u"报错信息"}, {31, u"审核员"}, {32, u"审核日期"}, {33, u"虚拟金"}, {34, u"评金员"},
};

inline constexpr FieldColumn kUnboundFields[] = {
    {6, u"排序"}, {17, u"下载数"}, {7, u"位置"}, {8, u"阶段"}, {9, u"类别"}, {10, u"性质"}, {11, u"难度"}, {24, u"答题秒数"}, {28, u"得分数"},
};

inline QString columnName(const FieldColumn& f) { return QString::fromUtf16(f.column); }

// The column of a bound box; "" for any other index.
inline QString boundColumn(int index)
{
    for (const FieldColumn& f : kBoundFields) {
        if (f.index == index)
            return columnName(f);
    }
    return {};
}

// txtFields indexes that exist: 0 to 34 without 14 and 20 to 23.
inline bool fieldExists(int index) { return index >= 0 && index <= 34 && index != 14 && (index < 20 || index > 23); }

} // namespace vx::editor
