// The question import and export at scale, with the local file kept open as the
// program keeps it (core/LocalFileKeeper.h).
//  - Import: 10,000 generated questions, eight GBK files of 1,250 into two papers, each
//    through the window's execute button (FrmDaoRuChu, the confirmation answered Yes by
//    the recording notifier), against a raw SQLite insert of the same 10,000 rows (one
//    prepared statement, one transaction) into an empty database of the same schema.
//  - Export: every question of a 9,000-question paper ("全 部") to TXT and to RTF.
#include "../autotests/support/RecordingNotifier.h"
#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "core/MekLieBiao5ID.h"
#include "core/PaperCounts.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"
#include "platform/text/GbkCodes.h"
#include "platform/ui/AppSetup.h"
#include "transfer/FrmDaoRuChu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// 8 x 1,250 gives the 10,000 questions. main() hands out the files four to a paper, so a change to
// kFiles must be matched there.
constexpr int kFiles = 8;
constexpr int kPerFile = 1250;
// One column order for reading the rows back, binding them in the raw insert and copying them.
// makeBigPaper() replaces the run "试卷号, 排序, 发表号" as text, so those three must stay together with
// this exact spacing.
const QString kColumns = QStringLiteral(
    "用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 试卷号, 排序, 发表号, 近关联, 问题, 问TXT, "
    "图片, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 解答, 答题秒数, 修改数, 答题数, 答对数, 得分数, 上传数, 下载数, 虚拟金, 随机数");

// One file of questions in the forms teachers write: single and multiple choice, true or
// false, fill-in and (one in ten) knowledge cards, with page references.
QByteArray questionFile(int file)
{
    QStringList lines = {QStringLiteral("第%1章　练习").arg(file + 1)};
    for (int i = 0; i < kPerFile; ++i) {
        // Numbering runs on across the files: file 0 ends at 1250, file 1 starts at 1251 and file
        // 7 ends at 10000.
        const int n = file * kPerFile + i + 1;
        lines << QString();
        // Each ten questions hold one card, two single choice, two multiple choice, three true or
        // false and two fill-in. That makes 1,000 cards in all and leaves the 9,000 other
        // questions that the export needs.
        switch (i % 10) {
        case 0:
            lines << QStringLiteral("%1、知识卡片：第%1条知识的内容，需要记住的要点。").arg(n);
            break;
        case 1:
        case 2:
            // arg() fills both %1 marks with the same number. The page stays within 1 to 400:
            // question 2 cites P3.
            lines << QStringLiteral("%1、下列说法正确的是哪一个？这是第%1题。").arg(n) << QStringLiteral("A、选项甲%1").arg(n)
                  << QStringLiteral("B、选项乙") << QStringLiteral("C、选项丙") << QStringLiteral("D、选项丁")
                  << QStringLiteral("答案：B") << QStringLiteral("解析：见教材P%1。").arg(n % 400 + 1);
            break;
        case 3:
        case 4:
            // Options share lines here and use a dot, unlike the single-choice form above, so the
            // import also has to split a line into options.
            lines << QStringLiteral("%1、下列哪些是正确的？（多选）").arg(n) << QStringLiteral("A.甲 B.乙")
                  << QStringLiteral("C.丙 D.丁") << QStringLiteral("E.戊") << QStringLiteral("正确答案：ACE")
                  << QStringLiteral("解答：第%1页有详细说明。").arg(n % 300 + 1);
            break;
        case 5:
        case 6:
        case 7:
            lines << QStringLiteral("%1、地球绕太阳运行，第%1题。").arg(n) << QStringLiteral("A.对") << QStringLiteral("B.错")
                  << QStringLiteral("答案：A");
            break;
        default:
            lines << QStringLiteral("%1、圆周率约等于多少？（填空）").arg(n) << QStringLiteral("答案：3.14")
                  << QStringLiteral("解析：圆周率是圆的周长与直径之比。");
            break;
        }
    }
    return vx::toGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Makes a new database in the folder and points the global state at it. The state is reset first,
// since the paths are then written into it, and the file must exist before it is held open and the
// lookup lists are read. Whatever runs afterwards through CnnLocal works on this database.
bool openDatabase(const QString& dir)
{
    QDir().mkpath(dir);
    vx::resetAppState();
    vx::AppState& s = vx::app();
    s.ChengXuMuLu = dir + QLatin1Char('/');
    s.ShuJuKuWenJian = s.ChengXuMuLu + QStringLiteral("Vexa100.mdb");
    s.CnnLocal = vx::localConnectionString(s.ShuJuKuWenJian, {});
    if (!vx::createLocalDatabase(s.ShuJuKuWenJian))
        return false;
    vx::keepLocalFileOpen(s.CnnLocal); // as the program's start does
    vx::loadAllLookupLists();
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    s.MyUserInfo.信誉度 = 8;
    return true;
}

bool addPaper(const QString& id)
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    return conn.open()
           && conn.exec(q, QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度) "
                                          "Values (?, ?, '单机用户', '0101', '01', '0101', '2', '01')"),
                        {id, QStringLiteral("试卷") + id});
}

