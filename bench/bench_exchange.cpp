// The paper exchange on loopback, connection included: one question copy
// (ShangChuan_ShiTi) of a question with two 100 KB pictures and one download call
// (XiaZai_ShiJuan), each with pooled connections (the strings' "Max Pool Size") and with
// a fresh connection per call ("Pooling=false"), with the version read as the baseline
// round trip. Works as the seeded test account "tester" (password VX_SEED_TEST_PW,
// default test12345) on its own paper "testerBENCH01", which it uploads first (a free
// paper: each timed download adds a row to the server's download record).
// Needs the private server (server/pgserver.sh start; VX_PG_PORT names another port).
// Usage: bench_exchange [rounds]
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"
#include "remote/MekMyShangXia.h"

#include "support/BenchServer.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kPaper = QStringLiteral("testerBENCH01");
const QString kQuestion = QStringLiteral("testerBENCH010001");

bool localData(const QString& path)
{
    if (!vx::createLocalDatabase(path))
        return false;
    vx::app().CnnLocal = vx::localConnectionString(path, {});
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    QByteArray picture(100 * 1024, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((i * 131) % 251);
    return conn.open()
        && conn.exec(q, QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 总题数) Values (?, '基准试卷', 'tester', 30)"),
                     {kPaper})
        && conn.exec(q,
                     QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 答案, 图片, 位图, 图片2, 位图2) "
                                    "Values (?, ?, 'tester', 5, '2', '题干', 'A', 'jpg', ?, 'png', ?)"),
                     {kQuestion, kPaper, picture, picture});
}

struct Times {
    double copy = -1, download = -1, version = -1;
};

Times measure(int rounds, const QString& cnn)
{
    vx::app().CnnSql = cnn;
    vx::db::ConnectionPool::clear();
    Times t;
    int pictures = 0;
    QSqlRecord row;
    t.copy = vx::bench::medianMs(rounds, [&] { return vx::ShangChuan_ShiTi(kQuestion, pictures) >= 0 && pictures == 2; });
    t.download = vx::bench::medianMs(rounds, [&] {
        return vx::XiaZai_ShiJuan(kPaper, 0, row) && row.value(0).toString() == kPaper;
    });
    t.version = vx::bench::medianMs(rounds, [&] { return vx::ReadUx4SqlVersion(cnn); });
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    if (!dir.isValid() || !localData(dir.path() + QStringLiteral("/Vexa100.mdb"))) {
        std::fprintf(stderr, "bench_exchange: cannot make the local database\n");
        return 1;
    }
    const QString pooled = vx::bench::benchServerString();
    vx::app().CnnSql = pooled;
    const QString envPw = qEnvironmentVariable("VX_SEED_TEST_PW");
    const QString pw = envPw.isEmpty() ? QStringLiteral("test12345") : envPw;
    if (vx::YcUserDengLu(QStringLiteral("tester"), pw) <= 0) {
        std::fprintf(stderr, "bench_exchange: no login as tester (start the server with server/pgserver.sh start)\n");
        return 1;
    }
    vx::app().MyUserInfo.用户号 = QStringLiteral("tester");
    vx::app().RemotePassword = pw;
    const int paper = vx::ShangChuan_ShiJuan(kPaper);
    if (paper != 2 && paper != 3) {
        std::fprintf(stderr, "bench_exchange: the paper row was not accepted (%d)\n", paper);
        return 1;
    }
    const Times withPool = measure(rounds, pooled);
    const Times without = measure(rounds, pooled + QStringLiteral(";Pooling=false"));
    std::printf("over %d rounds, medians in ms        pooled   one connection per call\n", rounds);
    std::printf("ShangChuan_ShiTi, 2 x 100 KB pictures %7.2f   %7.2f\n", withPool.copy, without.copy);
    std::printf("XiaZai_ShiJuan (free paper)           %7.2f   %7.2f\n", withPool.download, without.download);
    std::printf("ReadUx4SqlVersion (baseline)          %7.2f   %7.2f\n", withPool.version, without.version);
    const bool failed = withPool.copy < 0 || withPool.download < 0 || withPool.version < 0 || without.copy < 0
        || without.download < 0 || without.version < 0;
    return failed ? 1 : 0;
}
