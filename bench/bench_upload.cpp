// The upload of one paper through the upload window's own click on loopback: a paper of
// N questions (default 1,000), a tenth of them with a 100 KB picture, confirmations
// answered Yes by the recording notifier. Timed once with pooled connections (the
// strings' "Max Pool Size") and once with a fresh connection per call ("Pooling=false");
// each run replaces the server's copy of the paper. As the baseline of the same run, the
// questions copied one call each (a batch of one per question, as the window sent them
// before it batched them in one transaction). Works as the seeded test account "tester"
// (password VX_SEED_TEST_PW, default test12345) on its own paper "testerBENCHUP".
// Needs the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for
// the tests).
// Usage: QT_QPA_PLATFORM=offscreen bench_upload [questions]
#include "core/AppState.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"
#include "remote/FrmShiJuanUp.h"
#include "remote/MekMyShangXia.h"

#include "../autotests/support/RecordingNotifier.h"
#include "support/BenchServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kPaper = QStringLiteral("testerBENCHUP");

bool localData(const QString& path, int questions)
{
    if (!vx::bench::newLocalDatabase(path))
        return false;
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    const QByteArray picture = vx::bench::samplePicture(100 * 1024);
    if (!conn.open() || !conn.exec(q, QStringLiteral("Begin"))
        || !conn.exec(q, QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 总题数, 上传数) Values (?, '基准试卷', 'tester', ?, 0)"),
                      {kPaper, questions}))
        return false;
    for (int i = 1; i <= questions; ++i) {
        const bool withPicture = i % 10 == 0;
        if (!conn.exec(q,
                       QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 问TXT, 答案, 解答, 图片, 位图) "
                                      "Values (?, ?, 'tester', 1, '2', '{\\rtf1 题干}', '题干', 'A', '{\\rtf1 解答}', ?, ?)"),
                       {kPaper + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), kPaper,
                        withPicture ? QVariant(QStringLiteral("jpg")) : QVariant(),
                        withPicture ? QVariant(picture) : QVariant(QMetaType::fromType<QByteArray>())}))
            return false;
    }
    return conn.exec(q, QStringLiteral("Commit"));
}

// Milliseconds of one click of the upload button; negative when the report does not end
// with every question handled.
double uploadOnce(const QString& cnn, int questions)
{
    vx::app().CnnSql = vx::app().CnnSql1 = vx::app().CnnSql2 = cnn;
    vx::db::ConnectionPool::clear();
    vx::test::RecordingNotifier answers;
    vx::FrmShiJuanUp window;
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdDataGrid"));
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QElapsedTimer t;
    t.start();
    window.findChild<QPushButton*>(QStringLiteral("Com上传数据"))->click();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const QString last = window.findChild<QLabel*>(QStringLiteral("LabXinXi8"))->text();
    if (last != QStringLiteral("完成处理的总题数为：%1").arg(questions)) {
        std::fprintf(stderr, "bench_upload: the upload ended with \"%s\"\n", qPrintable(last));
        for (const auto& m : answers.messages)
            std::fprintf(stderr, "  message: %s\n", qPrintable(m.text));
        return -1;
    }
    return ms;
}

// Milliseconds of the paper row and then each question in a call of its own; negative
// on any failure.
double uploadOneCallEach(int questions)
{
    QElapsedTimer t;
    t.start();
    if (vx::ShangChuan_ShiJuan(kPaper) != 2)
        return -1;
    for (int i = 1; i <= questions; ++i) {
        int pictures = 0;
        if (vx::ShangChuan_ShiTi(kPaper + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), pictures) < 0)
            return -1;
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int questions = argc > 1 ? std::clamp(atoi(argv[1]), 30, 9999) : 1000;
    QTemporaryDir dir;
    if (!dir.isValid() || !localData(dir.path() + QStringLiteral("/Vexa100.mdb"), questions)) {
        std::fprintf(stderr, "bench_upload: cannot make the local database\n");
        return 1;
    }
    const QString pooled = vx::bench::serverString();
    vx::app().CnnSql = pooled;
    if (!vx::bench::loginAsTester("bench_upload"))
        return 1;
    const double withPool = uploadOnce(pooled, questions);
    const double without = uploadOnce(pooled + QStringLiteral(";Pooling=false"), questions);
    vx::app().CnnSql = pooled;
    const double oneCallEach = uploadOneCallEach(questions);
    std::printf("upload of %d questions (%d with a 100 KB picture), ms   pooled   one connection per call\n", questions,
                questions / 10);
    std::printf("the window's click (one transaction, batches)      %8.0f   %8.0f\n", withPool, without);
    std::printf("baseline: one call per question                    %8.0f\n", oneCallEach);
    return withPool < 0 || without < 0 || oneCallEach < 0 ? 1 : 0;
}
