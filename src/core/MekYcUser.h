#pragma once
// Remote accounts: the login, the server copy of the user, the switch to the server user
// and the password change. Every password check runs in a server function; the client
// never reads a password from the server. The login verifies the typed password once and
// hands back a session (core/RemoteSession.h) that the later calls pass; the typed
// password is not kept.
#include "core/LoginAttempt.h"

#include <QString>

namespace vx {

// 1 first login, 2 later login, 0 no such account, a wrong password or an account that
// must wait after failed logins, -1 failure. Fills YcUserInfo on 1 and 2 and makes the
// new session this run's (ending the one before); clears YcUserInfo first. On 0,
// *wait (when given) is the wait the account's next try from this PC meets (0 seconds
// when none). The password goes in a call of its own (core/LoginAttempt.h).
int YcUserDengLu(const QString& userId, const QString& password, LoginWait* wait = nullptr);
// What the login window says of a refused login (0): one text for an unknown account and
// a wrong password; for an account that must wait (seconds above 0) only the wait and
// its true cause, which refuses the right password too, so no doubt is cast on what was
// typed.
QString loginRefusedText(const LoginWait& wait);
// The same for the password change's refused old password (1).
QString oldPasswordRefusedText(const LoginWait& wait);
// The sentence that names the wait of an account and why.
QString loginWaitNotice(const LoginWait& wait);
// Refreshes YcUserInfo and the current user's ID, level and 位关联 from the server row,
// read through this run's session (the server hands out only the session's own
// account). False when the session's account is not userId, there is no row or on
// failure.
bool DuQuYcUser(const QString& userId);
// The switch to the server user after a login of 1 or 2: sets YuanChengDengLu, then
// SheZhiDangQianUser, XieRuBenDiUser, DuQuBenDiUser;
// the server's ID, level and 位关联 stay current even when the local write or reload fails.
void QieHuanYcUser();
// 0 no such account, 1 old password wrong and no right to skip it, 2 changed, -1 failure
// (a new password the server does not take among them: see fitsServerPassword). The
// right to skip the old password is checked on the server from the own row of this run's
// session. Only a caller with that right is told 0; to any other an unknown account is
// 1, as a wrong old password (or one of an account that must wait after failed logins)
// is. The old password is checked as a login's is (core/LoginAttempt.h). A new password
// ends the account's other sessions; this run's stays.
// On 1, *wait (when given) is the wait as the login tells it.
int XiuGaiYcUserMM(const QString& userId, const QString& oldPassword, const QString& newPassword,
                   LoginWait* wait = nullptr);

// bcrypt reads only the first 72 bytes of a password: the server takes no longer one.
bool fitsServerPassword(const QString& password);
// What a window says of a password fitsServerPassword refuses.
QString serverPasswordTooLongText();

} // namespace vx
