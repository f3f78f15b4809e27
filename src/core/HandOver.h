#pragma once
// Hand-over of the standalone user's papers and questions to a registered user: the
// owner columns and the three ID columns that begin with "单机用户".
#include <QString>

namespace vx {

// 试卷库.用户号 "单机用户" -> userId; true when the statement ran.
bool GuiShu_ShiJuan_YongHu(const QString& userId);
// 试卷库.编号 beginning with "单机用户": every occurrence replaced by userId. Rows changed; -1 on failure.
int GuiShu_ShiJuan_BianHao(const QString& userId);
// 总题库.用户号 "单机用户" -> userId; true when the statement ran.
bool GuiShu_ShiTi_YongHu(const QString& userId);
// 总题库.试卷号 / 总题库.发表号 beginning with "单机用户", as GuiShu_ShiJuan_BianHao.
int GuiShu_ShiTi_ShiJuanHao(const QString& userId);
int GuiShu_ShiTi_FaBiaoHao(const QString& userId);

// The five operations above, in their order, as one all-or-nothing unit.
struct GuiShuJieGuo {
    bool committed = false; // false: nothing was changed
    bool shiJuanYongHu = false;
    int shiJuanBianHao = -1;
    bool shiTiYongHu = false;
    int shiTiShiJuanHao = -1;
    int shiTiFaBiaoHao = -1;
};
// Runs the five in one transaction; a failure of any (such as an ID clash) rolls all
// back. The results of the steps that ran are reported; the rest keep their failure values.
GuiShuJieGuo GuiShu_QuanBu(const QString& userId);

} // namespace vx
