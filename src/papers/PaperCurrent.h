#pragma once
// Making a stored paper the current user's current paper, as the paper editor and the
// paper list do it: written to the user's 用户表 row, then taken into MyUserInfo and the
// current-paper record.
#include <QString>

namespace vx {

// False, with currentPaperNotStoredText shown (core/CurrentPaper.h: the file's fault named,
// else "[设置当前试卷]时出错了，请联系程序员！"), when the row could not be written.
bool makePaperCurrent(const QString& paperId);

} // namespace vx