// The paper's row must already exist, so addPaper() comes first. The count runs before the paper
// is read in, and a failed count skips the reading.
bool makeCurrent(const QString& id)
{
    vx::app().MyUserInfo.试卷号 = id;
    return vx::TongJi_TiShu(id) && vx::DuRu_DangQianShiJuan(id);
}

// Gives null when no child has both this object name and this type. The callers use the result
// directly, so the names here must follow those in the window.
template <typename W>
W* child(QWidget& w, const char* name)
{
    return w.findChild<W*>(QString::fromUtf8(name));
}

// Runs the window's execute button on the file; true when the summary is the success one.
bool execute(vx::FrmDaoRuChu& window, const QString& file, vx::test::RecordingNotifier& notes, const QString& success)
{
    child<QLineEdit>(window, "TxtWenJian")->setText(file);
    // Clears the messages of earlier files, so that an old success cannot be taken for this one.
    notes.clear();
    child<QPushButton>(window, "dcBut执行")->click();
    // The last message must match word for word, including the count. With no message at all the
    // index is -1 and value() gives an empty string, which counts as failure.
    if (notes.texts().value(notes.messages.size() - 1) == success)
        return true;
    std::fprintf(stderr, "unexpected: %s\n", qPrintable(notes.texts().join(QStringLiteral(" | "))));
    return false;
}

// Returns an empty list on failure, which main() notices by comparing the row count. Values are
// kept by position in kColumns order, ready for binding.
QList<QVariantList> storedRows()
{
    QList<QVariantList> rows;
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, QStringLiteral("Select ") + kColumns + QStringLiteral(" From 总题库")))
        return rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

// The raw insert: one connection, one prepared statement, one transaction.
qint64 rawInsertMs(const QList<QVariantList>& rows)
{
    // Started before the connection is opened, so opening, preparing and committing all count
    // towards the raw time.
    QElapsedTimer t;
    t.start();
    vx::db::DbConnection conn(vx::app().CnnLocal);
    if (!conn.open())
        return -1;
    vx::db::Transaction tx(conn);
    QSqlQuery q(conn.database());
    QString marks = QStringLiteral("?");
    // One mark for each value of the first row: three columns would give "?, ?, ?".
    for (int i = 1; i < rows.value(0).size(); ++i)
        marks += QStringLiteral(", ?");
    if (!q.prepare(QStringLiteral("Insert Into 总题库 ( ") + kColumns + QStringLiteral(" ) Values ( ") + marks + QStringLiteral(" )")))
        return -1;
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i]);
        if (!q.exec())
            return -1;
    }
    q.finish();
    // The time is read only after the commit has succeeded, so the cost of the commit is included;
    // -1 stands for any failure.
    return tx.commit() ? t.elapsed() : -1;
}

