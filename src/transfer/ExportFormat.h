#pragma once
// The export's file texts: the counts of an export, the head, and one question of the
// record buffer as a TXT piece (which the import reads back) or an RTF piece (a
// complete RTF document per label and text, all inside one outer group).
#include "transfer/ShiTiRecord.h"

namespace vx {

// How many questions an export asks for: total from the count item (" 20题" ... "800题";
// "全 部", no number, is 999999), share from the share item ("100%" ... "  0%"),
// single = total x share / 100 to the nearest whole number (halves to the even
// neighbour) of types 1 to 7, other = the rest, of types 8 and above.
struct ExportCounts {
    qint32 total = 0;
    qint32 share = 0;
    qint32 single = 0;
    qint32 other = 0;
};
ExportCounts exportCounts(const QString& countItem, const QString& shareItem);

// The export options of the window's four check boxes.
struct ExportOptions {
    bool random = true;       // "随机导出试题"; else the paper's order
    bool numbers = true;      // "附带试题编号"
    bool explanations = true; // "附带解答"
    bool answers = true;      // "输出答案项"
};

// " [知识题]" ... " [解答题]" by type code; "" for a code outside 0 to 15.
QString typeTag(int type);

// The two head lines, each ending in CR LF: "试卷名：" and the name, then
// "---  ( 随机导出 n 道试题 )" or "---  ( 顺序导出 n 道试题 )".
QString exportHead(const QString& paperName, bool random, qint32 n);

// The piece of the question in the buffer, numbered k: extension "TXT" the text piece,
// "RTF" the RTF piece, anything else "".
QString FormatShiTi(const ShiTiRecord& buffer, qint32 k, const QString& extension, const ExportOptions& options);

} // namespace vx
