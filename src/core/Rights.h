#pragma once
// Who may do what: the maker accounts and the level that shares their rights, the owner
// test every window asks before a change, two one-column paper lookups, and the local
// password change.
#include "core/AppState.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vx {

// The level from which a user has the maker accounts' rights over every record.
inline constexpr int kMakerRightsLevel = 8;

// "Zol" or "Mek", exactly as stored (case-sensitive): the accounts of the program's makers.
bool isMakerAccount(const QString& userId);
// A maker account or a user of level 8 or more: sees every record's IDs, may change and
// upload every paper.
bool hasMakerRights(const UserInfo& user);
// The database console: only "Mek", and only at level 8 or more.
bool mayOpenDbConsole(const UserInfo& user);
// Writing and running statements in the console: only "Mek", and only at level 9
// (the write password is asked as well).
bool mayWriteInDbConsole(const UserInfo& user);

// True when the current user may change, delete or see the hidden details of a record
// owned by owner (its 用户号 as read: text or Null): the trimmed owner matches the
// current user ID (case-insensitively), or the current user has maker rights.
bool YouQuanXiuGai(const QVariant& owner);
// 试卷库.用户号 of the paper; "" when missing, Null or on failure.
QString ShiJuan_YongHuHao(const QString& paperId);
// 试卷库.审核日期 of the paper; 2000-01-01 00:00 when missing, Null or on failure.
QDateTime ShiJuan_ShenHeRiQi(const QString& paperId);
// Stores the new password in the local row of userId. For a server account the column
// is written empty (the server alone holds its password; the session of this run's
// login stays). False when there is no row or on failure; nothing is written then.
bool XiuGai_MiMa(const QString& userId, const QString& newPassword);

} // namespace vx
