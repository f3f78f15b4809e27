// The upload of one paper through the upload window's own click on loopback, against a
// raw COPY of the same rows in the same run: a paper of N questions (default 1,000), a
// tenth of them with a 100 KB picture, confirmations answered Yes by the recording
// notifier; each upload replaces the server's copy of the paper (the replaced rows are
// vacuumed before the next upload, untimed). Each timed operation starts after an
// untimed CHECKPOINT, so that none of them pays for the pages the one before it left or
// for new WAL files (whoever first writes past the last file makes and fills the next;
// after a checkpoint the old files are reused).
//
// The program's upload is timed with pooled connections (the strings' "Max Pool Size")
// and with a fresh connection per call ("Pooling=false"). The baseline is the same rows
// sent by COPY FROM STDIN in COPY's binary form (pictures as their bytes, as the upload
// sends them) into a table of the bench's own with a primary key alone, on a connection
// the program opens as it opens its own (zol with the client certificate, TLS), inside
// one transaction: what moving these rows to the server costs at the least (the goal:
// the upload at most 3x it). The second baseline is the same binary COPY into a table of
// 总题库's shape with its indexes (LIKE 总题库 INCLUDING ALL): the rows written where the
// upload writes them, so the upload's ratio to it is its cost beyond storing the rows.
// The text form (pictures as bytea hex, about twice the bytes) is timed beside them
// for reference; before any timing each is copied once and shown to carry the same rows.
// Each pooled click starts with the pool emptied, so that it opens its connection and
// meets a server process new to the upload (its functions not yet compiled, its memory
// not yet touched: the cold path of a first upload in a session, and the one the target
// is for); the click after it, at once, on the connection the pool kept, shows what of
// that is the cold start. The first upload of the process (the driver, TLS) is reported
// apart; then the six run in turn, round after round (the two binary COPYs taking
// turns at going first), so that each sees the same machine load, and the medians
// (min-max) and the ratio of each round's upload to its binary COPYs are printed, with
// the load before and after.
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

#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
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

// How the click finds the program's idle server connections.
enum class Pool {
    Cleared, // none: the click opens a connection, on a server process new to its work
    Kept,    // the one the click before left (the pool keeps it for a minute)
};

// Milliseconds of one click of the upload button; negative when the report does not end
// with every question handled.
double uploadOnce(const QString& cnn, int questions, Pool pool = Pool::Cleared)
{
    // Untimed: the rows the last upload replaced are vacuumed, as the server's autovacuum
    // does between a user's uploads of one paper. Without it each round of this loop
    // (seconds apart) meets the dead rows of every round before it in the indexes.
    if (!vx::bench::adminRun(QStringLiteral("VACUUM 总题库")) || !vx::bench::adminRun(QStringLiteral("CHECKPOINT")))
        std::fprintf(stderr, "bench_upload: the untimed VACUUM or CHECKPOINT failed\n");
    vx::app().CnnSql = vx::app().CnnSql1 = vx::app().CnnSql2 = cnn;
    if (pool == Pool::Cleared)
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

// How a copied column's value goes in COPY's binary form (the baseline table's types).
enum class Kind { Text, Int4, Float8, Timestamp, Bytea };

struct CopiedColumn {
    const char* name;
    Kind kind;
};

const CopiedColumn kCopied[] = {
    {"发表号", Kind::Text},      {"试卷号", Kind::Text},      {"用户号", Kind::Text}, {"信誉度", Kind::Int4},
    {"性质", Kind::Text},        {"问题", Kind::Text},        {"问TXT", Kind::Text},  {"选A", Kind::Text},
    {"选B", Kind::Text},         {"选C", Kind::Text},         {"选D", Kind::Text},    {"答案", Kind::Text},
    {"解答", Kind::Text},        {"图片", Kind::Text},        {"位图", Kind::Bytea},  {"发表日期", Kind::Timestamp},
    {"修改日期", Kind::Timestamp}, {"答题秒数", Kind::Int4}, {"修改数", Kind::Int4}, {"得分数", Kind::Float8},
};
constexpr int kCopiedCount = static_cast<int>(std::size(kCopied));

QByteArray copiedColumns()
{
    QByteArray names;
    for (const CopiedColumn& c : kCopied)
        names += (names.isEmpty() ? "" : ", ") + QByteArray(c.name);
    return names;
}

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

template <typename T>
void putBigEndian(QByteArray& out, T v)
{
    const T be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), sizeof be);
}

