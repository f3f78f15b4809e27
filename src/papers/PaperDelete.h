#pragma once
// Deleting a local paper, shared by the paper editor and the paper list: the paper's
// questions, its 试卷库 row and every user's simulated tests (the 考题库 rows that have
// a 考试人, whichever papers their questions came from), all or nothing.
#include <QString>

namespace vx {

// True when the three deletes are stored. On failure nothing is deleted and the
// message "删除当前试卷时出现错误，请将详细情况通知管理员！" has been shown; each caller
// shows its own success message.
bool DeleteLocalShiJuan(const QString& paperId);

} // namespace vx
