// The paper editor against the 100,000-question bank (200 papers x 500):
//   opening the window and moving to the next paper (with and without painting);
//   DeleteLocalShiJuan of a 1,000-question paper (with 200 test rows), renumbering a
//   1,000-question paper, and handing 1,000 standalone questions (two papers) over to a
//   registered user while 99,000 questions of another user stay. The deleted and the
//   handed-over rows are put back between the timed runs.
#include "core/AppState.h"
#include "core/HandOver.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "core/Renumbering.h"
#include "papers/FrmShiJuanEdit.h"
#include "papers/PaperDelete.h"
#include "platform/db/DbConnection.h"
#include "support/LargeBank.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Two copies of one generated bank are reshaped for the operations they serve: g_bank gets a
// single merged paper for opening, paging, deleting and renumbering, while g_handOverBank keeps
// papers 0 and 1 apart among another user's. main prepares both before anything is timed. Each
// benchmark starts with useBank, because the timed calls take no database path and work on the
// bank that the application state names. Benchmarks on the same bank share its rows, so one that
// removes or reassigns rows has to put them back for its next round and for the benchmarks after
// it.
const QString kPaper0 = QStringLiteral("单机用户K26C0000");
const QString kPaper1 = QStringLiteral("单机用户K26C0001");
QString g_bank, g_handOverBank;

// Runs the statements in order on one connection of its own and stops at the first that fails. No
// transaction is opened here, so after a false the earlier statements may already have taken
// effect.
bool run(const QString& dbPath, const QStringList& statements)
{
    vx::db::DbConnection conn(vx::localConnectionString(dbPath, {}));
    if (!conn.open())
        return false;
    for (const QString& s : statements) {
        QSqlQuery q;
        if (!conn.exec(q, s))
            return false;
    }
    return true;
}

// Path and connection string are set together, so that both name the same file.
void useBank(const QString& path)
{
    vx::AppState& s = vx::app();
    s.ShuJuKuWenJian = path;
    s.CnnLocal = vx::localConnectionString(path, {});
}

// Paper 0 takes paper 1's questions (1,000 in all); 200 test rows of two users; copies
// of what a delete removes, to put it back.
bool preparePaper1000(const QString& path)
{
    // The copies come last, so that they hold the merged paper and its test rows. The moved
    // questions keep their 发表号; only 试卷号 changes. An even 排序 gives the test row to 单机用户, an odd
    // one to 张三.
    return run(path, {QStringLiteral("Update 总题库 Set 试卷号 = '%1' Where 试卷号 = '%2'").arg(kPaper0, kPaper1),
                      QStringLiteral("Delete From 试卷库 Where 编号 = '%1'").arg(kPaper1),
                      QStringLiteral("Insert Into 考题库 (发表号, 考试人) Select 发表号, Case When 排序 % 2 = 0 Then '单机用户' "
                                     "Else '张三' End From 总题库 Where 试卷号 = '%1' Limit 200").arg(kPaper0),
                      QStringLiteral("Create Table 备份总题库 As Select * From 总题库 Where 试卷号 = '%1'").arg(kPaper0),
                      QStringLiteral("Create Table 备份试卷库 As Select * From 试卷库 Where 编号 = '%1'").arg(kPaper0),
                      QStringLiteral("Create Table 备份考题库 As Select * From 考题库")});
}

// Adds the copied rows without clearing the tables first, so it relies on the delete having
// removed them all. Select * fits because the copies were themselves made with Select * and have
// the same column order.
bool restorePaper1000(const QString& path)
{
    return run(path, {QStringLiteral("Insert Into 总题库 Select * From 备份总题库"),
                      QStringLiteral("Insert Into 试卷库 Select * From 备份试卷库"),
                      QStringLiteral("Insert Into 考题库 Select * From 备份考题库")});
}

// Every paper and question but those of papers 0 and 1 belongs to another user.
bool prepareHandOver(const QString& path)
{
    const QString others = QStringLiteral("'%1', '%2'").arg(kPaper0, kPaper1);
    // 单机用户 is four characters and substr counts from 1, so position 5 starts just after the owner:
    // 单机用户K26C0002 becomes 李四K26C0002. 198 papers of 500 questions change hands.
    return run(path, {QStringLiteral("Update 总题库 Set 用户号 = '李四', 发表号 = '李四' || substr(发表号, 5), "
                                     "试卷号 = '李四' || substr(试卷号, 5) Where 试卷号 Not In (%1)").arg(others),
                      QStringLiteral("Update 试卷库 Set 用户号 = '李四', 编号 = '李四' || substr(编号, 5) "
                                     "Where 编号 Not In (%1)").arg(others)});
}