// A value in COPY's binary form: its length (-1 for Null) and its bytes as the server
// keeps the column's type. False for a value that does not read as its type.
bool putBinary(QByteArray& out, const QVariant& v, Kind kind)
{
    if (v.isNull()) {
        putBigEndian<qint32>(out, -1);
        return true;
    }
    bool ok = true;
    switch (kind) {
    case Kind::Text:
    case Kind::Bytea: {
        const QByteArray bytes = kind == Kind::Text ? v.toString().toUtf8() : v.toByteArray();
        putBigEndian<qint32>(out, static_cast<qint32>(bytes.size()));
        out += bytes;
        return true;
    }
    case Kind::Int4: {
        const int n = v.toInt(&ok);
        putBigEndian<qint32>(out, 4);
        putBigEndian<qint32>(out, n);
        return ok;
    }
    case Kind::Float8: {
        const double d = v.toDouble(&ok);
        putBigEndian<qint32>(out, 8);
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        putBigEndian<quint64>(out, bits);
        return ok;
    }
    case Kind::Timestamp: {
        // Microseconds since 2000-01-01 00:00:00, the zone-less timestamp's own clock.
        const QDateTime t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid())
            return false;
        const qint64 micros = (QDate(2000, 1, 1).daysTo(t.date()) * 86400 + t.time().msecsSinceStartOfDay() / 1000) * 1000000;
        putBigEndian<qint32>(out, 8);
        putBigEndian<qint64>(out, micros);
        return true;
    }
    }
    return false;
}

// The paper's questions, read from the local file before any timing, as COPY's text rows
// (pictures as bytea hex) and as COPY's binary form (pictures as their bytes).
struct CopyData {
    QByteArray text;
    QByteArray binary;
};

std::optional<CopyData> copyData()
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    if (!conn.open()
        || !conn.exec(q, QStringLiteral("Select %1 From 总题库 Where 试卷号 = ?").arg(QString::fromUtf8(copiedColumns())), {kPaper}))
        return std::nullopt;
    CopyData d;
    d.binary = QByteArray("PGCOPY\n\xff\r\n\0", 11);
    putBigEndian<qint32>(d.binary, 0); // flags
    putBigEndian<qint32>(d.binary, 0); // no header extension
    while (q.next()) {
        putBigEndian<qint16>(d.binary, static_cast<qint16>(kCopiedCount));
        for (int c = 0; c < kCopiedCount; ++c) {
            if (c > 0)
                d.text += '\t';
            d.text += copyText(q.value(c));
            if (!putBinary(d.binary, q.value(c), kCopied[c].kind)) {
                std::fprintf(stderr, "bench_upload: the local value of %s does not read as its type\n", kCopied[c].name);
                return std::nullopt;
            }
        }
        d.text += '\n';
    }
    putBigEndian<qint16>(d.binary, -1); // the trailer
    if (d.text.isEmpty())
        return std::nullopt;
    return d;
}

// The table a baseline copies into: the copied columns with a primary key alone, or
// 总题库's own shape with its indexes and defaults.
enum class Target { KeyOnly, QuestionTable };

class CopyBaseline {
public:
    CopyBaseline(const QString& cnn, Target target)
        : m_conn(cnn, 60), m_table(target == Target::KeyOnly ? "vx_bench_copy" : "vx_bench_copy_indexed"), m_target(target)
    {
    }

