// Load test of remote exams on loopback: 100 examinees answering at once, each on a
// connection of its own with an examinee session, 50 answers each at random moments
// (0-200 ms apart), through the exam screen's answer call (HuiDa_KaoTi, scored on the
// server). Reports the latency of an answer call (median, p90, p99, max), whether every
// answer was stored, and as the baseline the same call by one examinee alone. Bounded:
// 5,000 answers, about 5 s of answering; the connections go to the private server only.
// Needs the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for the
// tests).
// Usage: bench_exam_load
#include "support/BenchServer.h"
#include "support/ServerAdmin.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using vx::bench::admin;

namespace {

const QString kPaper = QStringLiteral("BENCHLOAD");
const QString kCategory = QStringLiteral("负载考类");
constexpr int kExaminees = 100;
constexpr int kAnswers = 50;

QString examinee(int i) { return QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')); }

void cleanUp() { vx::bench::removeExamData(kCategory, kPaper); }

// 50 multiple-choice questions, a category, 100 examinees with open exams and a set of
// the 50 each.
bool setUp()
{
    cleanUp();
    return admin(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 答题秒数) SELECT 'BL' || lpad(g::text, 3, '0'), ?,"
                                " '8', 'ABC', 30 FROM generate_series(1, ?) g"),
                 {kPaper, kAnswers})
        && admin(QStringLiteral("INSERT INTO 考类表 (考类, 多选半分, 总分钟数) VALUES (?, 0.5, 90)"), {kCategory})
        && admin(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 密码, 有效日, 考试分钟) SELECT ?, 'L' || lpad(g::text, 3, '0'),"
                                " (100000 + g)::text, localtimestamp + interval '1 day', 90 FROM generate_series(0, ?) g"),
                 {kCategory, kExaminees})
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

// Answers every row once, pausing 0-maxPauseMs between calls; the milliseconds of each
// call into times. False when a call failed or wrote nothing.
bool answerAll(const Examinee& e, int maxPauseMs, std::vector<double>& times, quint32 seed)
{
    vx::db::DbConnection conn(vx::bench::serverString());
    if (!conn.open())
        return false;
    QRandomGenerator random(seed);
    const QString letters[] = {QStringLiteral("ABC"), QStringLiteral("AB"), QStringLiteral("D")};
    QElapsedTimer timer;
    for (const qint64 key : e.keys) {
        if (maxPauseMs > 0)
            QThread::msleep(random.bounded(maxPauseMs + 1));
        timer.start();
        const auto written = vx::db::scalar(conn, QStringLiteral("SELECT 结果 FROM HuiDa_KaoTi(?, ?, NULL, NULL, '2010-01-01', ?)"),
                                            {e.session, key, letters[random.bounded(3)]});
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!written || written->toInt() != 1)
            return false;
    }
    return true;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<Examinee> examinees(kExaminees + 1); // [0]: the baseline, alone
    bool ready = setUp();
    for (int i = 0; ready && i <= kExaminees; ++i)
        ready = prepare(i, examinees[size_t(i)]);
    if (!ready) {
        std::printf("bench_exam_load: set-up failed (server/pgserver.sh start; VX_PG_DIR, VX_PG_PORT)\n");
        cleanUp();
        return 1;
    }

    std::vector<double> alone;
    const bool aloneOk = answerAll(examinees[0], 0, alone, 1);

    std::vector<double> all;
    std::mutex lock;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    QElapsedTimer wall;
    wall.start();
    for (int i = 1; i <= kExaminees; ++i)
        threads.emplace_back([&, i] {
            std::vector<double> times;
            if (!answerAll(examinees[size_t(i)], 200, times, quint32(i)))
                ++failed;
            const std::lock_guard<std::mutex> guard(lock);
            all.insert(all.end(), times.begin(), times.end());
        });
    for (std::thread& t : threads)
        t.join();
    const double seconds = double(wall.elapsed()) / 1000;
    QVariant stored;
    admin(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ? AND 考试人 <> 'L000' AND 考试时间 > '2010-01-01'"), {kCategory},
          &stored);

    std::printf("bench_exam_load (ms per answer call; %d examinees x %d answers at once, %.1f s)\n", kExaminees, kAnswers,
                seconds);
    std::printf("  one examinee alone (baseline)  median %6.2f  p99 %6.2f\n", percentile(alone, 0.5), percentile(alone, 0.99));
    std::printf("  %d at once                    median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f  (p99 %.1f x the baseline median)\n",
                kExaminees, percentile(all, 0.5), percentile(all, 0.9), percentile(all, 0.99), percentile(all, 1.0),
                percentile(all, 0.99) / percentile(alone, 0.5));
    std::printf("  answers stored                 %lld of %d; failed examinees %d\n", stored.toLongLong(), kExaminees * kAnswers,
                failed.load());
    cleanUp();
    return aloneOk && failed == 0 && stored.toLongLong() == kExaminees * kAnswers ? 0 : 1;
}