// The hand-over undone: 张三's IDs and owners back to the standalone user's.
bool undoHandOver(const QString& path)
{
    // 张三 is two characters, so the rest of an ID starts at 3: 张三K26C0001 becomes 单机用户K26C0001
    // again. The IDs that begin with 李四 do not match the conditions below and stay.
    const QString back = QStringLiteral("'单机用户' || substr(%1, 3)");
    return run(path, {QStringLiteral("Update 试卷库 Set 用户号 = '单机用户', 编号 = %1 Where substr(编号, 1, 2) = '张三'")
                          .arg(back.arg(QStringLiteral("编号"))),
                      QStringLiteral("Update 总题库 Set 用户号 = '单机用户', 发表号 = %1, 试卷号 = %2 "
                                     "Where substr(发表号, 1, 2) = '张三'")
                          .arg(back.arg(QStringLiteral("发表号")), back.arg(QStringLiteral("试卷号")))});
}

void BM_OpenEditor(benchmark::State& state)
{
    useBank(g_bank);
    for (auto _ : state) {
        vx::FrmShiJuanEdit window;
        // 199 and not 200, because preparePaper1000 removed paper 1.
        if (!window.load() || window.records().count() != 199)
            state.SkipWithError("load failed");
    }
}

void BM_NextPaper(benchmark::State& state)
{
    useBank(g_bank);
    vx::FrmShiJuanEdit window;
    if (!window.load()) {
        state.SkipWithError("load failed");
        return;
    }
    window.show();
    // The first showing is dealt with here, so that it does not count in the first timed step.
    vx::bench::deliverEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        // Positions count from 1, so a position equal to the count is the last paper. Going back
        // to the first keeps the loop going for any number of iterations.
        if (window.position() == window.records().count())
            window.cmdFirst();
        else
            window.cmdNext();
        if (paint)
            vx::bench::deliverEvents();
    }
}

void BM_DeletePaper1000(benchmark::State& state)
{
    useBank(g_bank);
    for (auto _ : state) {
        if (!vx::DeleteLocalShiJuan(kPaper0))
            state.SkipWithError("delete failed");
        // The restore is not timed but must be complete before the next round, which would
        // otherwise find no paper to delete.
        state.PauseTiming();
        if (!restorePaper1000(g_bank))
            state.SkipWithError("restore failed");
        state.ResumeTiming();
    }
}

// Nothing is reset between rounds, so from the second on each starts from the numbering the
// previous one left. The 1,000 expected include paper 1's former questions, and after
// BM_DeletePaper1000 they are there only because it restored them.
void BM_RenumberPaper1000(benchmark::State& state)
{
    useBank(g_bank);
    for (auto _ : state)
        if (vx::ChongPai_XuHao(kPaper0) != 1000)
            state.SkipWithError("renumbering failed");
}

void BM_HandOver1000(benchmark::State& state)
{
    useBank(g_handOverBank);
    for (auto _ : state) {
        const vx::GuiShuJieGuo r = vx::GuiShu_QuanBu(QStringLiteral("张三"));
        if (!r.committed || r.shiTiFaBiaoHao != 1000 || r.shiJuanBianHao != 2)
            state.SkipWithError("hand-over failed");
        state.PauseTiming();
        if (!undoHandOver(g_handOverBank))
            state.SkipWithError("undo failed");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NextPaper)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The count is fixed because the library would otherwise choose it from the timed part alone, with
// an untimed restore added to each iteration. 5 iterations in 3 repetitions make 15 deletes.
BENCHMARK(BM_DeletePaper1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenumberPaper1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HandOver1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    vx::bench::WidgetBenchApp app(argc, argv);

    QTemporaryDir dir;
    g_bank = dir.path() + QStringLiteral("/Vexa100.mdb");
    g_handOverBank = dir.path() + QStringLiteral("/HandOver.mdb");
    // The copy is taken before preparePaper1000 merges the papers, since BM_HandOver1000 expects
    // two of them. The chain stops at the first failure, so no step works on a bank that was not
    // made.
    if (!dir.isValid() || !vx::bench::makeLargeBank(g_bank, 200, 500) || !QFile::copy(g_bank, g_handOverBank)
        || !preparePaper1000(g_bank) || !prepareHandOver(g_handOverBank)) {
        std::fprintf(stderr, "bench_papers: cannot make the banks\n");
        return 1;
    }
    vx::AppState& s = vx::app();
    s.ChengXuMuLu = dir.path() + QLatin1Char('/');
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    useBank(g_bank);
    vx::loadAllLookupLists();

    return vx::bench::runRegisteredBenchmarks(argc, argv);
}
