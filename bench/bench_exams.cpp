// The remote exam engine on loopback: drawing a 100-question set for one examinee from a
// 100,000-question server bank through a category condition (with the condition's own
// count as the baseline), scoring one examinee of 100 rows, and scoring and ranking a
// category of 1,000 examinees (in one run, and one examinee at a time on a sample); for
// the exam screen, reading a 100-row set again and writing one answer, and on the window
// itself (offscreen) answering one question (the click to the next question shown, the
// write included) and showing a question whose row was written since the set was read
// (the 100 rows read again), with showing one that was not as its baseline.
// Works as the administrator "Zol" (level 9 for the run) with an account session, and as
// the examinee e0001 with an examinee session, both made as the cluster's superuser, as
// the logins hand them out; makes its bank, category and examinees the same way and
// removes them with the sessions, and puts Zol's level back. Also times an
// administrator's call with nothing to do (the check of the caller and one connection).
// Needs the private server (server/pgserver.sh start; VX_PG_DIR and VX_PG_PORT as for
// the tests).
// Usage: bench_exams [rounds]
#include "support/BenchServer.h"
#include "core/AppState.h"
#include "core/MekSqlKaoShiSet.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "exams/FrmKsKaoShi.h"
#include "platform/db/DbConnection.h"
#include "platform/notify/Notifier.h"

#include "support/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kPaper = QStringLiteral("BENCHEXAM");
const QString kCategory = QStringLiteral("基准考类");
constexpr int kExaminees = 1000;
constexpr int kSample = 20;

int port()
{
    bool ok = false;
    const int p = qEnvironmentVariableIntValue("VX_PG_PORT", &ok);
    return ok && p > 0 ? p : 3873;
}

QString adminString()
{
    const QString dir = qEnvironmentVariable("VX_PG_DIR", QStringLiteral("/tmp/vx-pg"));
    return QStringLiteral("Server=%1/sock,%2;database=ZolVexa100;Uid=postgres").arg(dir).arg(port());
}

bool admin(const QString& sql, const QVariantList& values = {}, QVariant* first = nullptr)
{
    vx::db::DbConnection conn(adminString(), 600);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, sql, values))
        return false;
    if (first)
        *first = q.next() ? q.value(0) : QVariant();
    return true;
}

// A session as the logins hand them out ("user" for Zol, "examinee" for e0001).
QString newSession(const QString& sql, const QVariantList& values)
{
    QVariant token;
    return admin(sql, values, &token) ? token.toString() : QString();
}

void cleanUp()
{
    admin(QStringLiteral("DELETE FROM vx_sessions WHERE 考类 = ?"), {kCategory});
    admin(QStringLiteral("DELETE FROM 考题库 WHERE 考类 = ?"), {kCategory});
    admin(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ?"), {kCategory});
    admin(QStringLiteral("DELETE FROM 考类表 WHERE 考类 = ?"), {kCategory});
    admin(QStringLiteral("DELETE FROM 总题库 WHERE 试卷号 = ?"), {kPaper});
}

bool setUp()
{
    cleanUp();
    // 100,000 questions of every type (6,250 of each), IDs BX000001...
    return admin(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 答题秒数, 得分数)"
                                " SELECT 'BX' || lpad(g::text, 6, '0'), ?, (g % 16)::text, 'A', 30, 1"
                                " FROM generate_series(1, 100000) g"),
                 {kPaper})
        && admin(QStringLiteral("INSERT INTO 考类表 (考类, 条件串, 总题数, 知识题数, 判断题数, 单选题数, 多选题数, 填空题数, 解答题数,"
                                " 知识题分, 判断题分, 单选题分, 多选题分, 多选半分, 填空题分, 解答题分, 总分钟数)"
                                " VALUES (?, ?, 100, 0, 30, 30, 20, 15, 5, 0.5, 1, 1, 2, 0.5, 2, 5, 90)"),
                 {kCategory, QStringLiteral("试卷号 = '") + kPaper + QLatin1Char('\'')})
        && admin(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 密码) SELECT ?, 'e' || lpad(g::text, 4, '0'),"
                                " (100000 + g)::text FROM generate_series(1, ?) g"),
                 {kCategory, kExaminees});
}

