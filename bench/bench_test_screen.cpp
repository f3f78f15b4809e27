// The test screen on a bank of 100,000 questions (100 papers x 1,000), with a 120-question
// test drawn from the whole bank (70/30/10/10 by kind):
//   BM_OpenTestScreen: the window made, loaded (the 120 joined rows, the sheet, the first
//   question shown) and shown.
//   BM_AnswerAndNext: one answer recorded (the test row and the question's counters in one
//   transaction) and the next question shown, over every row in turn.
//   BM_AnswerAndNextPicture: the same onto a question with a picture (written out to the
//   temporary file and read by the viewer).
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekUser.h"
#include "core/QuestionScope.h"
#include "core/RandomKeys.h"
#include "mocktest/FrmKaoShi.h"
#include "mocktest/TestDraw.h"
#include "mocktest/TestRows.h"
#include "platform/db/DbConnection.h"
#include "platform/notify/Notifier.h"
#include "support/LargeBank.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Message boxes (the wrap at the last row) answered at once.
class SilentNotifier : public vx::Notifier {
public:
    void inform(const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return true; }
    void beep() override {}
};

void BM_OpenTestScreen(benchmark::State& state)
{
    for (auto _ : state) {
        vx::FrmKaoShi screen;
        if (!screen.load() || screen.rows().count() != 120)
            state.SkipWithError("load failed");
        screen.show();
        vx::bench::deliverEvents();
    }
}

void BM_AnswerAndNext(benchmark::State& state)
{
    vx::FrmKaoShi screen;
    screen.load();
    screen.show();
    for (auto _ : state)
        screen.submitAnswer();
}

void BM_AnswerAndNextPicture(benchmark::State& state)
{
    vx::FrmKaoShi screen;
    screen.load();
    screen.show();
    int before = 0; // the row before one with a picture
    for (int i = 2; i <= screen.rows().count() && before == 0; ++i) {
        if (screen.rows().at(i).text(QStringLiteral("图片")).trimmed().size() == 3)
            before = i - 1;
    }
    if (before == 0) {
        state.SkipWithError("no picture in the test");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        screen.clickSheet(before);
        state.ResumeTiming();
        screen.submitAnswer();
    }
}

} // namespace

BENCHMARK(BM_OpenTestScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AnswerAndNext)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AnswerAndNextPicture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    vx::bench::WidgetBenchApp app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid() || !vx::bench::useLargeBank(dir.path(), "bench_test_screen", 100, 1000))
        return 1;
    vx::AppState& s = vx::app();
    s.ShiTiTuMuLu = dir.path() + QLatin1Char('/');
    s.LinShiTu1 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu01");
    SilentNotifier silent;
    vx::setNotifier(&silent);

    // One test of 120 questions drawn from the whole bank, open for answering.
    s.MyUserInfo.试卷号.clear();
    const vx::SqlCondition where = vx::XueXi_Where();
    if (vx::ChongZhi_SuiJiShu(where.text, where.values) < 1
        || vx::drawTest({70, 30, 10, 10}, vx::XueXi_TiaoJian(), vx::kindPrices(vx::ScoreSource::Defaults, {1, 2, 2, 5}))
            != vx::DrawOutcome::Drawn
        || vx::userTestRowCount() != 120) {
        std::fprintf(stderr, "bench_test_screen: cannot draw the test\n");
        return 1;
    }
    s.MyUserInfo.考试分钟 = 90;

    const int status = vx::bench::runRegisteredBenchmarks(argc, argv);
    vx::setNotifier(nullptr);
    return status;
}
