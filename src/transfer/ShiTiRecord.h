#pragma once
// The record buffer of the import and export window: one 总题库 question as the window
// holds it, each value as its box shows it (text), the rich texts as RTF. The import
// fills it from a parsed question before it saves it; the export loads a stored
// question into it before it formats it; the window shows it.
#include <QString>
#include <array>

namespace vx {

struct ShiTiRecord {
    // 位置, 阶段, 类别, 性质, 难度 (the window's txtFields 1 to 5).
    std::array<QString, 5> codes;
    QString 问TXT;
    QString 用户号;
    QString 发表号;
    QString 表情号;
    QString 信誉度;
    QString 发表日期;
    QString 修改日期;
    QString 答题秒数;
    QString 排序;
    QString 得分数;
    QString 虚拟金, 修改数, 答题数, 答对数, 上传数, 下载数;
    // 问题, 选A to 选E and 解答 as RTF (RtxtBox1 to RtxtBox7), and 答案 (txtDaAn).
    QString 问题;
    std::array<QString, 5> 选项;
    QString 解答;
    QString 答案;
};

// The position of a lookup code in ShiTiRecord::codes.
enum class CodeSlot { WeiZhi = 0, JieDuan = 1, LeiBie = 2, XingZhi = 3, NanDu = 4 };

// The buffer's reset (ResetShiTiFields): the current paper's five codes, an empty digest
// and ID, the current user, 表情号 102, 信誉度 1, today's dates, 60 seconds, order 10,
// 1 point and the six counters 0. The rich texts and the answer stay as they are.
void ResetShiTiFields(ShiTiRecord& buffer);

} // namespace vx
