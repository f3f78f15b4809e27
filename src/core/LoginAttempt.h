#pragma once
// The server checks a typed password in two calls. The first takes the password,
// compares it, records the attempt with its outcome and answers only the attempt's token;
// the second (the login, the password change) takes the token and alone tells the
// outcome. The server hands an outcome out only for an attempt an earlier transaction
// committed, so a client cannot learn it and undo the count: both calls run here outside
// any transaction, one after the other, each committed on its own.
#include "platform/db/DbConnection.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <optional>

namespace vx {

// Runs the first call, attemptStatement (a server function answering 尝试) with the
// typed values, then the second, releaseStatement, with the token inserted into
// releaseValues at tokenIndex, on one own connection. The second call's first row; none
// on a failure.
std::optional<QSqlRecord> checkPasswordOnServer(const QString& connectionString, const QString& attemptStatement,
                                                const QVariantList& typed, const QString& releaseStatement,
                                                QVariantList releaseValues, qsizetype tokenIndex);

// The wait a refused check names: the seconds before the next try from this PC (the
// server's 等待秒; 0 when none) and why (等待因).
struct LoginWait {
    enum class Cause {
        Failures, // failures at this PC (of the account or examinee, or its category)
        Busy,     // another try of the same account or examinee was being decided
        Address,  // failures of the whole address (every account tried from it)
    };
    int seconds = 0;
    Cause cause = Cause::Failures;
};
LoginWait loginWait(const QSqlRecord& row);

// A wait as users read it: whole minutes, rounded up ("15 分钟"), or hours and minutes
// from an hour on ("2 小时 5 分钟").
QString loginWaitText(int seconds);

} // namespace vx