// Every examinee gets a copy of e0001's set, answered: every third row wrong.
bool copySets()
{
    return admin(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 正确答案, 考试回答, 得分数, 考试得分, 顺序号)"
                                " SELECT t.考类, k.考试人, t.发表号, t.性质, t.正确答案,"
                                " CASE WHEN t.顺序号 % 3 = 0 THEN 'B' ELSE t.正确答案 END, t.得分数,"
                                " CASE WHEN t.顺序号 % 3 = 0 THEN 0 ELSE t.得分数 END, t.顺序号"
                                " FROM 考题库 t JOIN 考生表 k ON k.考类 = t.考类 AND k.考试人 <> 'e0001'"
                                " WHERE t.考类 = ? AND t.考试人 = 'e0001'"),
                 {kCategory})
        && admin(QStringLiteral("UPDATE 考题库 SET 考试回答 = CASE WHEN 顺序号 % 3 = 0 THEN 'B' ELSE 正确答案 END,"
                                " 考试得分 = CASE WHEN 顺序号 % 3 = 0 THEN 0 ELSE 得分数 END"
                                " WHERE 考类 = ? AND 考试人 = 'e0001'"),
                 {kCategory});
}

// The exam screen's boxes answered without a person (none is expected).
struct Quiet : vx::Notifier {
    int boxes = 0;
    void inform(const QString&, const QString&) override { ++boxes; }
    bool askYesNo(const QString&, const QString&) override { return ++boxes, false; }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct ScreenTimes {
    double answer = -1, showPlain = -1, showRefetch = -1;
};

// On e0001's set (read by the screen as the exam login leaves it): per round, showing a
// question whose row is as read, answering it (the next question shown), and showing it
// again, which reads the set again first.
ScreenTimes timeExamScreen(int rounds)
{
    Quiet quiet;
    vx::Notifier* previous = vx::setNotifier(&quiet);
    ScreenTimes t;
    if (vx::ReadKaoSheng(kCategory, QStringLiteral("e0001")) >= 1) {
        vx::app().KaoShiJiuXu = true;
        vx::FrmKsKaoShi screen;
        screen.load();
        screen.show();
        std::vector<double> answer, plain, refetch;
        QElapsedTimer timer;
        bool ok = screen.rowCount() == 100;
        for (int r = 0; r < rounds && ok; ++r) {
            const int position = 10 + r;
            timer.start();
            screen.clickSheet(position);
            plain.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            screen.submitAnswer();
            answer.push_back(double(timer.nsecsElapsed()) / 1e6);
            ok = screen.position() == position + 1 && screen.refetchFlag(position);
            timer.start();
            screen.clickSheet(position);
            refetch.push_back(double(timer.nsecsElapsed()) / 1e6);
            ok = ok && screen.position() == position && !screen.refetchFlag(position);
        }
        if (ok && quiet.boxes == 0)
            t = {median(answer), median(plain), median(refetch)};
    }
    vx::setNotifier(previous);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the exam screen is timed without a display
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QVariant savedLevel;
    if (!admin(QStringLiteral("SELECT 信誉度 FROM 用户表 WHERE 用户号 = 'Zol'"), {}, &savedLevel)
        || !admin(QStringLiteral("UPDATE 用户表 SET 信誉度 = 9 WHERE 用户号 = 'Zol'"))) {
        std::printf("bench_exams: the server does not answer as its superuser (server/pgserver.sh start)\n");
        return 1;
    }
    vx::ResetYcSqlInfo();
    vx::app().CnnSql = vx::bench::serverString();
    vx::app().SqlNow = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    vx::app().MyUserInfo.用户号 = QStringLiteral("Zol");
    const QString zolSession = newSession(QStringLiteral("SELECT vx_session_new_user('Zol')"), {});
    vx::setRemoteSession(zolSession);

    int status = 1;
    if (setUp() && vx::ReadKaoLei(kCategory) == 1) {
        const QString condition = vx::app().KaoLeiInfo.条件串;
        const double count = vx::bench::medianMs(rounds, [&] { return vx::CountKaoShiQuestions(condition) == 100000; });
        const double draw = vx::bench::medianMs(rounds, [] { return vx::ShengCheng_KaoTi(QStringLiteral("e0001"), kCategory) == 100; });
        const double nothing = vx::bench::medianMs(rounds, [] { return vx::DeleteKaoTi(QStringLiteral("nobody"), kCategory); });
        const bool sets = copySets();
        const double one = vx::bench::medianMs(rounds, [] { return !vx::TongJi_KaoShi(QStringLiteral("e0001"), kCategory).isEmpty(); });
        // The exam screen's server side: reading the examinee's set of 100 rows again, and
        // writing one answer from the snapshot (the examinee's own session).
        vx::setExamSession(newSession(QStringLiteral("SELECT vx_session_new_examinee(?, 'e0001')"), {kCategory}));
        std::optional<std::vector<vx::ExamRow>> set;
        const double reread = vx::bench::medianMs(rounds, [&] {
            set = vx::KaoShi_KaoTi(100);
            return set && set->size() == 100;
        });
        int flip = 0;
        const double answer = vx::bench::medianMs(rounds, [&] {
            return set && vx::HuiDa_KaoTi(set->front(), ++flip % 2 ? QStringLiteral("A") : QStringLiteral("B"), 1,
                                          vx::app().SqlNow);
        });
        const ScreenTimes screen = timeExamScreen(rounds);
        vx::setExamSession(QString()); // the administrator scores from here on
        QElapsedTimer timer;
        timer.start();
        bool sampleOk = true;
        for (int i = 1; i <= kSample; ++i)
            sampleOk = sampleOk && !vx::TongJi_KaoShi(QStringLiteral("e%1").arg(i, 4, 10, QLatin1Char('0')), kCategory).isEmpty();
        const double perExaminee = sampleOk ? double(timer.nsecsElapsed()) / 1e6 / kSample : -1;
        const double category = vx::bench::medianMs(1, [] {
            return vx::TongJi_KaoLei(kCategory) == kExaminees && vx::PaiMing_KaoLei(kCategory);
        });
        const double rank = vx::bench::medianMs(rounds, [] { return vx::PaiMing_KaoLei(kCategory); });
        std::printf("bench_exams (median of %d, ms; bank of 100,000 questions on the server)\n", rounds);
        std::printf("  condition count (baseline, the whole bank)       %9.1f\n", count);
        std::printf("  draw of a 100-question set for one examinee       %9.1f\n", draw);
        std::printf("  administrator's call with nothing to do           %9.1f   (DeleteKaoTi of no set)\n", nothing);
        std::printf("  scoring one examinee of 100 rows                  %9.1f\n", sets ? one : -1.0);
        std::printf("  exam screen: the set of 100 rows read again       %9.1f\n", reread);
        std::printf("  exam screen: one answer written from the snapshot %9.1f\n", answer);
        std::printf("  exam screen window: showing a question (baseline) %9.1f\n", screen.showPlain);
        std::printf("  exam screen window: one answer, next shown        %9.1f\n", screen.answer);
        std::printf("  exam screen window: showing a written question    %9.1f   (its 100 rows read again)\n",
                    screen.showRefetch);
        std::printf("  scoring one examinee at a time (mean of %d)       %9.1f   (x %d examinees = %.0f s)\n", kSample,
                    perExaminee, kExaminees, perExaminee * kExaminees / 1000);
        std::printf("  scoring and ranking a category of %d in one run %9.1f\n", kExaminees, category);
        std::printf("  ranking alone                                     %9.1f\n", rank);
        status = draw >= 0 && one >= 0 && category >= 0 && screen.answer >= 0 ? 0 : 1;
    } else {
        std::printf("bench_exams: set-up failed\n");
    }
    cleanUp();
    admin(QStringLiteral("DELETE FROM vx_sessions WHERE token_hash = sha256(decode(?, 'hex'))"), {zolSession});
    admin(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = 'Zol'"), {savedLevel});
    return status;
}
