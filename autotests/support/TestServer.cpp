#include "support/TestServer.h"

#include "AppSettings.h"
#include "platform/db/DbConnection.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>

namespace vx::test {

int serverPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    return ok && port > 0 && port < 65536 ? port : kProgramServerPort;
}

QString serverString()
{
    QString s = QString::fromUtf8(settings::kRemoteDefault2);
    static const QRegularExpression portOfServer(QStringLiteral("Server=[^;]*,(\\d+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = portOfServer.match(s);
    if (m.hasMatch())
        s.replace(m.capturedStart(1), m.capturedLength(1), QString::number(serverPort()));
    return s;
}

QString clusterDir()
{
    const QString dir = qEnvironmentVariable("VX_PG_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/vx-pg") : dir;
}

QString adminString()
{
    return QStringLiteral("Server=%1/sock,%2;database=ZolVexa100;Uid=postgres").arg(clusterDir()).arg(serverPort());
}

QString unreachableString()
{
    return QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\VOZER2008,1;database=ZolVexa100;Uid=zol;Pwd=x;"
                          "Connect Timeout=2");
}

bool serverExec(const QString& sql, const QVariantList& values)
{
    db::DbConnection conn(adminString());
    QSqlQuery q;
    return conn.open() && conn.exec(q, sql, values);
}

QVariant serverScalar(const QString& sql, const QVariantList& values)
{
    db::DbConnection conn(adminString());
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, sql, values) || !q.next())
        return {};
    return q.value(0);
}

QString userSession(const QString& id)
{
    return serverScalar(QStringLiteral("SELECT vx_session_new_user(?)"), {id}).toString();
}

QString sessionAccount(const QString& token)
{
    return serverScalar(QStringLiteral("SELECT vx_session_user(?)"), {token}).toString();
}

QString unknownSession() { return QString(64, QLatin1Char('0')); }

QString endedSession(const QString& id)
{
    const QString token = userSession(id);
    serverExec(QStringLiteral("SELECT JieShu_HuiHua(?)"), {token});
    return token;
}

QString expiredSession(const QString& id)
{
    const QString token = userSession(id);
    serverExec(QStringLiteral("UPDATE vx_sessions SET last_used = now() - vx_session_idle() - INTERVAL '1 second' "
                              "WHERE token_hash = sha256(decode(?, 'hex'))"),
               {token});
    return token;
}

TempAccounts::~TempAccounts()
{
    for (const QString& id : m_ids) {
        serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id});
        serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE 用户号 = ?"), {id});
        serverExec(QStringLiteral("DELETE FROM vx_login_failures WHERE 用户号 = ?"), {id});
    }
}

QString TempAccounts::add(const QString& password, int level)
{
    const QString id = QStringLiteral("t%1").arg(QRandomGenerator::global()->bounded(1u << 28), 7, 16, QLatin1Char('0'));
    if (!serverExec(QStringLiteral("INSERT INTO 用户表 (用户号, 密码, 信誉度) VALUES (?, vx_hash_password(?), ?)"),
                    {id, password, level}))
        return {};
    m_ids << id;
    return id;
}

MakerAccounts::MakerAccounts(const QString& password)
{
    for (const QString& maker : {QStringLiteral("Zol"), QStringLiteral("Mek")}) {
        const QVariant hash = serverScalar(QStringLiteral("SELECT 密码 FROM 用户表 WHERE 用户号 = ?"), {maker});
        const QVariant level = serverScalar(QStringLiteral("SELECT 信誉度 FROM 用户表 WHERE 用户号 = ?"), {maker});
        if (hash.isNull() || level.isNull()
            || !serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = vx_hash_password(?) WHERE 用户号 = ?"), {password, maker}))
            return;
        m_saved << hash << level;
    }
}

MakerAccounts::~MakerAccounts()
{
    const QStringList makers{QStringLiteral("Zol"), QStringLiteral("Mek")};
    for (qsizetype i = 0; i + 1 < m_saved.size(); i += 2)
        serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = ?, 信誉度 = ? WHERE 用户号 = ?"),
                   {m_saved[i], m_saved[i + 1], makers[i / 2]});
    // The sessions and failed logins the test made for the makers go with it.
    for (const QString& maker : makers) {
        serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE 用户号 = ?"), {maker});
        serverExec(QStringLiteral("DELETE FROM vx_login_failures WHERE 用户号 = ?"), {maker});
    }
}

bool MakerAccounts::setLevel(const QString& maker, int level)
{
    return serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {level, maker});
}

} // namespace vx::test
