// How long each screen that shows a question takes to show one of a given length on one
// line: the study screen, the question editor, the simulated-test screen and the import
// window's preview, from opening (or, in the preview, from setting the stem) to the
// first paint with the question box laid out whole. The stem is stored as the import
// stores it (the rich box's RTF). Three kinds of line: Chinese characters, one long
// ASCII word (no break opportunity) and English words. Each figure is the median of
// three runs with the spread (min–max) and its ratio to a 10-character stem in the same
// screen in the same run. It chooses the import's bound on a question's length
// (kMaxImportQuestionChars): the longest that every screen shows in well under a second.
//
//   build/bench/bench_long_question [largest length, default 200000]
#include "../autotests/support/RecordingNotifier.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekMain.h"
#include "core/MekUser.h"
#include "display/ScreenClass.h"
#include "editor/FrmTianJia.h"
#include "mocktest/FrmKaoShi.h"
#include "core/CurrentPaper.h"
#include "core/PaperCounts.h"
#include "platform/db/DbConnection.h"
#include "platform/text/GbkCodes.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/RichTextBox.h"
#include "study/FrmKuanPing.h"
#include "study/StudyPlan.h"
#include "transfer/FrmDaoRuChu.h"
#include "transfer/RichBoxText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kPaper = QStringLiteral("单机用户K26C0001");
const QString kId = QStringLiteral("单机用户K26C00010001");

bool run(const QString& sql, const QVariantList& values = {})
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    return conn.open() && conn.exec(q, sql, values);
}

bool openDatabase(const QString& dir)
{
    vx::resetAppState();
    vx::AppState& s = vx::app();
    s.ChengXuMuLu = dir + QLatin1Char('/');
    s.ShiTiTuMuLu = s.ChengXuMuLu;
    s.LinShiTu1 = s.ChengXuMuLu + QStringLiteral("MyTempTu01");
    s.LinShiTu2 = s.ChengXuMuLu + QStringLiteral("MyTempTu02");
    s.ShuJuKuWenJian = s.ChengXuMuLu + QStringLiteral("Vexa100.mdb");
    s.CnnLocal = vx::localConnectionString(s.ShuJuKuWenJian, {});
    if (!vx::createLocalDatabase(s.ShuJuKuWenJian))
        return false;
    vx::keepLocalFileOpen(s.CnnLocal);
    vx::loadAllLookupLists();
    vx::InitMoRenDeFen();
    vx::setScreenClass(2);
    s.JingSaiMiaoShu = 60;
    return run(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度) "
                              "Values (?, '长题', '单机用户', '01', '02', '0101', '2', '03')"),
               {kPaper})
        && run(QStringLiteral("Update 用户表 Set 考试分钟 = 90, 已用分钟 = 0, 考题号 = '模拟考试' Where 用户号 = '单机用户'"));
}

// One question of the paper with the stem, and the user's one test row on it.
bool storeQuestion(const QString& stem)
{
    return run(QStringLiteral("Delete From 总题库")) && run(QStringLiteral("Delete From 考题库"))
        && run(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序, 性质, 答案, 问题, 选A, 选B, 用户号, 位置, 阶段, 类别, "
                              "难度, 答题秒数, 得分数, 发表日期) Values (?, ?, 10, '2', 'A', ?, ?, ?, '单机用户', '01', '02', "
                              "'0101', '03', 60, 1, '2026-01-02')"),
               {kId, kPaper, vx::richBoxRtf(stem), vx::richBoxRtf(QStringLiteral("对")),
                vx::richBoxRtf(QStringLiteral("错"))})
        && run(QStringLiteral("Insert Into 考题库 (发表号, 考类, 考试人, 性质, 得分数) Values (?, '无', '单机用户', '2', 1)"),
               {kId});
}

// Shown, painted once, and every rich box laid out whole (what scrolling needs).
void showWhole(QWidget& w)
{
    w.show();
    QApplication::processEvents();
    (void)w.grab();
    for (vx::ui::RichTextBox* box : w.findChildren<vx::ui::RichTextBox*>())
        (void)box->document()->size();
    QApplication::processEvents();
}

// Milliseconds to open and show the screen on the stored question.
using Screen = std::function<double()>;

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

double studyScreen()
{
    vx::app().MyUserInfo.试卷号 = kPaper;
    vx::prepareStudy(vx::StudyOrder::Sequential);
    return timed([] {
        vx::FrmKuanPing screen;
        if (screen.load())
            showWhole(screen);
    });
}

double editorScreen()
{
    vx::app().MyUserInfo.试卷号 = kPaper;
    vx::app().ChuanDi_FaBiaoHao.clear();
    return timed([] {
        vx::FrmTianJia editor;
        if (editor.load())
            showWhole(editor);
    });
}

double testScreen()
{
    vx::DuQuBenDiUser(QStringLiteral("单机用户"));
    return timed([] {
        vx::FrmKaoShi screen;
        if (screen.load())
            showWhole(screen);
    });
}

