#include "core/RemoteSession.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"

namespace vx {
namespace {

// Ends the server session held in token and forgets it. A server that cannot be reached
// or refuses only means the session expires there on its own.
void endSession(QString& token)
{
    const QString ending = token;
    token.clear();
    if (ending.isEmpty() || app().CnnSql.isEmpty())
        return;
    db::withConnection(
        app().CnnSql, false,
        [&](db::DbConnection& conn) {
            return db::firstRow(conn, QStringLiteral("SELECT * FROM JieShu_HuiHua(?)"), {ending}).has_value();
        },
        5);
}

} // namespace

QString remoteSession() { return app().RemoteSessionToken; }
void setRemoteSession(const QString& token) { app().RemoteSessionToken = token; }
void endRemoteSession() { endSession(app().RemoteSessionToken); }

QString examSession() { return app().ExamSessionToken; }
void setExamSession(const QString& token) { app().ExamSessionToken = token; }
void endExamSession() { endSession(app().ExamSessionToken); }

} // namespace vx
