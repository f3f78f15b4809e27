#pragma once
// The nine count columns of a 试卷库 row, recomputed from the paper's questions, and
// the number of papers and questions a user owns.
#include <QString>

namespace vx {

// Recomputes and stores 总题数, 知识题数 ... 图片题数 of one paper. A paper without a row
// is no failure (true, nothing stored). False on failure, counts left as they were.
bool TongJi_TiShu(const QString& paperId);
// TongJi_TiShu for every paper; false at the first failure (earlier papers keep their
// new counts). An empty 试卷库 gives true.
bool TongJi_QuanBuShiJuan();
// Papers / questions whose 用户号 is userId; -1 on failure.
int YongHu_ShiJuanShu(const QString& userId);
int YongHu_ShiTiShu(const QString& userId);

} // namespace vx
