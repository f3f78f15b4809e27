#pragma once
// The local 用户表 and the current user MyUserInfo.
//
// Server passwords never reach the local file: for a server account (a remote login
// is active, or the user ID is not "单机用户") the 密码 column is written empty. The
// password typed at the remote login is not kept in memory either (the server session
// stands for it, core/RemoteSession.h).
#include <QString>

namespace vx {

// The built-in standalone user.
inline const QString kStandaloneUser = QStringLiteral("单机用户");

// True when userId names a server account in the sense above.
bool isServerAccount(const QString& userId);

// Loads MyUserInfo from the row of userId, with defaults and limits, then that user's
// current paper. No row: the standalone user with its start-up values, no current
// paper, false. A read failure: false and the current user left as it was; readFailed
// (when given) is set when a statement failed, on the user's row or on the current paper
// it names (not for a value that does not fit its field): the user is then half read.
bool DuQuBenDiUser(const QString& userId, bool* readFailed = nullptr);
// Writes 用户号, 密码, 信誉度 and 位关联 of MyUserInfo into the row of userId, creating
// the row when there is none. False on any failure.
bool XieRuBenDiUser(const QString& userId);
// Takes 用户号, 信誉度 and 位关联 of MyUserInfo from YcUserInfo; 密码 is emptied.
void SheZhiDangQianUser();

} // namespace vx
