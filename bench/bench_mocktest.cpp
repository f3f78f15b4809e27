// Drawing a simulated test on a bank of 100,000 questions (100 papers x 1,000):
//   BM_Draw: a 100-question test (70/20/5/5 by kind: clearing, the four kind inserts,
//   pricing by the page's points, the count), the random keys renewed once beforehand,
//   for a 1,000-question paper scope and for the whole bank as scope; with the index on
//   随机数 and, as the baseline, without it.
//   BM_NewTestClick: the whole click of "创 建 新 模 拟 测 试" on the settings window
//   (save, reload of the user, renewal of the scope's keys, the draw).
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekUser.h"
#include "core/QuestionScope.h"
#include "core/RandomKeys.h"
#include "mocktest/FrmSetKS.h"
#include "mocktest/TestDraw.h"
#include "mocktest/TestRows.h"
#include "platform/db/DbConnection.h"
#include "support/LargeBank.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kPaper0 = QStringLiteral("单机用户K26C0000");
const std::array<int, 4> kCounts{70, 20, 5, 5};

bool execOnBank(const QString& statement)
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    return conn.open() && conn.exec(q, statement);
}

void useScope(bool wholeBank)
{
    vx::app().MyUserInfo.试卷号 = wholeBank ? QString() : kPaper0;
}

// The index is dropped for the baseline and made again afterwards.
class WithoutIndex {
public:
    explicit WithoutIndex(bool drop) : m_drop(drop)
    {
        if (m_drop)
            execOnBank(QStringLiteral("Drop Index 总题库_随机数"));
    }
    ~WithoutIndex()
    {
        if (m_drop)
            execOnBank(QStringLiteral("Create Index 总题库_随机数 On 总题库 (随机数)"));
    }

private:
    bool m_drop;
};

void BM_Draw(benchmark::State& state)
{
    useScope(state.range(0) == 1);
    WithoutIndex baseline(state.range(1) == 0);
    const vx::SqlCondition where = vx::XueXi_Where();
    if (vx::ChongZhi_SuiJiShu(where.text, where.values) < 1) {
        state.SkipWithError("no keys");
        return;
    }
    const auto prices = vx::kindPrices(vx::ScoreSource::Page, {1, 2, 2, 5});
    for (auto _ : state) {
        if (vx::drawTest(kCounts, vx::XueXi_TiaoJian(), prices) != vx::DrawOutcome::Drawn
            || vx::userTestRowCount() != 100)
            state.SkipWithError("draw failed");
    }
}

void BM_NewTestClick(benchmark::State& state)
{
    execOnBank(QStringLiteral("Update 用户表 Set 试卷号 = '%1', 考题数 = 100, 单选题数 = 70, 多选题数 = 20, 填空题数 = 5, "
                              "解答题数 = 5, 得分来源 = 1")
                   .arg(state.range(0) == 1 ? QString() : kPaper0));
    WithoutIndex baseline(state.range(1) == 0);
    vx::DuQuBenDiUser(QStringLiteral("单机用户"));
    vx::app().ChuanDi_MoShi = QStringLiteral("模拟测试");
    vx::FrmSetKS window;
    window.load();
    for (auto _ : state) {
        window.newTest();
        if (window.next() != vx::FrmSetKS::Next::TestScreen || vx::userTestRowCount() != 100)
            state.SkipWithError("new test failed");
    }
}

void BM_RenewKeys(benchmark::State& state)
{
    useScope(state.range(0) == 1);
    WithoutIndex baseline(state.range(1) == 0);
    const vx::SqlCondition where = vx::XueXi_Where();
    for (auto _ : state)
        if (vx::ChongZhi_SuiJiShu(where.text, where.values) < 1)
            state.SkipWithError("no keys");
}

// Args: scope (0 the 1,000-question paper, 1 the whole bank), index on 随机数 (1) or not (0).
void scopes(benchmark::internal::Benchmark* b)
{
    b->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_Draw)->Apply(scopes);
BENCHMARK(BM_RenewKeys)->Apply(scopes);
BENCHMARK(BM_NewTestClick)->Apply(scopes);

int main(int argc, char** argv)
{
    vx::bench::WidgetBenchApp app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid() || !vx::bench::useLargeBank(dir.path(), "bench_mocktest", 100, 1000))
        return 1;

    return vx::bench::runRegisteredBenchmarks(argc, argv);
}
