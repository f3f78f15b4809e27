#pragma once
// The nine count columns of a 试卷库 row, recomputed from the paper's questions, and
// the number of papers and questions a user owns.
#include "platform/db/LocalFileFault.h"

#include <QString>

namespace vx {

namespace db {
class DbConnection;
}

// Recomputes and stores 总题数, 知识题数 ... 图片题数 of one paper. A paper without a row
// is no failure (true, nothing stored). False on failure, counts left as they were, and
// the cause in *fault when given (Other where the engine names none).
bool TongJi_TiShu(const QString& paperId, db::LocalFileFault* fault = nullptr);
// Adds to the stored counts of the paper those of its questions with a rowid above
// afterRowId: the rows an import has just added, counted on the import's connection
// inside its transaction, so that the rows and the counts are stored together and the
// paper's older questions are not read again. The stored counts must be right before
// (recounted when the import began). False on failure.
bool TongJi_XinTiShu(db::DbConnection& conn, const QString& paperId, qint64 afterRowId);
// TongJi_TiShu for every paper; false at the first failure (earlier papers keep their
// new counts). An empty 试卷库 gives true.
bool TongJi_QuanBuShiJuan();
// Papers / questions whose 用户号 is userId; -1 on failure.
int YongHu_ShiJuanShu(const QString& userId);
int YongHu_ShiTiShu(const QString& userId);

} // namespace vx