// A paper of 9,000 questions copied from the imported ones, knowledge cards left out.
bool makeBigPaper(const QString& id)
{
    vx::db::DbConnection conn(vx::app().CnnLocal);
    QSqlQuery q;
    QString copied = kColumns;
    // The rowid makes the new keys distinct: row 12 gets sort value 120 and the paper id followed
    // by 00012. The two marks take the paper id and the key's prefix, hence the id bound twice.
    copied.replace(QStringLiteral("试卷号, 排序, 发表号"), QStringLiteral("?, rowid * 10, ? || printf('%05d', rowid)"));
    return addPaper(id) && conn.open()
           && conn.exec(q, QStringLiteral("Insert Into 总题库 ( ") + kColumns + QStringLiteral(" ) Select ") + copied
                               + QStringLiteral(" From 总题库 Where 性质 <> '0' Order By rowid Limit 9000"),
                        {id, id});
}

} // namespace

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication application(argc, argv);
    vx::ui::setUpApplication();
    vx::test::RecordingNotifier notes;
    QTemporaryDir work;
    const QString importDir = work.filePath(QStringLiteral("import"));
    if (!work.isValid() || !openDatabase(importDir) || !addPaper(QStringLiteral("单机用户K26C0001"))
        || !addPaper(QStringLiteral("单机用户K26C0002"))) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    // The files are generated and written before the timer starts.
    QStringList files;
    for (int f = 0; f < kFiles; ++f) {
        files << work.filePath(QStringLiteral("q%1.txt").arg(f));
        QFile out(files.last());
        if (!out.open(QIODevice::WriteOnly) || out.write(questionFile(f)) < 0)
            return 1;
    }

    QElapsedTimer t;
    t.start();
    // Paper 1 takes files 0 to 3 and paper 2 files 4 to 7. The paper is made current before its
    // window is built, and both steps are inside the import time.
    for (int p = 0; p < 2; ++p) {
        if (!makeCurrent(QStringLiteral("单机用户K26C000%1").arg(p + 1)))
            return 1;
        vx::FrmDaoRuChu window;
        for (int f = p * 4; f < p * 4 + 4; ++f)
            if (!execute(window, files[f], notes, QStringLiteral("已成功导入 %1 道试题！").arg(kPerFile)))
                return 1;
    }
    const qint64 importMs = t.elapsed();

    const QList<QVariantList> rows = storedRows();
    // The rows must be read before this call, because openDatabase() turns CnnLocal to the empty
    // raw database. The size check also stops a partial import from being compared.
    if (rows.size() != kFiles * kPerFile || !openDatabase(work.filePath(QStringLiteral("raw"))))
        return 1;
    const qint64 rawMs = rawInsertMs(rows);
    if (rawMs < 0)
        return 1;
    // qMax keeps a time of 0 ms from dividing by zero. As an example, 10,000 questions in 2,000 ms
    // print as 5,000 questions/s.
    std::printf("import of %d questions (8 files, 2 papers, through the window): %lld ms (%.0f questions/s)\n",
                int(rows.size()), importMs, rows.size() * 1000.0 / qMax<qint64>(1, importMs));
    std::printf("raw insert of the same rows (one statement, one transaction):  %lld ms\n", rawMs);
    std::printf("ratio: %.2f (target: at most 2)\n", double(importMs) / qMax<qint64>(1, rawMs));

    // Export: the imported database, a paper of 9,000 questions.
    vx::AppState& s = vx::app();
    // Goes back to the imported database by setting the paths directly, as openDatabase() would
    // reset the state and try to create the file again. The file held open and the lookup lists
    // then have to be renewed for it.
    s.CnnLocal = vx::localConnectionString(importDir + QStringLiteral("/Vexa100.mdb"), {});
    s.ShuJuKuWenJian = importDir + QStringLiteral("/Vexa100.mdb");
    vx::keepLocalFileOpen(s.CnnLocal);
    vx::loadAllLookupLists();
    s.MyUserInfo.信誉度 = 8;
    // The copy comes first, so that the paper's questions are there when makeCurrent() counts
    // them.
    if (!makeBigPaper(QStringLiteral("单机用户K26C0009")) || !makeCurrent(QStringLiteral("单机用户K26C0009"))) {
        std::fprintf(stderr, "cannot make the 9,000-question paper\n");
        return 1;
    }
    vx::FrmDaoRuChu window;
    // click() is used rather than setChecked(), as only a click also emits clicked().
    child<QRadioButton>(window, "OptionDaoChu")->click();
    QComboBox* counts = child<QComboBox>(window, "Combo题数");
    counts->setCurrentIndex(counts->findText(QStringLiteral("全 部")));
    // Both exports use the same window and settings; only the file's extension differs. The
    // success text demands all 9,000 questions each time.
    for (const char* ext : {"txt", "rtf"}) {
        t.restart();
        if (!execute(window, work.filePath(QStringLiteral("export.") + QLatin1String(ext)), notes,
                     QStringLiteral("成功导出了 9000 道试题。 OK ！")))
            return 1;
        std::printf("export of a 9,000-question paper to %s: %lld ms (%lld KB)\n", ext, t.elapsed(),
                    QFileInfo(work.filePath(QStringLiteral("export.") + QLatin1String(ext))).size() / 1024);
    }
    return 0;
}
