// The question editor against a bank of 100,000 questions (100 papers x 1,000):
//   opening the editor on a 1,000-question paper (the window built, the keys read, the
//   first question shown; and with the first paint), and moving to the next question
//   (every type in turn) with seven RTF boxes set, the layout applied for the record
//   and for its type, both pictures written and shown.
// Saving: a changed question whose seven boxes hold formatted Chinese RTF (the stem near
//   its 500-character limit), with the commit; a new question with the re-read of its
//   1,000-question paper; and loading a picture file of nearly 500 KB (stored, read
//   back, shown).
// Each bench that writes works on a decorated paper of its own, so that no row meets
// what another left (the saves of new questions grow their paper past 1,000).
// Targets: opening under 300 ms, the next question under 10 ms, a changed question
// saved under 30 ms.
// Run: build/bench/bench_editor
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "editor/FrmTianJia.h"
#include "platform/ui/RichTextBox.h"
#include "support/DecoratedPaper.h"
#include "support/LargeBank.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The papers of the benches: the first (decorated) and the second (plain) are only read.
const QString kPlainPaper = vx::bench::largeBankPaper(1);
const QString kChangedPaper = vx::bench::largeBankPaper(2);
const QString kNewQuestionsPaper = vx::bench::largeBankPaper(3);
const QString kPicturePaper = vx::bench::largeBankPaper(4);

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
            vx::bench::deliverEvents();
        }
    }
}

// Arg 0: the decorated paper; 1: the same with the paint; 2: the second paper (plain
// texts, a picture on one question in 50), to tell the editor's own work from the
// pictures'.
void BM_NextQuestion(benchmark::State& state)
{
    vx::app().MyUserInfo.试卷号 = state.range(0) == 2 ? kPlainPaper : vx::bench::kFirstPaper;
    vx::FrmTianJia editor;
    if (!editor.load()) {
        state.SkipWithError("load failed");
        return;
    }
    editor.show();
    vx::bench::deliverEvents();
    const bool paint = state.range(0) == 1;
    for (auto _ : state) {
        // At the last question the next one would beep and stay: start again at the first.
        if (editor.records().position() == editor.records().count())
            editor.cmdFirst();
        else
            editor.cmdNext();
        if (paint)
            vx::bench::deliverEvents();
    }
}

vx::ui::RichTextBox* richBox(vx::FrmTianJia& editor, int n)
{
    return editor.findChild<vx::ui::RichTextBox*>(QStringLiteral("RichTextBox%1").arg(n));
}

// Every box a formatted Chinese text, the stem near its limit of 500 characters.
void fillFormattedBoxes(vx::FrmTianJia& editor)
{
    const QString sentence = QStringLiteral("下列关于学习方法的说法，哪一项最恰当？");
    for (int n = 1; n <= 7; ++n) {
        vx::ui::RichTextBox* box = richBox(editor, n);
        QString text = sentence.repeated(n == 1 ? 25 : 4);
        box->setText(text.left(n == 1 ? 490 : 90));
        box->selectAll();
        box->setSelColor(0x00C00000);
        box->setSelStart(5);
        box->setSelLength(20);
        box->setSelBold(true);
        box->setSelFontSize(14);
    }
}

bool openPaper(vx::FrmTianJia& editor, const QString& paper)
{
    vx::app().MyUserInfo.试卷号 = paper;
    if (!editor.load())
        return false;
    editor.show();
    vx::bench::deliverEvents();
    return true;
}

void BM_SaveChangedQuestion(benchmark::State& state)
{
    vx::FrmTianJia editor;
    if (!openPaper(editor, kChangedPaper)) {
        state.SkipWithError("load failed");
        return;
    }
    fillFormattedBoxes(editor);
    vx::ui::RichTextBox* stem = richBox(editor, 1);
    int i = 0;
    for (auto _ : state) {
        editor.cmdEdit();
        stem->setSelStart(0);
        stem->setSelLength(1);
        stem->setSelText(++i % 2 ? QStringLiteral("甲") : QStringLiteral("乙"));
        if (!editor.cmdUpdate())
            state.SkipWithError("save refused");
    }
}

void BM_SaveNewQuestion(benchmark::State& state)
{
    vx::FrmTianJia editor;
    if (!openPaper(editor, kNewQuestionsPaper)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        editor.cmdAdd();
        richBox(editor, 1)->setText(QStringLiteral("新的试题：下列说法哪一项最恰当？"));
        if (!editor.addFlag() || !editor.cmdUpdate())
            state.SkipWithError("add refused");
    }
    state.counters["paper"] = editor.records().count();
}

// A JPEG of noise of about 430 KB, under the 512,000-byte limit.
QString writeLargePicture(const QString& folder)
{
    QImage image(800, 600, QImage::Format_RGB32);
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rng->generate() | 0xFF000000u);
    }
    for (int quality = 95; quality > 10; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", quality);
        if (bytes.size() <= 512000) {
            const QString path = folder + QStringLiteral("/large.jpg");
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? path : QString();
        }
    }
    return {};
}

void BM_LoadPicture500K(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = writeLargePicture(dir.path());
    vx::FrmTianJia editor;
    if (file.isEmpty() || !openPaper(editor, kPicturePaper)) {
        state.SkipWithError("set-up failed");
        return;
    }
    editor.setPictureDialog([file](const QString&, const QString&) { return file; });
    for (auto _ : state) {
        editor.comUpLoad(1);
        vx::bench::deliverEvents(); // shown
    }
    state.counters["bytes"] = static_cast<double>(QFile(file).size());
}

} // namespace

BENCHMARK(BM_SaveChangedQuestion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveNewQuestion)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPicture500K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Open_Paper1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NextQuestion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    vx::bench::WidgetBenchApp app(argc, argv);

    QTemporaryDir dir;
    const QStringList decorated{vx::bench::kFirstPaper, kChangedPaper, kNewQuestionsPaper, kPicturePaper};
    if (!dir.isValid() || !vx::bench::makeQuestionScreenFolder(dir.path(), decorated)) {
        std::fprintf(stderr, "bench_editor: cannot make the bank\n");
        return 1;
    }
    vx::AppState& s = vx::app();
    vx::loadAllLookupLists();
    s.MyUserInfo.信誉度 = 6;
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    s.MyUserInfo.试卷号 = vx::bench::kFirstPaper;

    return vx::bench::runRegisteredBenchmarks(argc, argv);
}
