/*
 * Gives editor tests a form running on a temporary database and reads its state back through the
 * widgets. A test inserts rows with the add helpers, then opens the form, which creates, loads and
 * shows it; the readers find child widgets by object name, so they need an open editor. What to
 * open is passed through the global app() state, not as an argument to the form. Rows default to
 * the user that SetUp puts in that state.
 */
#pragma once
// The question editor driven offscreen on a fresh local database with the base data
// (the lookup lists), papers and questions made by the test, and every message box
// recorded.
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekMain.h"
#include "editor/FrmTianJia.h"
#include "platform/ui/RichTextBox.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vx::test {

struct EditorQuestion {
    QString id;
    QString paper = QStringLiteral("P1");
    // A QVariant, like seconds and points, so a test can also store a null or a value of another
    // type.
    QVariant order = 10;
    QString type = QStringLiteral("2");
    QString answer = QStringLiteral("A");
    QString question = QStringLiteral("问题");
    QString options[5] = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                          QStringLiteral("戊")};
    QString explanation;
    QString owner = QStringLiteral("单机用户");
    QString codes[5] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("0101"), QStringLiteral("2"),
                        QStringLiteral("03")}; // 位置 阶段 类别 性质 (set from type) 难度
    QVariant seconds = 60;
    QVariant points = 1.5;
    QString picture, picture2;
};

inline EditorQuestion editorQuestion(const QString& id, int order, const QString& type = QStringLiteral("2"),
                                     const QString& answer = QStringLiteral("A"))
{
    EditorQuestion q;
    q.id = id;
    q.order = order;
    q.type = type;
    q.answer = answer;
    return q;
}

struct EditorTest : ::testing::Test {
    TempLocalDb db;
    RecordingNotifier notes;
    std::unique_ptr<FrmTianJia> editor;

    void SetUp() override
    {
        // A fatal failure here ends SetUp and keeps the test body from running without a database.
        ASSERT_TRUE(db.ok());
        loadAllLookupLists();
        InitMoRenDeFen();
        app().MyUserInfo.用户号 = QStringLiteral("单机用户");
        // app() outlives a single test, so this also undoes a lower value left by an earlier one;
        // at 0 the question box is disabled.
        app().MyUserInfo.信誉度 = 5;
    }
    // Destroys the form while the database and the message recorder still exist.
    void TearDown() override { editor.reset(); }

    void addPaper(const QString& id, const QString& name = QStringLiteral("语文"),
                  const QString& owner = QStringLiteral("单机用户"), const QString& type = QString())
    {
        // ASSERT_TRUE returns from this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度) "
                                           "Values (?, ?, ?, '01', '02', '0101', ?, '03')"),
                            {id, name, owner, type}));
    }
    void addQuestion(const EditorQuestion& q)
    {
        // The values must follow the column order. 性质 takes q.type, so codes[3] is never bound and
        // changing it has no effect on the row.
        ASSERT_TRUE(db.exec(
            QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序, 性质, 答案, 问题, 选A, 选B, 选C, 选D, 选E, 解答, 用户号, "
                           "位置, 阶段, 类别, 难度, 答题秒数, 得分数, 图片, 图片2, 发表日期) "
                           "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2023-01-02')"),
            {q.id, q.paper, q.order, q.type, q.answer, q.question, q.options[0], q.options[1], q.options[2],
             q.options[3], q.options[4], q.explanation, q.owner, q.codes[0], q.codes[1], q.codes[2], q.codes[4],
             q.seconds, q.points, q.picture, q.picture2}));
    }
    void addQuestions(const QList<EditorQuestion>& qs)
    {
        for (const EditorQuestion& q : qs)
            addQuestion(q);
    }
    // Paper P1 with the questions Q1..Qn, in that order.
    void addPaperWithQuestions(int n)
    {
        addPaper(QStringLiteral("P1"));
        // Orders go up in tens: n = 3 gives Q1 at 10, Q2 at 20 and Q3 at 30, which leaves room to
        // place a question between two others.
        for (int i = 1; i <= n; ++i)
            addQuestion(editorQuestion(QStringLiteral("Q%1").arg(i), i * 10));
    }

    // Opens the editor on the current paper (paper mode) or on one question.
    bool openPaper(const QString& paper = QStringLiteral("P1"))
    {
        app().MyUserInfo.试卷号 = paper;
        // Cleared because a question number left in the global state would otherwise still be
        // there when the form loads.
        app().ChuanDi_FaBiaoHao.clear();
        return openEditor();
    }
    bool openEditor()
    {
        // The new form is built before the assignment deletes an old one, so a test that reopens
        // resets editor first if the two must not overlap.
        editor = std::make_unique<FrmTianJia>();
        // After a failed load the form stays in editor but is not shown.
        if (!editor->load())
            return false;
        editor->show();
        return true;
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        // Matches both name and type W, so a wrong type also gives null. EXPECT is used because
        // ASSERT cannot return from a function with a result; the readers below dereference the
        // pointer, so the name must exist.
        auto* w = editor->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString field(int index) { return child<QLineEdit>(QStringLiteral("txtFields%1").arg(index))->text(); }
    ui::RichTextBox* box(int n) { return child<ui::RichTextBox>(QStringLiteral("RichTextBox%1").arg(n)); }
    QString boxText(int n) { return box(n)->text(); }
    QString answer() { return child<ui::RichTextBox>(QStringLiteral("RtxtBox14"))->text(); }
    // isHidden looks at the widget's own state, not at whether its parents are visible; isEnabled
    // below also turns false when a parent is disabled.
    bool shown(const QString& name) { return !child(name)->isHidden(); }
    bool enabled(const QString& name) { return child(name)->isEnabled(); }
    QString caption(const QString& name) { return child<QPushButton>(name)->text(); }
    QString label(const QString& name) { return child<QLabel>(name)->text(); }
    QString position() { return child<QLineEdit>(QStringLiteral("TextJiLu"))->text(); }
    QString count() { return label(QStringLiteral("LabJiLu")); }
    // Picks the name in classification list k, as a click on the list does.
    void pick(int k, const QString& name) { editor->comboDropClick(k, name); }
};

} // namespace vx::test
