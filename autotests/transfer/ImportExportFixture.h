#pragma once
// The import and export window opened offscreen on a fresh local database with the base
// data and its lookup lists: papers, question files in GBK and finders for the window's
// controls by their design names.
#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/MekLieBiao5ID.h"
#include "core/PaperCounts.h"
#include "platform/db/DbConnection.h"
#include "platform/text/GbkCodes.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TextCases.h"
#include "transfer/FrmDaoRuChu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

// One stored question, as the tests add them.
struct StoredQuestion {
    QString id;
    QString type = "2";
    int order = 10;
    QString stem = "题干";
    QStringList options = {" 甲", " 乙", " 丙", " 丁", " 戊"};
    QString answer = "A";
    QString explanation = "解答文字";
};

struct ImportExportTest : ::testing::Test {
    TempLocalDb db;
    RecordingNotifier notes;
    QTemporaryDir files;
    std::unique_ptr<FrmDaoRuChu> window;
    // The file dialog's calls (title, filter, save) and its answer.
    QStringList dialogCalls;
    QString dialogAnswer;

    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(files.isValid());
        loadAllLookupLists();
        app().MyUserInfo.用户号 = "单机用户";
        app().MyUserInfo.信誉度 = 1;
    }
    void TearDown() override { window.reset(); }

    // A paper with its five codes; it becomes the current paper when current is set.
    void addPaper(const QString& id, const QString& owner = "单机用户", bool current = true,
                  const QStringList& codes = {"0101", "01", "0101", "2", "01"})
    {
        ASSERT_TRUE(db.exec("Insert Into 试卷库 (编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度) Values (?, ?, ?, ?, ?, ?, ?, ?)",
                            {id, "试卷" + id, owner, codes[0], codes[1], codes[2], codes[3], codes[4]}));
        if (current)
            makeCurrent(id);
    }
    void makeCurrent(const QString& id)
    {
        app().MyUserInfo.试卷号 = id;
        ASSERT_TRUE(TongJi_TiShu(id));
        ASSERT_TRUE(DuRu_DangQianShiJuan(id));
    }
    // count plain questions of the given type in one statement (IDs paper + 4 digits).
    void fillPaper(const QString& paper, int count, const QString& type = "2")
    {
        ASSERT_TRUE(db.exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < ?) "
                            "Insert Into 总题库 (发表号, 试卷号, 性质, 排序, 问题) "
                            "Select ? || printf('%04d', i), ?, ?, i * 10, '题' From n",
                            {count, paper, paper, type}));
    }
    void addQuestion(const QString& paper, const StoredQuestion& q)
    {
        ASSERT_TRUE(db.exec("Insert Into 总题库 (发表号, 试卷号, 用户号, 性质, 排序, 问题, 选A, 选B, 选C, 选D, 选E, 答案, 解答) "
                            "Values (?, ?, '单机用户', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {q.id, paper, q.type, q.order, q.stem, q.options.value(0), q.options.value(1),
                             q.options.value(2), q.options.value(3), q.options.value(4), q.answer, q.explanation}));
    }

    FrmDaoRuChu& open()
    {
        window = std::make_unique<FrmDaoRuChu>();
        window->setFileDialog([this](const QString& title, const QString& filter, bool save) {
            dialogCalls << title + "|" + filter + "|" + (save ? "save" : "open");
            return dialogAnswer;
        });
        window->show();
        return *window;
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& lineEdit) { return child<QLineEdit>(lineEdit)->text(); }
    void setFile(const QString& path) { child<QLineEdit>("TxtWenJian")->setText(path); }
    void execute() { child<QPushButton>("dcBut执行")->click(); }
    void toExport() { child<QRadioButton>("OptionDaoChu")->click(); }
    void toImport() { child<QRadioButton>("OptionDaoRu")->click(); }
    void tick(const QString& box, bool on) { child<QAbstractButton>(box)->setChecked(on); }
    void choose(const QString& combo, const QString& item)
    {
        auto* c = child<QComboBox>(combo);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // A question file in GBK with the given line end.
    QString writeFile(const QString& name, const QStringList& lines, const QString& lineEnd = "\r\n")
    {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toGbk(lines.join(lineEnd) + lineEnd));
        return path;
    }
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The rows of a paper in 排序 order, each column by name.
    QList<QSqlRecord> rows(const QString& paper)
    {
        QList<QSqlRecord> out;
        vx::db::DbConnection conn(app().CnnLocal);
        QSqlQuery q;
        if (!conn.open() || !conn.exec(q, "Select * From 总题库 Where 试卷号 = ? Order By 排序, 发表号", {paper}))
            return out;
        while (q.next())
            out << q.record();
        return out;
    }
    int count(const QString& sql, const QVariantList& values = {}) { return db.scalar(sql, values).toInt(); }
};

} // namespace vx::test
