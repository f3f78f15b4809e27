// The question editor against a bank of 100,000 questions (100 papers x 1,000):
//   opening the editor on a 1,000-question paper (the window built, the keys read, the
//   first question shown; and with the first paint), and moving to the next question
//   (every type in turn) with seven RTF boxes set, the layout applied for the record
//   and for its type, both pictures written and shown.
// Targets: opening under 300 ms, the next question under 10 ms.
// Run: build/bench/bench_editor
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "editor/FrmTianJia.h"
#include "platform/ui/AppSetup.h"
#include "support/DecoratedPaper.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_Open_Paper1000(benchmark::State& state)
{
    vx::app().MyUserInfo.试卷号 = vx::bench::kFirstPaper;
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        vx::FrmTianJia editor;
        if (!editor.load() || editor.records().count() != 1000)
            state.SkipWithError("load failed");
        if (paint) {
            editor.show();
            QApplication::processEvents();
        }
    }
}

// Arg 0: the decorated paper; 1: the same with the paint; 2: the second paper (plain
// texts, a picture on one question in 50), to tell the editor's own work from the
// pictures'.
void BM_NextQuestion(benchmark::State& state)
{
    const bool plainPaper = state.range(0) == 2;
    const QString paper = plainPaper ? vx::bench::kFirstPaper.left(vx::bench::kFirstPaper.size() - 1) + QLatin1Char('1')
                                     : vx::bench::kFirstPaper;
    vx::app().MyUserInfo.试卷号 = paper;
    vx::FrmTianJia editor;
    if (!editor.load()) {
        state.SkipWithError("load failed");
        return;
    }
    editor.show();
    QApplication::processEvents();
    const bool paint = state.range(0) == 1;
    for (auto _ : state) {
        // At the last question the next one would beep and stay: start again at the first.
        if (editor.records().position() == editor.records().count())
            editor.cmdFirst();
        else
            editor.cmdNext();
        if (paint)
            QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_Open_Paper1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NextQuestion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();

    QTemporaryDir dir;
    if (!dir.isValid() || !vx::bench::makeQuestionScreenFolder(dir.path())) {
        std::fprintf(stderr, "bench_editor: cannot make the bank\n");
        return 1;
    }
    vx::AppState& s = vx::app();
    vx::loadAllLookupLists();
    s.MyUserInfo.信誉度 = 6;
    s.MyUserInfo.试卷号 = vx::bench::kFirstPaper;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
