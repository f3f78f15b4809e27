#pragma once
// The current paper (DangQianShiJuan and MyUserInfo.试卷号), the stored choice in the
// user's 用户表 row, the paper list offered for choosing, and the test's used minutes.
#include "platform/db/LocalFileFault.h"

#include <QString>
#include <QStringList>

namespace vx {

// Loads the paper into DangQianShiJuan and sets MyUserInfo.试卷号 to its 编号.
// Blank ID or no row: the current paper cleared, MyUserInfo.试卷号 empty, false.
// A read failure: false, both left as they were; readFailed (when given) is set when
// the statement failed (not for a value that does not fit its field).
bool DuRu_DangQianShiJuan(const QString& paperId, bool* readFailed = nullptr);
// Stores paperId as 试卷号 in the 用户表 row of userId in the database file databasePath.
// False when the user has no row or on failure, the cause in *fault when given (Other
// for no row). Changes nothing in memory.
bool SheZhi_DangQianShiJuan(const QString& databasePath, const QString& databasePassword, const QString& userId,
                            const QString& paperId, db::LocalFileFault* fault = nullptr);
// The message of a choice of the current paper that could not be stored, as the main
// window and the paper windows show it: the file's fault named ("[设置当前试卷]时出错了：
// 磁盘已满，无法写入数据库文件。"), else "[设置当前试卷]时出错了，请联系程序员！".
QString currentPaperNotStoredText(db::LocalFileFault fault);
// Fills ShiJuanGeShu and the ShiJuanLieBiao_* arrays (slot 0 a placeholder, papers from 1,
// ordered by 排序). Returns the number of papers; 0 on failure (slot 0 only).
int DuRu_ShiJuanLieBiao();
// The paper list offered for choosing, reloaded by DuRu_ShiJuanLieBiao: entry 0 the dashed
// line that means "no current paper", then entry n paper n of the list, its question count
// in three digits, "道 - " and its name ("042道 - 名称").
QStringList paperChoiceEntries();
// Stores the used minutes of the running test in the current user's row; true when the
// statement ran (also when no row matched).
bool GengXin_YiYongFenZhong(qint32 minutes);

} // namespace vx
