// One version read (the link test's round trip) and one remote login on loopback, each
// with its own connection opened and closed, as every remote operation does.
// Needs the private server (server/pgserver.sh start). Usage: bench_remote [rounds]
#include "AppSettings.h"
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "platform/db/DbConnection.h"

#include "support/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

bool serverExec(const QString& sql, const QVariantList& values)
{
    vx::db::DbConnection conn(vx::app().CnnSql);
    QSqlQuery q;
    return conn.open() && conn.exec(q, sql, values);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    vx::app().CnnSql = QString::fromUtf8(vx::settings::kRemoteDefault2);
    const QString id = QStringLiteral("benchusr");
    const QString pw = QStringLiteral("Bench-pw-1");
    serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id});
    if (!serverExec(QStringLiteral("INSERT INTO 用户表 (用户号, 密码) VALUES (?, crypt(?, gen_salt('bf')))"), {id, pw})) {
        std::fprintf(stderr, "the server is not reachable (start it with server/pgserver.sh start)\n");
        return 1;
    }
    const double version = vx::bench::medianMs(rounds, [] { return vx::ReadUx4SqlVersion(vx::app().CnnSql); });
    const double login = vx::bench::medianMs(rounds, [&] { return vx::YcUserDengLu(id, pw) > 0; });
    const double openOnly = vx::bench::medianMs(rounds, [] { return vx::db::DbConnection(vx::app().CnnSql).open(); });
    serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id});
    std::printf("ReadUx4SqlVersion round trip: median %.2f ms over %d rounds\n", version, rounds);
    std::printf("YcUserDengLu login:           median %.2f ms over %d rounds\n", login, rounds);
    std::printf("of which opening and closing the connection: median %.2f ms\n", openOnly);
    return version < 0 || login < 0 ? 1 : 0;
}
