#pragma once
// Remote accounts: the login, the server copy of the user, the switch to the server user
// and the password change. Every password check runs in a server function; the client
// never reads a password from the server. The password typed at the login is kept in
// memory for this run only (AppState::RemotePassword).
#include <QString>

namespace vx {

// 1 first login, 2 later login, 0 no such account or wrong password, -1 failure.
// Fills YcUserInfo (its 密码 takes the typed password) on 1 and 2; clears it first.
int YcUserDengLu(const QString& userId, const QString& password);
// Refreshes YcUserInfo and the current user's ID, level and 位关联 from the server row;
// the current user's password stays as it is. False when there is no row or on failure.
bool DuQuYcUser(const QString& userId);
// The switch to the server user after a login of 1 or 2: sets YuanChengDengLu, keeps the
// typed password for the run, then SheZhiDangQianUser, XieRuBenDiUser, DuQuBenDiUser;
// the server's ID, level and 位关联 stay current even when the local write or reload fails.
void QieHuanYcUser();
// 0 no such account, 1 old password wrong and no right to skip it, 2 changed, -1 failure.
// The right to skip the old password is checked on the server from the current user's
// own row and the password typed at this run's login. Only a caller with that right is
// told 0; to any other an unknown account is 1, as a wrong old password is.
int XiuGaiYcUserMM(const QString& userId, const QString& oldPassword, const QString& newPassword);

} // namespace vx
