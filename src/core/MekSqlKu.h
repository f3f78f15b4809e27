#pragma once
// Remote connection state: resets, the link test with its fall-back, the version read.
#include <QString>
#include <QVariant>

#include <optional>

namespace vx {

void ResetYcSqlInfo();
void ResetYcUserInfo();
// Step 12 of the start-up: default strings and CnnSql1/CnnSql2/CnnSql from the settings row.
void deriveRemoteStrings();

// Reads the server's versions and time into YuanChengVerUx4, YuanChengVerSql and SqlNow
// (0, 0 and 2010-01-01 on failure). True when the server answered. Shows nothing.
bool ReadUx4SqlVersion(const QString& connectionString);
// The same test on a given string (the server window's and the developer tests).
bool CeShiYcSql(const QString& connectionString);
// The link test on CnnSql; on failure moves CnnSql to the backup CnnSql2 for the rest of
// the run and tries it. Shows one of its two messages when no string works.
bool LianJieYcSql();
// Writes the first (which != 2) or second picture of the server question into file; the
// server hands it out only for a question of the exam set of this run's examinee session.
bool DuChuYcTuPian(const QString& questionId, const QString& file, int which);

// The connection string of a private server at host (a typed address), with the server
// account's password. Empty when host is not a plain host name or address (letters,
// digits, '.', '-', ':'; at most 16 characters).
QString SiYouFuWuQiChuan(const QString& host, const QString& password);

// The outcome of a developer-console statement on the server.
struct RemoteStatementResult {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    int rows = 0;  // Done: the rows the statement processed
    QString error; // Failed: the server's (or the connection's) description
};
// Runs a statement typed in the developer console on CnnSql. The server runs it as the
// owner role only for the account of this run's session ("Mek", level 9 on its own
// server row); value, when given, is bound as $1.
// timeoutSeconds bounds the statement on the server.
RemoteStatementResult ZhiXingYcSql(const QString& statement, const std::optional<QString>& value = std::nullopt,
                                   int timeoutSeconds = 20);
// The console's read on CnnSql through the server's checked function (the same check):
// the first column of the first row of query, as text. Done with rows 1 and value (Null
// for a Null value) or rows 0 when no row; Refused; Failed with the description.
struct RemoteReadResult : RemoteStatementResult {
    QVariant value;
};
RemoteReadResult DuQuYcSql(const QString& query, int timeoutSeconds = 20);

} // namespace vx
