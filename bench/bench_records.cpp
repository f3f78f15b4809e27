// Paper counts and record IDs against generated banks:
//   TongJi_TiShu on a 1,000-question paper, TongJi_QuanBuShiJuan on the
//   100,000-question bank (200 papers x 500), XinBianHao_ShiTi for the 1,000th
//   question of a paper. The banks are made once in a temporary folder.
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/PaperCounts.h"
#include "core/RecordIds.h"
#include "support/LargeBank.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Each benchmark points the connection string at the bank that suits its call and repeats that
// call, reporting an unexpected result as a benchmark error. main makes the three banks before the
// library starts and returns 1 if one fails, so the benchmarks can rely on the paths. Nothing is
// put back between rounds: each call has to give the expected answer again on the same bank.
QTemporaryDir* g_dir = nullptr;
QString g_paper1000, g_paper999, g_bank100k;
const QString kPaper = QStringLiteral("单机用户K26C0000");

// Needs g_dir to be set. The path is stored before the bank is made, so the message can name it on
// failure.
bool makeBank(const QString& name, int papers, int perPaper, QString& path)
{
    path = g_dir->path() + QLatin1Char('/') + name;
    if (!vx::bench::makeLargeBank(path, papers, perPaper)) {
        std::fprintf(stderr, "bench_records: cannot make %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void useBank(const QString& path) { vx::app().CnnLocal = vx::localConnectionString(path, {}); }

void BM_TongJi_TiShu_1000(benchmark::State& state)
{
    useBank(g_paper1000);
    for (auto _ : state)
        if (!vx::TongJi_TiShu(kPaper))
            state.SkipWithError("TongJi_TiShu failed");
}

void BM_TongJi_QuanBuShiJuan_100k(benchmark::State& state)
{
    useBank(g_bank100k);
    for (auto _ : state)
        if (!vx::TongJi_QuanBuShiJuan())
            state.SkipWithError("TongJi_QuanBuShiJuan failed");
}

void BM_XinBianHao_ShiTi_1000th(benchmark::State& state)
{
    useBank(g_paper999);
    // The bank holds 999 questions, so the next ID is kPaper followed by 1000. Every round expects
    // this same ID, which holds only as long as the call does not add a question itself.
    for (auto _ : state)
        if (vx::XinBianHao_ShiTi(QStringLiteral("单机用户"), kPaper) != kPaper + QStringLiteral("1000"))
            state.SkipWithError("unexpected ID");
}

} // namespace

BENCHMARK(BM_TongJi_TiShu_1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TongJi_QuanBuShiJuan_100k)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_XinBianHao_ShiTi_1000th)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Points to a local of main, so it is valid only until main returns; the folder and its banks
    // are then removed.
    g_dir = &dir;
    if (!dir.isValid() || !makeBank(QStringLiteral("p1000.mdb"), 1, 1000, g_paper1000)
        || !makeBank(QStringLiteral("p999.mdb"), 1, 999, g_paper999)
        || !makeBank(QStringLiteral("bank100k.mdb"), 200, 500, g_bank100k))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
