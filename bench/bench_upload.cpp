// The upload of one paper through the upload window's own click on loopback, against a
// raw COPY of the same rows in the same run: a paper of N questions (default 1,000), a
// tenth of them with a 100 KB picture, confirmations answered Yes by the recording
// notifier; each upload replaces the server's copy of the paper (the replaced rows are
// vacuumed before the next upload, untimed).
//
// The program's upload is timed with pooled connections (the strings' "Max Pool Size")
// and with a fresh connection per call ("Pooling=false"). The baseline is the same rows
// sent by COPY FROM STDIN (text form, pictures as bytea hex) into a temporary table, on
// a connection the program opens as it opens its own (zol with the client certificate,
// TLS), inside one transaction: what moving these rows to the server costs at the least.
// The first upload of the process (connections, TLS, the server's plan caches) is
// reported apart; then the three run in turn, round after round, so that each sees the
// same machine load, and the medians (min-max) and the ratio of each round's upload to
// its COPY are printed, with the load before and after.
//
// Works as the seeded test account "tester" (password VX_SEED_TEST_PW, default
// test12345) on its own paper "testerBENCHUP". Needs the private server
// (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for the tests).
// Usage: QT_QPA_PLATFORM=offscreen bench_upload [questions] [rounds]
#include "core/AppState.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/BinaryCall.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"
#include "remote/FrmShiJuanUp.h"

#include "../autotests/support/RecordingNotifier.h"
#include "support/BenchServer.h"
#include "support/ServerAdmin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kPaper = QStringLiteral("testerBENCHUP");

QString questionId(int i) { return kPaper + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }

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
                       QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 问TXT, 选A, 选B, 选C, 选D, 答案, 解答, "
                                      "图片, 位图, 发表日期, 修改日期, 答题秒数, 修改数, 得分数) "
                                      "Values (?, ?, 'tester', 1, '2', '{\\rtf1 题干}', '题干', '{\\rtf1 甲}', '{\\rtf1 乙}', "
                                      "'{\\rtf1 丙}', '{\\rtf1 丁}', 'A', '{\\rtf1 解答}', ?, ?, '2024-01-02 03:04:05', "
                                      "'2024-01-02 03:04:05', 60, 0, 2)"),
                       {questionId(i), kPaper, withPicture ? QVariant(QStringLiteral("jpg")) : QVariant(),
                        withPicture ? QVariant(picture) : QVariant(QMetaType::fromType<QByteArray>())}))
            return false;
    }
    return conn.exec(q, QStringLiteral("Commit"));
}

// Milliseconds of one click of the upload button; negative when the report does not end
// with every question handled.
double uploadOnce(const QString& cnn, int questions)
{
    // Untimed: the rows the last upload replaced are vacuumed, as the server's autovacuum
    // does between a user's uploads of one paper. Without it each round of this loop
    // (seconds apart) meets the dead rows of every round before it in the indexes.
    if (!vx::bench::adminRun(QStringLiteral("VACUUM 总题库")))
        std::fprintf(stderr, "bench_upload: the untimed VACUUM failed\n");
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

// ---------------------------------------------------------------- the COPY baseline

// A value in COPY's text form.
QByteArray copyText(const QVariant& v)
{
    if (v.isNull())
        return QByteArrayLiteral("\\N");
    if (v.metaType().id() == QMetaType::QByteArray)
        return QByteArrayLiteral("\\\\x") + v.toByteArray().toHex();
    QByteArray out;
    for (const char c : v.toString().toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

const char kCopiedColumns[] = "发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 问TXT, 选A, 选B, 选C, 选D, 答案, 解答, 图片, 位图, "
                              "发表日期, 修改日期, 答题秒数, 修改数, 得分数";

// The paper's questions as COPY's text rows, read from the local file before any timing.
QByteArray copyRows()
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    QByteArray rows;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("Select %1 From 总题库 Where 试卷号 = ?").arg(QString::fromUtf8(kCopiedColumns)), {kPaper}))
        return {};
    while (q.next()) {
        for (int c = 0; c < 20; ++c) {
            if (c > 0)
                rows += '\t';
            rows += copyText(q.value(c));
        }
        rows += '\n';
    }
    return rows;
}

class CopyBaseline {
public:
    explicit CopyBaseline(const QString& cnn) : m_conn(cnn, 60) {}

    ~CopyBaseline() { vx::bench::adminRun(QStringLiteral("DROP TABLE IF EXISTS vx_bench_copy")); }

    // Makes the table and opens the program's kind of connection.
    bool open()
    {
        return vx::bench::adminRun(QStringLiteral("DROP TABLE IF EXISTS vx_bench_copy"))
            && vx::bench::adminRun(QStringLiteral(
                "CREATE TABLE vx_bench_copy (发表号 TEXT PRIMARY KEY, 试卷号 TEXT, 用户号 TEXT, 信誉度 INTEGER, 性质 TEXT, "
                "问题 TEXT, 问TXT TEXT, 选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 答案 TEXT, 解答 TEXT, 图片 TEXT, 位图 BYTEA, "
                "发表日期 TIMESTAMP(0), 修改日期 TIMESTAMP(0), 答题秒数 INTEGER, 修改数 INTEGER, 得分数 DOUBLE PRECISION)"))
            && vx::bench::adminRun(QStringLiteral("GRANT INSERT ON vx_bench_copy TO zol")) && m_conn.open()
            && (m_pg = vx::db::pgConnection(m_conn)) != nullptr;
    }

