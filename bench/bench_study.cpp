// The study screen against a bank of 100,000 questions (100 papers x 1,000):
//   opening on a 1,000-question paper and on the whole 100,000-question scope
//   (snapshot of the keys), and moving to the next question with RTF texts and both
//   pictures written and shown. Before the timed runs it reports the peak resident
//   size of an open screen on one question and on the 100,000-question scope, and the
//   percentiles of 1,000 single moves on that scope (with and without the answer check),
//   first with the one picture pair every decorated question shares, then with pictures
//   of its own on every question. The screen is driven as the event loop drives it,
//   deferred deletes included; the resident size must stay flat over the 1,000 moves
//   (the bench fails otherwise).
#include "core/AppState.h"
#include "display/ScreenClass.h"
#include "study/FrmKuanPing.h"
#include "study/StudyPlan.h"
#include "support/DecoratedPaper.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QString& kPaper0 = vx::bench::kFirstPaper;

// A size line of /proc/self/status in MB: "VmHWM:" (peak resident) or "VmRSS:" (now).
double statusMb(const QByteArray& field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double peakRssMb() { return statusMb("VmHWM:"); }

// CPU time of the whole process (all its threads) so far, in ms: on a busy machine it
// tells the work a move costs apart from the waits for a processor.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
double rssMb() { return statusMb("VmRSS:"); }

// More than this over 900 moves is a screen that keeps something per move (a kept
// viewer child with its decoded picture costs about 0.66 MB a move).
constexpr double kFlatRssMb = 24.0;

void studyPaper0()
{
    vx::app().MyUserInfo.试卷号 = kPaper0;
    vx::prepareStudy(vx::StudyOrder::Sequential);
}

void studyWholeBank(vx::StudyOrder order)
{
    vx::app().MyUserInfo.试卷号.clear();
    vx::prepareStudy(order);
}

void BM_Open_Paper1000(benchmark::State& state)
{
    studyPaper0();
    for (auto _ : state) {
        vx::FrmKuanPing screen;
        if (!screen.load())
            state.SkipWithError("load failed");
    }
}

void BM_Open_Scope100k(benchmark::State& state)
{
    studyWholeBank(state.range(0) ? vx::StudyOrder::DifficultFirst : vx::StudyOrder::Sequential);
    for (auto _ : state) {
        vx::FrmKuanPing screen;
        if (!screen.load() || screen.records().count() != 100000)
            state.SkipWithError("load failed");
    }
}

void BM_NextQuestion(benchmark::State& state)
{
    studyPaper0();
    vx::FrmKuanPing screen;
    if (!screen.load()) {
        state.SkipWithError("load failed");
        return;
    }
    screen.show();
    vx::bench::deliverEvents();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        screen.cmdNext();
        if (mode == 1)
            vx::bench::deliverEvents(); // painted
        if (mode == 2) {
            screen.submitAnswer(); // writes and shows the second picture, raises the counters
            vx::bench::deliverEvents();
        }
    }
}

// Every move's time over 1,000 moves on the 100,000-question scope (the first
// thousand questions carry RTF texts and pictures), painted each time; with the answer
// check, every move is followed by an answer (counters written, second picture shown).
// False when the resident size grew between the 100th and the last move.
bool reportMovePercentiles(bool withAnswer, const char* pictures)
{
    studyWholeBank(vx::StudyOrder::Sequential);
    vx::FrmKuanPing screen;
    if (!screen.load() || screen.records().count() != 100000) {
        std::fprintf(stderr, "bench_study: cannot open the 100,000-question scope\n");
        return false;
    }
    screen.show();
    vx::bench::deliverEvents();
    std::vector<double> ms, cpuMs;
    ms.reserve(1000);
    cpuMs.reserve(1000);
    double rssAt100 = 0;
    QElapsedTimer t;
    for (int i = 0; i < 1000; ++i) {
        if (i == 100)
            rssAt100 = rssMb();
        const double cpuStart = processCpuMs();
        t.start();
        screen.cmdNext();
        vx::bench::deliverEvents();
        if (withAnswer) {
            screen.submitAnswer();
            vx::bench::deliverEvents();
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        cpuMs.push_back(processCpuMs() - cpuStart);
    }
    const double rssAtEnd = rssMb();
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    const auto at = [&ms](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    std::printf("next question%s, 1,000 moves on the 100,000 scope, %s: median %.2f ms, p90 %.2f ms, p99 %.2f ms, "
                "max %.2f ms (CPU time of all threads: median %.2f ms); resident %.1f MB after 100 moves, "
                "%.1f MB after 1,000\n",
                withAnswer ? " with the answer check" : "", pictures, at(0.5), at(0.9), at(0.99), ms.back(),
                cpuMs[cpuMs.size() / 2], rssAt100, rssAtEnd);
    if (rssAtEnd - rssAt100 > kFlatRssMb) {
        std::fprintf(stderr, "bench_study: the screen's memory grew by %.1f MB over 900 moves\n", rssAtEnd - rssAt100);
        return false;
    }
    return true;
}

} // namespace

BENCHMARK(BM_Open_Paper1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Open_Scope100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NextQuestion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    vx::bench::WidgetBenchApp app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid() || !vx::bench::makeQuestionScreenFolder(dir.path())) {
        std::fprintf(stderr, "bench_study: cannot make the bank\n");
        return 1;
    }
    vx::setScreenClass(2);

    // Memory: an open screen on one question, then one on the 100,000-question scope.
    {
        vx::app().XueXi_Sql = QStringLiteral("Select ") + QStringLiteral("* From 总题库 Where 发表号 = ?");
        vx::app().XueXi_SqlValues = {kPaper0 + QStringLiteral("0001")};
        vx::FrmKuanPing small;
        small.load();
        small.show();
        vx::bench::deliverEvents();
        const double base = peakRssMb();
        studyWholeBank(vx::StudyOrder::DifficultFirst);
        vx::FrmKuanPing large;
        large.load();
        large.show();
        vx::bench::deliverEvents();
        const double peak = peakRssMb();
        std::printf("peak RSS: one-question screen %.1f MB, 100,000-question screen %.1f MB (+%.1f MB)\n", base, peak,
                    peak - base);
    }

    bool flat = reportMovePercentiles(false, "shared pictures");
    flat = reportMovePercentiles(true, "shared pictures") && flat;
    if (!vx::bench::giveDistinctPictures(vx::app().ShuJuKuWenJian)) {
        std::fprintf(stderr, "bench_study: cannot give the questions their own pictures\n");
        return 1;
    }
    flat = reportMovePercentiles(false, "own pictures") && flat;
    flat = reportMovePercentiles(true, "own pictures") && flat;
    std::printf("peak RSS of the whole run: %.1f MB\n", peakRssMb());
    if (!flat)
        return 1;

    return vx::bench::runRegisteredBenchmarks(argc, argv);
}
