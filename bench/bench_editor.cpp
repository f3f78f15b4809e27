// The question editor against a bank of 100,000 questions (100 papers x 1,000):
//   opening the editor on a 1,000-question paper (the window built, the keys read, the
//   first question shown; and with the first paint), and moving to the next question
//   with seven RTF boxes set, the layout applied twice (the record's and the type's),
//   both pictures written and shown.
// Targets: opening under 300 ms, the next question under 10 ms.
// Run: build/bench/bench_editor
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "editor/FrmTianJia.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/RichTextBox.h"
#include "support/LargeBank.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kPaper0 = QStringLiteral("单机用户K26C0000");

QString rtf(const QString& text)
{
    vx::ui::RichTextBox box;
    box.setBoxFont(QFont(QStringLiteral("Times New Roman"), 20));
    box.setText(text);
    box.selectAll();
    box.setSelColor(0x00C00000);
    return box.textRtf();
}

// The first paper's questions get RTF texts in all seven boxes and both pictures.
bool decoratePaper0(const QString& dbPath)
{
    vx::db::DbConnection conn(vx::localConnectionString(dbPath, {}));
    QSqlQuery q;
    return conn.open()
           && conn.exec(q,
                        QStringLiteral("Update 总题库 Set 问题 = ?, 选A = ?, 选B = ?, 选C = ?, 选D = ?, 选E = ?, 解答 = ?, "
                                       "性质 = '2', 图片 = 'png', 位图 = ?, 图片2 = 'png', 位图2 = ? Where 试卷号 = ?"),
                        {rtf(QStringLiteral("下列关于学习方法的说法，哪一项最恰当？请结合图片回答。")),
                         rtf(QStringLiteral("温故而知新")), rtf(QStringLiteral("学而不思则罔")),
                         rtf(QStringLiteral("思而不学则殆")), rtf(QStringLiteral("三人行必有我师")),
                         rtf(QStringLiteral("知之为知之")), rtf(QStringLiteral("解答：温故而知新，可以为师矣。")),
                         vx::bench::pngPicture(480, 360), vx::bench::pngPicture(320, 240), kPaper0});
}

void BM_Open_Paper1000(benchmark::State& state)
{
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

void BM_NextQuestion(benchmark::State& state)
{
    vx::FrmTianJia editor;
    if (!editor.load()) {
        state.SkipWithError("load failed");
        return;
    }
    editor.show();
    QApplication::processEvents();
    const bool paint = state.range(0) != 0;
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
BENCHMARK(BM_NextQuestion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();

    QTemporaryDir dir;
    const QString dbPath = dir.path() + QStringLiteral("/Vexa100.mdb");
    if (!dir.isValid() || !vx::bench::makeLargeBank(dbPath, 100, 1000) || !decoratePaper0(dbPath)) {
        std::fprintf(stderr, "bench_editor: cannot make the bank\n");
        return 1;
    }
    QDir(dir.path()).mkpath(QStringLiteral("VxPicS"));
    vx::AppState& s = vx::app();
    s.ChengXuMuLu = dir.path() + QLatin1Char('/');
    s.ShiTiTuMuLu = s.ChengXuMuLu + QStringLiteral("VxPicS/");
    s.LinShiTu1 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu01");
    s.LinShiTu2 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu02");
    s.ShuJuKuWenJian = dbPath;
    s.CnnLocal = vx::localConnectionString(dbPath, {});
    vx::loadAllLookupLists();
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    s.MyUserInfo.信誉度 = 6;
    s.MyUserInfo.试卷号 = kPaper0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