// The import window's preview: its stem box takes the stored RTF, as after an import.
double importPreview(const QString& stem)
{
    vx::app().MyUserInfo.试卷号 = kPaper;
    vx::FrmDaoRuChu window;
    showWhole(window);
    auto* box = window.findChild<vx::ui::RichTextBox*>(QStringLiteral("RtxtBox1"));
    const QString rtf = vx::richBoxRtf(stem);
    return timed([&] {
        box->setTextRtf(rtf);
        showWhole(window);
    });
}

// The import of a file holding one question of `length` characters on one line, through
// the window's execute button: the time to its refusal (or its summary) and the last message.
std::pair<double, QString> importOneLine(const QString& dir, int length)
{
    const QString file = dir + QStringLiteral("/long.txt");
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return {-1, {}};
        out.write(vx::toGbk(QStringLiteral("标题\r\n\r\n1、") + QString(length, QLatin1Char('x')) + QStringLiteral("\r\n")));
    }
    run(QStringLiteral("Delete From 总题库"));
    vx::app().MyUserInfo.试卷号 = kPaper;
    vx::TongJi_TiShu(kPaper);
    vx::DuRu_DangQianShiJuan(kPaper);
    vx::test::RecordingNotifier notes;
    vx::FrmDaoRuChu window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("TxtWenJian"))->setText(file);
    const double ms = timed([&] {
        window.findChild<QPushButton*>(QStringLiteral("dcBut执行"))->click();
        showWhole(window);
    });
    return {ms, notes.texts().value(notes.messages.size() - 1).left(24)};
}

struct Figure {
    double median, min, max;
};

Figure measure(const std::function<double()>& once)
{
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i)
        ms.push_back(once());
    std::sort(ms.begin(), ms.end());
    return {ms[1], ms.front(), ms.back()};
}

QString line(const QString& kind, int length)
{
    if (kind == QLatin1String("chinese"))
        return QString(length, QChar(u'题'));
    if (kind == QLatin1String("one-word"))
        return QString(length, QLatin1Char('x'));
    QString words = QStringLiteral("word ").repeated(length / 5 + 1);
    words.truncate(length);
    return words;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vx::ui::prepareEnvironment();
    QApplication application(argc, argv);
    vx::ui::setUpApplication();
    // The largest length shown in the screens; 0 measures the import's refusal alone.
    const int largest = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    QTemporaryDir work;
    if (!work.isValid() || !openDatabase(work.path())) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    QFile load(QStringLiteral("/proc/loadavg"));
    std::printf("load: %s", load.open(QIODevice::ReadOnly) ? load.readAll().constData() : "?\n");

    const std::pair<const char*, std::function<double(const QString&)>> screens[] = {
        {"study", [](const QString&) { return studyScreen(); }},
        {"editor", [](const QString&) { return editorScreen(); }},
        {"test", [](const QString&) { return testScreen(); }},
        {"import preview", [](const QString& stem) { return importPreview(stem); }},
    };
    std::vector<int> lengths;
    for (int n : {5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000})
        if (n <= largest)
            lengths.push_back(n);
    for (const char* kind : {"chinese", "one-word", "words"}) {
        if (largest == 0)
            break;
        std::printf("\n%s line: ms to show, median (min-max), ratio to a 10-character stem\n", kind);
        std::printf("%10s", "chars");
        for (const auto& s : screens)
            std::printf(" | %-28s", s.first);
        std::printf("\n");
        std::vector<Figure> base;
        const QString shortStem = line(QString::fromLatin1(kind), 10);
        storeQuestion(shortStem);
        for (const auto& s : screens)
            base.push_back(measure([&] { return s.second(shortStem); }));
        std::printf("%10d", 10);
        for (const Figure& f : base)
            std::printf(" | %7.1f (%6.1f-%7.1f) x1.0 ", f.median, f.min, f.max);
        std::printf("\n");
        for (int n : lengths) {
            const QString stem = line(QString::fromLatin1(kind), n);
            if (!storeQuestion(stem))
                return 1;
            std::printf("%10d", n);
            for (size_t i = 0; i < std::size(screens); ++i) {
                const Figure f = measure([&] { return screens[i].second(stem); });
                std::printf(" | %7.1f (%6.1f-%7.1f) x%-4.0f", f.median, f.min, f.max, f.median / base[i].median);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    // What the import does with such a file: refused before anything is written.
    for (int n : {10000, 20001, 10 * 1000 * 1000, 30 * 1000 * 1000}) {
        const auto [ms, said] = importOneLine(work.path(), n);
        std::printf("\nimport of one question of %d characters on one line: %.0f ms, \"%s\"", n, ms, qPrintable(said));
    }
    std::printf("\n");
    std::printf("\nload: ");
    QFile again(QStringLiteral("/proc/loadavg"));
    std::printf("%s", again.open(QIODevice::ReadOnly) ? again.readAll().constData() : "?\n");
    return 0;
}
