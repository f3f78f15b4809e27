/*
 * Gives each test its own bank, message recorder, clock and screen. A test writes its questions
 * first, then the user's rows on them, and calls open(), which reads the user into the globals
 * before the screen loads. From there it drives the screen by clicks, keys and direct timer ticks,
 * and checks the result both in the widgets and in the database.
 */
#pragma once
// The test screen driven offscreen on a fresh local database: questions and the current
// user's test rows written directly, the window opened as the settings window opens it.
#include "core/AppState.h"
#include "core/MekUser.h"
#include "mocktest/FrmKaoShi.h"
#include "mocktest/MockTestBank.h"
#include "support/RecordingNotifier.h"
#include "support/TestPictures.h"
#include "support/TestClock.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

struct KaoShiFixture : ::testing::Test {
    MockTestBank bank;
    RecordingNotifier notes;
    TestClock clock;
    std::unique_ptr<FrmKaoShi> screen;

    void SetUp() override
    {
        ASSERT_TRUE(bank.ok());
        // The starting point of each test: 90 minutes allowed, none used, and 0.5 as the option
        // score. open() reads this row, so a test that needs other values must change it before
        // then.
        ASSERT_TRUE(bank.setUser(QStringLiteral("考试分钟 = 90, 已用分钟 = 0, 考题号 = '模拟考试', 得分选项 = 0.5")));
    }
    // Destroys the screen while the bank, the recorder and the clock still exist.
    void TearDown() override { screen.reset(); }

    // A question of the bank with its options (plain text), owned by owner.
    bool question(const QString& id, int type, const QString& answer, const QStringList& options = {},
                  const QString& owner = QStringLiteral("单机用户"))
    {
        QVariantList values{id, QString::number(type), answer, owner};
        // Missing options are bound as empty strings, so the five placeholders are filled whatever
        // the list's length; two options leave C, D and E empty.
        for (int i = 0; i < 5; ++i)
            values << (i < options.size() ? options.at(i) : QString());
        // The question starts with 7 answers, 3 of them right, so counters() gives {3, 7} until
        // the screen changes them.
        return bank.db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 性质, 答案, 用户号, 选A, 选B, 选C, 选D, 选E, "
                                           "问题, 位置, 阶段, 类别, 难度, 答题数, 答对数) Values (?, 'P1', ?, ?, ?, ?, ?, "
                                           "?, ?, ?, '问题', '01', '02', '0201', '03', 7, 3)"),
                            values);
    }
    // A test row of the user on the question.
    bool testRow(const QString& id, double points, const QString& user = QStringLiteral("单机用户"))
    {
        // The type is copied from the question, which must therefore be inserted first; otherwise
        // the row gets NULL.
        return bank.db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考类, 考试人, 性质, 得分数) "
                                           "Values (?, '无', ?, (Select 性质 From 总题库 Where 发表号 = ?), ?)"),
                            {id, user, id, points});
    }
    void open()
    {
        DuQuBenDiUser(QStringLiteral("单机用户"));
        screen = std::make_unique<FrmKaoShi>();
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_TRUE(screen->load());
        screen->show();
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        auto* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& name) { return child<QLabel>(name)->text(); }
    QString caption(const QString& name) { return child<QPushButton>(name)->text(); }
    // Asks for the widget's own hidden state, so a hidden parent does not make it count as hidden.
    bool shown(const QString& name) { return !child(name)->isHidden(); }
    // A rich box takes its clicks on its viewport.
    void click(const QString& name)
    {
        QWidget* w = child(name);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            w = area->viewport();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(screen.get(), Qt::Key(k), m); }
    QString shownId() { return text(QStringLiteral("lblLabels9")); }
    int position() { return screen->rows().position(); }
    QPushButton* sheet(int i) { return child<QPushButton>(QStringLiteral("dcButton1_%1").arg(i)); }
    QColor colour(QPushButton* b) { return b->palette().color(QPalette::Button); }
    QColor legend(int k) { return colour(child<QPushButton>(QStringLiteral("dcButColor%1").arg(k))); }
    QColor sheetColour(int i) { return colour(sheet(i)); }
    void ticks(int n)
    {
        // Calls the handler directly, so many seconds of test time pass without waiting.
        for (int i = 0; i < n; ++i)
            screen->timerTick();
    }
    QVariant testColumn(const QString& id, const QString& column)
    {
        // A column name cannot be bound as a value, so it is joined into the text.
        return bank.db.scalar(QStringLiteral("Select ") + column + QStringLiteral(" From 考题库 Where 发表号 = ?"), {id});
    }
    std::pair<int, int> counters(const QString& id)
    {
        return {bank.db.scalar(QStringLiteral("Select 答对数 From 总题库 Where 发表号 = ?"), {id}).toInt(),
                bank.db.scalar(QStringLiteral("Select 答题数 From 总题库 Where 发表号 = ?"), {id}).toInt()};
    }
};

} // namespace vx::test
