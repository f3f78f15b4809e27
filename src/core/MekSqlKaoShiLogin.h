#pragma once
// The exam login's server check: the typed exam password is compared only on the server
// (the client never reads 考生表.密码), against the examinee's first row (by 主键); an
// empty password never matches. The login hands back the examinee session the exam's
// later calls pass in place of the password. Each call opens its own connection on
// CnnSql and shows CuoWuXinXi once on a failure.
#include <QString>

namespace vx {

// 1 when the password matches; 0 when it does not; -1 on failure.
qint32 checkExamPassword(const QString& category, const QString& examinee, const QString& password);

// The login, checked again on the server: writes name, department and phone into the
// examinee's rows, counts the login and, at the first login, stamps 考试日 with SqlNow,
// and keeps the examinee session it answers (setExamSession; a previous one is ended
// first). 1 done; 0 the password does not match (nothing written); -1 on failure.
qint32 recordExamLogin(const QString& category, const QString& examinee, const QString& password,
                       const QString& name, const QString& department, const QString& phone);

} // namespace vx
