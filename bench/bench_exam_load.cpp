// Load test of remote exams on loopback: 25, 100 and 180 examinees answering at once,
// each on a connection of its own (as zol over TLS, as the program connects) with an
// examinee session, 50 answers each at random moments (0-200 ms apart), through the exam
// screen's answer call (HuiDa_KaoTi: the server counts the exam clock, checks the row
// and scores the answer).
//
// Every connection is opened before any answer is timed: the opening (the connection
// storm, all at once) is reported apart. Before each answer the same connection makes a
// trivial call (SELECT 1): the baseline, measured under the same load in the same run.
// Each size runs several times; reported are the median and p99 of the answer calls (also
// without each connection's first answer, which loads the functions into its backend,
// and that first answer's median) and of the baseline per run, their median over the runs with the spread (min-max), the
// ratio answer/baseline, and the machine's load (/proc/loadavg) before each size.
// Bounded: 180 x 50 answers, about 5 s of answering per run; the connections go to the
// private server only. Needs the private server (server/pgserver.sh start; VX_PG_DIR and
// VX_PG_PORT as for the tests).
// Usage: bench_exam_load [runs per size, default 3]
#include "support/BenchServer.h"
#include "support/ServerAdmin.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using vx::bench::admin;

namespace {

const QString kPaper = QStringLiteral("BENCHLOAD");
const QString kCategory = QStringLiteral("负载考类");
constexpr int kAnswers = 50;
constexpr int kMaxPauseMs = 200;
const int kSizes[] = {25, 100, 180};

QString examinee(int i) { return QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')); }

void cleanUp() { vx::bench::removeExamData(kCategory, kPaper); }

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QStringLiteral("?");
}

// 50 multiple-choice questions, a category, n examinees with open exams and a set of the
// 50 each.
bool setUp(int n)
{
    cleanUp();
    return admin(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 答题秒数) SELECT 'BL' || lpad(g::text, 3, '0'), ?,"
                                " '8', 'ABC', 30 FROM generate_series(1, ?) g"),
                 {kPaper, kAnswers})
        && admin(QStringLiteral("INSERT INTO 考类表 (考类, 多选半分, 总分钟数) VALUES (?, 0.5, 90)"), {kCategory})
        && admin(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 密码, 有效日, 考试分钟, 登录次数) SELECT ?, 'L' || lpad(g::text, 3, '0'),"
                                " (100000 + g)::text, localtimestamp + interval '1 day', 90, 1 FROM generate_series(1, ?) g"),
                 {kCategory, n})
        && admin(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 正确答案, 得分数, 考试得分, 考试时间, 顺序号)"
                                " SELECT k.考类, k.考试人, q.发表号, q.性质, q.答案, 2, 0, '2010-01-01',"
                                " row_number() OVER (PARTITION BY k.考试人 ORDER BY q.发表号)"
                                " FROM 考生表 k CROSS JOIN 总题库 q WHERE k.考类 = ? AND q.试卷号 = ?"),
                 {kCategory, kPaper});
}

struct Examinee {
    QString session;
    std::vector<qint64> keys;
};

// The examinee's session and row keys, made and read as the superuser.
bool prepare(int i, Examinee& e)
{
    e.session = vx::bench::newSession(QStringLiteral("SELECT vx_session_new_examinee(?, ?)"), {kCategory, examinee(i)});
    QVariant keys;
    if (e.session.isEmpty()
        || !admin(QStringLiteral("SELECT string_agg(主键::text, ',' ORDER BY 顺序号) FROM 考题库 WHERE 考类 = ? AND 考试人 = ?"),
                  {kCategory, examinee(i)}, &keys))
        return false;
    for (const QString& k : keys.toString().split(QLatin1Char(',')))
        e.keys.push_back(k.toLongLong());
    return int(e.keys.size()) == kAnswers;
}

// A count the main thread waits on and a start signal the threads wait on.
class Gate {
public:
    explicit Gate(int count)
        : m_left(count)
    {
    }
    void arrive()
    {
        const std::lock_guard<std::mutex> g(m_lock);
        if (--m_left == 0)
            m_changed.notify_all();
    }
    void waitAll()
    {
        std::unique_lock<std::mutex> g(m_lock);
        m_changed.wait(g, [this] { return m_left <= 0; });
    }
    void open()
    {
        const std::lock_guard<std::mutex> g(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void waitOpen()
    {
        std::unique_lock<std::mutex> g(m_lock);
        m_changed.wait(g, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_left;
    bool m_open = false;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size())))];
}

struct RunFigures {
    double connectMedian = 0, connectMax = 0, stormMs = 0;
    double answerMedian = 0, answerP99 = 0, warmP99 = 0, firstMedian = 0, baseMedian = 0, baseP99 = 0;
    bool ok = false;
};