    ~CopyBaseline() { vx::bench::adminRun(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table())); }
    CopyBaseline(const CopyBaseline&) = delete;
    CopyBaseline& operator=(const CopyBaseline&) = delete;

    // Makes the table and opens the program's kind of connection.
    bool open()
    {
        const QString create =
            m_target == Target::KeyOnly
                ? QStringLiteral("CREATE TABLE %1 (发表号 TEXT PRIMARY KEY, 试卷号 TEXT, 用户号 TEXT, 信誉度 INTEGER, 性质 TEXT, "
                                 "问题 TEXT, 问TXT TEXT, 选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 答案 TEXT, 解答 TEXT, 图片 TEXT, "
                                 "位图 BYTEA, 发表日期 TIMESTAMP(0), 修改日期 TIMESTAMP(0), 答题秒数 INTEGER, 修改数 INTEGER, "
                                 "得分数 DOUBLE PRECISION)")
                : QStringLiteral("CREATE TABLE %1 (LIKE 总题库 INCLUDING ALL)");
        return vx::bench::adminRun(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table()))
            && vx::bench::adminRun(create.arg(table()))
            && vx::bench::adminRun(QStringLiteral("GRANT INSERT ON %1 TO zol").arg(table())) && m_conn.open()
            && (m_pg = vx::db::pgConnection(m_conn)) != nullptr;
    }

    // Milliseconds of BEGIN, COPY of data (binary: COPY's binary form), COMMIT; negative
    // on a failure, with a line on stderr. The table is emptied before, untimed.
    double copy(const QByteArray& data, bool binary)
    {
        if (!vx::bench::adminRun(QStringLiteral("TRUNCATE %1").arg(table())) || !vx::bench::adminRun(QStringLiteral("CHECKPOINT")))
            return failed("the untimed TRUNCATE or CHECKPOINT failed");
        QElapsedTimer t;
        t.start();
        if (!run("BEGIN"))
            return -1;
        const QByteArray sql = QByteArrayLiteral("COPY ") + m_table + " (" + copiedColumns() + ") FROM STDIN"
            + (binary ? QByteArrayLiteral(" (FORMAT binary)") : QByteArray());
        PGresult* start = PQexec(m_pg, sql.constData());
        const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
        PQclear(start);
        if (!copying)
            return failed(PQerrorMessage(m_pg));
        constexpr qsizetype kChunk = 256 * 1024;
        for (qsizetype at = 0; at < data.size(); at += kChunk)
            if (PQputCopyData(m_pg, data.constData() + at, static_cast<int>(std::min(kChunk, data.size() - at))) != 1)
                return failed(PQerrorMessage(m_pg));
        if (PQputCopyEnd(m_pg, nullptr) != 1)
            return failed(PQerrorMessage(m_pg));
        bool ok = true;
        while (PGresult* r = PQgetResult(m_pg)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                ok = false;
                std::fprintf(stderr, "bench_upload: COPY: %s", PQresultErrorMessage(r));
            }
            PQclear(r);
        }
        if (!ok) {
            run("ROLLBACK");
            return -1;
        }
        if (!run("COMMIT"))
            return -1;
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    }

    // A digest of the copied columns as the server holds them (their text form), so that
    // the forms and the tables can be shown to carry the same rows.
    QVariant digest() const
    {
        QVariant d;
        vx::bench::admin(QStringLiteral("SELECT md5(string_agg(row(%1)::text, E'\\n' ORDER BY 发表号)) FROM %2")
                             .arg(QString::fromUtf8(copiedColumns()), table()),
                         {}, &d);
        return d;
    }

private:
    static double failed(const char* why)
    {
        std::fprintf(stderr, "bench_upload: the COPY baseline: %s\n", why);
        return -1;
    }

    bool run(const char* sql)
    {
        PGresult* r = PQexec(m_pg, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "bench_upload: %s: %s", sql, PQerrorMessage(m_pg));
        PQclear(r);
        return ok;
    }

    QString table() const { return QString::fromLatin1(m_table); }

    vx::db::DbConnection m_conn;
    QByteArray m_table;
    Target m_target;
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
    std::printf("%-54s %8.0f   (%.0f-%.0f)\n", c.name, median(c.ms), *low, *high);
}