    // Milliseconds of BEGIN, COPY of rows, COMMIT; negative on a failure. The table is
    // emptied before, untimed.
    double copy(const QByteArray& rows)
    {
        if (!vx::bench::adminRun(QStringLiteral("TRUNCATE vx_bench_copy")))
            return -1;
        QElapsedTimer t;
        t.start();
        if (!run("BEGIN"))
            return -1;
        PGresult* start = PQexec(m_pg, (QByteArrayLiteral("COPY vx_bench_copy (") + kCopiedColumns + ") FROM STDIN").constData());
        const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
        PQclear(start);
        if (!copying)
            return -1;
        constexpr qsizetype kChunk = 256 * 1024;
        for (qsizetype at = 0; at < rows.size(); at += kChunk)
            if (PQputCopyData(m_pg, rows.constData() + at, static_cast<int>(std::min(kChunk, rows.size() - at))) != 1)
                return -1;
        if (PQputCopyEnd(m_pg, nullptr) != 1)
            return -1;
        bool ok = true;
        while (PGresult* r = PQgetResult(m_pg)) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok || !run("COMMIT"))
            return -1;
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    }

private:
    bool run(const char* sql)
    {
        PGresult* r = PQexec(m_pg, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "bench_upload: %s: %s", sql, PQerrorMessage(m_pg));
        PQclear(r);
        return ok;
    }

    vx::db::DbConnection m_conn;
    PGconn* m_pg = nullptr;
};

// ---------------------------------------------------------------- the report

struct Column {
    const char* name;
    std::vector<double> ms;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printColumn(const Column& c)
{
    const auto [low, high] = std::minmax_element(c.ms.begin(), c.ms.end());
    std::printf("%-48s %8.0f   (%.0f-%.0f)\n", c.name, median(c.ms), *low, *high);
}

void printRatio(const char* name, const Column& upload, const Column& copy)
{
    std::vector<double> ratios;
    for (size_t k = 0; k < upload.ms.size(); ++k)
        ratios.push_back(upload.ms[k] / copy.ms[k]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-48s %8.2f   (%.2f-%.2f per round)\n", name, median(ratios), *low, *high);
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int questions = argc > 1 ? std::clamp(atoi(argv[1]), 30, 9999) : 1000;
    const int rounds = argc > 2 ? std::clamp(atoi(argv[2]), 1, 99) : 7;
    QTemporaryDir dir;
    if (!dir.isValid() || !localData(dir.path() + QStringLiteral("/Vexa100.mdb"), questions)) {
        std::fprintf(stderr, "bench_upload: cannot make the local database\n");
        return 1;
    }
    // As the program does from its start: one idle connection keeps the local file open,
    // so that no operation's close checkpoints its WAL.
    vx::keepLocalFileOpen(vx::app().CnnLocal);
    const QString pooled = vx::bench::serverString();
    const QString unpooled = pooled + QStringLiteral(";Pooling=false");
    vx::app().CnnSql = pooled;
    if (!vx::bench::loginAsTester("bench_upload"))
        return 1;
    const QByteArray rows = copyRows();
    CopyBaseline baseline(unpooled);
    if (rows.isEmpty() || !baseline.open()) {
        std::fprintf(stderr, "bench_upload: cannot prepare the COPY baseline\n");
        return 1;
    }
    const QByteArray loadBefore = loadAverage();
    const double first = uploadOnce(pooled, questions);
    Column withPool{"the window's click, pooled connections", {}};
    Column without{"the window's click, one connection per call", {}};
    Column copy{"baseline: raw COPY of the same rows (zol, TLS)", {}};
    for (int k = 0; k < rounds; ++k) {
        withPool.ms.push_back(uploadOnce(pooled, questions));
        without.ms.push_back(uploadOnce(unpooled, questions));
        copy.ms.push_back(baseline.copy(rows));
    }
    vx::app().CnnSql = pooled;
    vx::releaseLocalFile();
    for (const Column* c : {&withPool, &without, &copy})
        if (first < 0 || std::any_of(c->ms.begin(), c->ms.end(), [](double ms) { return ms < 0; }))
            return 1;
    std::printf("upload of %d questions (%d with a 100 KB picture, %.1f MB as COPY text), %d rounds, ms: median (min-max)\n",
                questions, questions / 10, rows.size() / 1048576.0, rounds);
    std::printf("%-48s %8.0f\n", "the process's first upload (pooled, apart)", first);
    printColumn(withPool);
    printColumn(without);
    printColumn(copy);
    printRatio("ratio pooled upload / COPY", withPool, copy);
    printRatio("ratio one connection per call / COPY", without, copy);
    std::printf("load average before: %s; after: %s\n", loadBefore.constData(), loadAverage().constData());
    return 0;
}
