// The paper download on loopback through the browser's download button: a paper of
// 1,000 questions, a tenth of them with a 100 KB picture, copied into a fresh local
// database (the whole handler: link test, the charged download call, the question set
// read and the local writes), with every question answered Yes. Also the browser's query
// at level 9 (at most 900 rows; the server holds what it holds, so the row count is
// printed). Works as the seeded test account "tester" (password VX_SEED_TEST_PW, default
// test12345), which uploads the paper first ("testerBENCHDL", its own and no other
// bench's: no place of the quota, no coins) and selects its row in the browser. Needs
// the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for the
// tests).
// Usage: bench_download [rounds]
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekYcUser.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"
#include "platform/notify/Notifier.h"
#include "remote/FrmXiaZaiSJ.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperBrowserQuery.h"
#include "remote/PaperGridModel.h"
#include "remote/PaperUploadCalls.h"
#include "remote/PaperUploadRun.h"
#include "remote/ServerTransaction.h"

#include "support/BenchServer.h"
#include "support/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kPaper = QStringLiteral("testerBENCHDL");
const QString kCategory = QStringLiteral("BENCHDL");
constexpr int kQuestions = 1000;

struct YesNotifier : vx::Notifier {
    void inform(const QString& text, const QString&) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool askYesNo(const QString&, const QString&) override { return true; }
};

bool makeLocal(const QString& path)
{
    if (!vx::createLocalDatabase(path))
        return false;
    vx::app().CnnLocal = vx::localConnectionString(path, {});
    return true;
}

// The paper and its questions in the local file, then uploaded as tester.
bool uploadPaper()
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    QByteArray picture(100 * 1024, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((i * 131) % 251);
    if (!conn.open())
        return false;
    {
        vx::db::Transaction tx(conn);
        if (!conn.exec(q, QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 类别, 信誉度, 总题数) Values (?, '下载基准', 'tester', ?, 6, ?)"),
                       {kPaper, kCategory, kQuestions}))
            return false;
        for (int i = 1; i <= kQuestions; ++i) {
            const bool pic = i % 10 == 0;
            if (!conn.exec(q,
                           QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 答案, 图片, 位图) "
                                          "Values (?, ?, 'tester', 5, '2', ?, 'A', ?, ?)"),
                           {kPaper + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), kPaper,
                            QStringLiteral("{\\rtf1 题干 %1}").arg(i), pic ? QVariant(QStringLiteral("jpg")) : QVariant(),
                            pic ? QVariant(picture) : QVariant()}))
                return false;
        }
        if (!tx.commit())
            return false;
    }
    vx::ServerTransaction upload;
    const int paper = upload.active() ? vx::ShangChuan_ShiJuan(upload.connection(), kPaper) : -2;
    if (paper != 2 && paper != 3)
        return false;
    if (paper == 2 && !vx::DeleteRemoteShiTi(upload.connection(), kPaper))
        return false;
    const auto run = vx::ShangChuan_ShiTiQuanBu(upload.connection(), kPaper, paper == 2, [](const vx::UploadCounters&, int, int) {});
    return run.end == vx::QuestionsUpload::End::Done && upload.commit();
}

// Selects the bench's own paper in the browser; false when it is not listed.
bool selectOwnPaper(QTableView* grid)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, vx::PaperGridModel::kIdColumn).data().toString() == kPaper) {
            grid->selectRow(r);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    YesNotifier yes;
    vx::setNotifier(&yes);
    QTemporaryDir dir;
    if (!dir.isValid() || !makeLocal(dir.path() + QStringLiteral("/up.mdb"))) {
        std::fprintf(stderr, "bench_download: cannot make the local database\n");
        return 1;
    }
    vx::AppState& s = vx::app();
    s.CnnSql = s.CnnSql1 = s.CnnSql2 = vx::bench::serverString();
    const QString envPw = qEnvironmentVariable("VX_SEED_TEST_PW");
    const QString pw = envPw.isEmpty() ? QStringLiteral("test12345") : envPw;
    if (vx::YcUserDengLu(QStringLiteral("tester"), pw) <= 0) {
        std::fprintf(stderr, "bench_download: no login as tester (start the server with server/pgserver.sh start)\n");
        return 1;
    }
    vx::QieHuanYcUser();
    if (!uploadPaper()) {
        std::fprintf(stderr, "bench_download: the upload failed\n");
        return 1;
    }
    s.LieLeiBie.codes = {kCategory};
    s.LieLeiBie.names = {QStringLiteral("基准")};

    // The download alone is timed: a fresh local file each round, so every question is new.
    QList<double> times;
    for (int round = 1; round <= rounds; ++round) {
        if (!makeLocal(dir.path() + QStringLiteral("/down%1.mdb").arg(round)))
            return 1;
        vx::QieHuanYcUser();
        vx::FrmXiaZaiSJ w;
        if (!selectOwnPaper(w.findChild<QTableView*>(QStringLiteral("grdDataGrid")))) {
            std::fprintf(stderr, "bench_download: the browser does not list %s\n", qPrintable(kPaper));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        w.findChild<QPushButton*>(QStringLiteral("Com下载数据"))->click();
        times << t.nsecsElapsed() / 1e6;
        vx::db::DbConnection check(s.CnnLocal);
        QSqlQuery q;
        if (!check.open() || !check.exec(q, QStringLiteral("Select Count(*) From 总题库")) || !q.next()
            || q.value(0).toInt() != kQuestions) {
            std::fprintf(stderr, "bench_download: the download did not copy every question\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    const double download = times.at(times.size() / 2);
    vx::PaperGridModel model;
    int rows = 0;
    const double browse = vx::bench::medianMs(rounds * 4, [&] {
        const bool ok = model.load(s.CnnSql, vx::categoryQuery(9, QString()), nullptr);
        rows = model.rowCount();
        return ok;
    });
    std::printf("over %d rounds, medians in ms\n", rounds);
    std::printf("download of %d questions (100 with a 100 KB picture)  %8.1f\n", kQuestions, download);
    std::printf("browser query at level 9 (%d rows)                   %8.1f\n", rows, browse);
    vx::setNotifier(nullptr);
    return browse < 0 ? 1 : 0;
}
