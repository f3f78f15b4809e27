#pragma once
// The server sessions of this run. The remote login (YcUserDengLu) and the exam login
// each get a token from the server; every later server call passes it in place of an
// account and password. A token lives in memory only (AppState): never in a file, a
// log, a message or a settings row. Ending one tells the server (JieShu_HuiHua on
// CnnSql), then forgets it whatever the server answered.
#include <QString>

namespace vx {

// The account session of the remote login; empty when there is none.
QString remoteSession();
void setRemoteSession(const QString& token);
// At logout and at program exit.
void endRemoteSession();

// The examinee session of the exam login; empty when there is none.
QString examSession();
void setExamSession(const QString& token);
// At the end of the exam, at logout and at program exit.
void endExamSession();

} // namespace vx