// One run with n examinees: every connection opened at once (timed apart), then, once
// all are open, every examinee answers its rows, each answer preceded by the baseline
// call on the same connection.
RunFigures run(int n, quint32 seed)
{
    RunFigures f;
    std::vector<Examinee> examinees(static_cast<size_t>(n));
    if (!setUp(n))
        return f;
    for (int i = 0; i < n; ++i)
        if (!prepare(i + 1, examinees[size_t(i)]))
            return f;

    std::vector<double> connects(static_cast<size_t>(n));
    std::vector<double> answers, warm, firsts, baseline;
    std::mutex lock;
    std::atomic<int> failed{0};
    Gate gate(n);
    std::vector<std::thread> threads;
    QElapsedTimer storm;
    storm.start();
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            QElapsedTimer t;
            t.start();
            vx::db::DbConnection conn(vx::bench::serverString());
            const bool open = conn.open();
            connects[size_t(i)] = double(t.nsecsElapsed()) / 1e6;
            gate.arrive();
            gate.waitOpen();
            if (!open) {
                ++failed;
                return;
            }
            QRandomGenerator random(seed + quint32(i));
            const QString letters[] = {QStringLiteral("ABC"), QStringLiteral("AB"), QStringLiteral("D")};
            std::vector<double> mine, base;
            for (const qint64 key : examinees[size_t(i)].keys) {
                QThread::msleep(random.bounded(kMaxPauseMs + 1));
                t.start();
                const auto one = vx::db::scalar(conn, QStringLiteral("SELECT 1"));
                base.push_back(double(t.nsecsElapsed()) / 1e6);
                t.start();
                const auto written = vx::db::scalar(
                    conn, QStringLiteral("SELECT 结果 FROM HuiDa_KaoTi(?, ?, NULL, NULL, '2010-01-01', ?)"),
                    {examinees[size_t(i)].session, key, letters[random.bounded(3)]});
                mine.push_back(double(t.nsecsElapsed()) / 1e6);
                if (!one || !written || written->toInt() != 1) {
                    ++failed;
                    break;
                }
            }
            const std::lock_guard<std::mutex> guard(lock);
            answers.insert(answers.end(), mine.begin(), mine.end());
            // A connection's first answer also loads the functions into that backend.
            if (!mine.empty()) {
                firsts.push_back(mine.front());
                warm.insert(warm.end(), mine.begin() + 1, mine.end());
            }
            baseline.insert(baseline.end(), base.begin(), base.end());
        });
    gate.waitAll();
    f.stormMs = double(storm.nsecsElapsed()) / 1e6;
    gate.open();
    for (std::thread& t : threads)
        t.join();

    QVariant stored;
    admin(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ? AND 考试时间 > '2010-01-01'"), {kCategory}, &stored);
    f.connectMedian = percentile(connects, 0.5);
    f.connectMax = percentile(connects, 1.0);
    f.answerMedian = percentile(answers, 0.5);
    f.answerP99 = percentile(answers, 0.99);
    f.warmP99 = percentile(warm, 0.99);
    f.firstMedian = percentile(firsts, 0.5);
    f.baseMedian = percentile(baseline, 0.5);
    f.baseP99 = percentile(baseline, 0.99);
    f.ok = failed == 0 && stored.toLongLong() == qint64(n) * kAnswers;
    return f;
}

// The median over the runs with its range.
struct Over {
    double median, low, high;
};
Over over(const std::vector<RunFigures>& runs, double RunFigures::*field)
{
    std::vector<double> v;
    for (const RunFigures& r : runs)
        v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void print(const char* name, const Over& o) { std::printf("  %-22s %7.2f (%.2f-%.2f)\n", name, o.median, o.low, o.high); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    bool allOk = true;
    std::printf("bench_exam_load (ms; %d answers per examinee, 0-%d ms apart; median over %d runs, (min-max))\n", kAnswers,
                kMaxPauseMs, runs);
    for (const int n : kSizes) {
        const QString loadBefore = loadAverage();
        std::vector<RunFigures> figures;
        for (int r = 0; r < runs; ++r) {
            figures.push_back(run(n, quint32(1000 * n + r)));
            allOk = allOk && figures.back().ok;
        }
        std::printf("%d examinees at once; load before %s, after %s; every answer stored: %s\n", n,
                    qPrintable(loadBefore), qPrintable(loadAverage()),
                    std::all_of(figures.begin(), figures.end(), [](const RunFigures& f) { return f.ok; }) ? "yes" : "NO");
        print("connection storm, all", over(figures, &RunFigures::stormMs));
        print("  one connect, median", over(figures, &RunFigures::connectMedian));
        print("  one connect, max", over(figures, &RunFigures::connectMax));
        print("answer median", over(figures, &RunFigures::answerMedian));
        print("answer p99", over(figures, &RunFigures::answerP99));
        print("  p99 but each first", over(figures, &RunFigures::warmP99));
        print("  first answer, median", over(figures, &RunFigures::firstMedian));
        print("SELECT 1 median", over(figures, &RunFigures::baseMedian));
        print("SELECT 1 p99", over(figures, &RunFigures::baseP99));
        const Over am = over(figures, &RunFigures::answerMedian), bm = over(figures, &RunFigures::baseMedian);
        const Over ap = over(figures, &RunFigures::answerP99), bp = over(figures, &RunFigures::baseP99);
        std::printf("  answer / SELECT 1       median %.1fx, p99 %.1fx\n", am.median / bm.median, ap.median / bp.median);
    }
    cleanUp();
    return allOk ? 0 : 1;
}
