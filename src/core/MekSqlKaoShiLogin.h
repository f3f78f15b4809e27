#pragma once
// The exam login's server check: the typed exam password is compared only on the server
// (the client never reads 考生表.密码), against the examinee's first row (by 主键); an
// empty password never matches. The login hands back the examinee session the exam's
// later calls pass in place of the password. Each call opens its own connection on
// CnnSql and shows CuoWuXinXi once on a failure.
#include "core/LoginAttempt.h"

#include <QString>

namespace vx {

// 1 when the password matches, with the examinee's first row (by 主键, never the
// password) loaded into KaoShengInfo; 0 when it does not; -1 on failure (also an
// examinee who must wait after wrong passwords from this PC: examLoginWaitText is shown).
// A wrong password counts on the server (core/LoginAttempt.h: in a committed call of its
// own, before the outcome is told).
qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password);

// The login, checked again on the server: writes name, department and phone into the
// examinee's rows, counts the login and, at the first login, stamps 考试日 with the server's time,
// and keeps the examinee session it answers (setExamSession; a previous one is ended
// first). 1 done; 0 the password does not match (nothing written); -1 on failure.
qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone);

// What the examinee is told when his tries from this PC must wait: the wait and its true
// cause, and for his own failures the way the invigilators have to let him in at once
// (a new password in the roster).
QString examLoginWaitText(const LoginWait& wait);

} // namespace vx
