/*
 * Sets a question buffer's bookkeeping fields from the global app state, the clock and fixed
 * texts, so the current paper and user must be loaded first.
 */
#include "transfer/ShiTiRecord.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "platform/db/SqlValues.h"

namespace vx {

void ResetShiTiFields(ShiTiRecord& buffer)
{
    const PaperInfo& paper = app().DangQianShiJuan;
    // The order must match CodeSlot, whose values are positions in this array.
    buffer.codes = {paper.位置, paper.阶段, paper.类别, paper.性质, paper.难度};
    buffer.问TXT.clear();
    buffer.用户号 = app().MyUserInfo.用户号;
    buffer.发表号.clear();
    buffer.表情号 = QStringLiteral("102");
    buffer.信誉度 = QStringLiteral("1");
    buffer.发表日期 = db::dateText(now().date());
    // Copied, not read from the clock again, so both dates agree even across midnight.
    buffer.修改日期 = buffer.发表日期;
    buffer.答题秒数 = QStringLiteral("60");
    buffer.排序 = QStringLiteral("10");
    buffer.得分数 = QStringLiteral("1");
    for (QString* counter : {&buffer.虚拟金, &buffer.修改数, &buffer.答题数, &buffer.答对数, &buffer.上传数, &buffer.下载数})
        *counter = QStringLiteral("0");
}

} // namespace vx