void printRatio(const char* name, const Column& upload, const Column& copy)
{
    std::vector<double> ratios;
    for (size_t k = 0; k < upload.ms.size(); ++k)
        ratios.push_back(upload.ms[k] / copy.ms[k]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-54s %8.2f   (%.2f-%.2f per round)\n", name, median(ratios), *low, *high);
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
    const std::optional<CopyData> rows = copyData();
    CopyBaseline baseline(unpooled, Target::KeyOnly);
    CopyBaseline indexed(unpooled, Target::QuestionTable);
    if (!rows || !baseline.open() || !indexed.open()) {
        std::fprintf(stderr, "bench_upload: cannot prepare the COPY baselines\n");
        return 1;
    }
    // Untimed: the two forms and the two tables carry the same rows, as the server reads
    // them back.
    QVariant binaryDigest;
    QVariant textDigest;
    QVariant indexedDigest;
    if (baseline.copy(rows->binary, true) < 0 || (binaryDigest = baseline.digest()).isNull()
        || baseline.copy(rows->text, false) < 0 || (textDigest = baseline.digest()).isNull()
        || indexed.copy(rows->binary, true) < 0 || (indexedDigest = indexed.digest()).isNull()) {
        std::fprintf(stderr, "bench_upload: the COPY baselines' trial copy failed\n");
        return 1;
    }
    if (binaryDigest != textDigest || binaryDigest != indexedDigest) {
        std::fprintf(stderr, "bench_upload: the COPYs do not carry the same rows\n");
        return 1;
    }
    const QByteArray loadBefore = loadAverage();
    const double first = uploadOnce(pooled, questions);
    Column withPool{"the window's click, pooled connections", {}};
    Column warm{"the same, again at once (the pool's connection)", {}};
    Column without{"the window's click, one connection per call", {}};
    Column binaryCopy{"baseline: binary COPY of the same rows (zol, TLS)", {}};
    Column indexedCopy{"baseline 2: the same into the question table's shape", {}};
    Column textCopy{"for reference: text COPY, pictures as hex", {}};
    for (int k = 0; k < rounds; ++k) {
        withPool.ms.push_back(uploadOnce(pooled, questions));
        warm.ms.push_back(uploadOnce(pooled, questions, Pool::Kept));
        without.ms.push_back(uploadOnce(unpooled, questions));
        // The two baselines take turns at going first, so that neither always pays for
        // following the uploads.
        if (k % 2 == 0)
            binaryCopy.ms.push_back(baseline.copy(rows->binary, true));
        indexedCopy.ms.push_back(indexed.copy(rows->binary, true));
        if (k % 2 != 0)
            binaryCopy.ms.push_back(baseline.copy(rows->binary, true));
        textCopy.ms.push_back(baseline.copy(rows->text, false));
    }
    vx::app().CnnSql = pooled;
    vx::releaseLocalFile();
    if (first < 0)
        return 1;
    for (const Column* c : {&withPool, &warm, &without, &binaryCopy, &indexedCopy, &textCopy})
        if (std::any_of(c->ms.begin(), c->ms.end(), [](double ms) { return ms < 0; })) {
            std::fprintf(stderr, "bench_upload: a round of \"%s\" failed\n", c->name);
            return 1;
        }
    std::printf("upload of %d questions (%d with a 100 KB picture; %.1f MB as binary COPY, %.1f MB as text COPY), %d rounds, "
                "ms: median (min-max)\n",
                questions, questions / 10, rows->binary.size() / 1048576.0, rows->text.size() / 1048576.0, rounds);
    std::printf("%-54s %8.0f\n", "the process's first upload (pooled, apart)", first);
    printColumn(withPool);
    printColumn(warm);
    printColumn(without);
    printColumn(binaryCopy);
    printColumn(indexedCopy);
    printColumn(textCopy);
    printRatio("ratio pooled upload / binary COPY", withPool, binaryCopy);
    printRatio("ratio pooled upload / baseline 2", withPool, indexedCopy);
    printRatio("(ratio again at once / binary COPY)", warm, binaryCopy);
    printRatio("(ratio again at once / baseline 2)", warm, indexedCopy);
    printRatio("ratio one connection per call / binary COPY", without, binaryCopy);
    printRatio("ratio one connection per call / baseline 2", without, indexedCopy);
    printRatio("(ratio pooled upload / text COPY)", withPool, textCopy);
    std::printf("load average before: %s; after: %s\n", loadBefore.constData(), loadAverage().constData());
    return 0;
}
