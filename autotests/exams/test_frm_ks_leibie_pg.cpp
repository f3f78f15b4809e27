// The category editor driven offscreen against the real server: the blank page for
// anyone but the category administrators, adding, editing and deleting through the
// grid and one update, the condition test, and the position box.
#include "remote_core/ExamServerFixture.h"

#include "display/ScreenTwips.h"
#include "core/ExamLimits.h"
#include "core/MekSqlKaoShiCategory.h"
#include "exams/FrmKsLeibie.h"
#include "support/ScopedSeam.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace vx;
using test::ExamServerTest;

namespace {

// Drives the category editor through its own widgets and judges it by the grid model, the recorded
// notes and rows read straight from the server. A test stores its rows and sets the level first,
// then calls open(), which must come before the other helpers because they use the form and grid
// pointers it fills. Edits and deletions stay in the grid model until cmdUpdate is clicked, so the
// tests look at the server both before and after that click. A new open() replaces the form and
// reads the rows afresh, so a row number found earlier may no longer fit.
class FrmKsLeibieTest : public ExamServerTest {
protected:
    void open()
    {
        // The new form is built before the old one is destroyed. From that moment grid and
        // position point into the dead form until the lines below set them again.
        form = std::make_unique<FrmKsLeibie>();
        form->load();
        // Widgets are found by object name, so renaming one in the form leaves a null pointer here
        // and the next helper call crashes.
        grid = form->findChild<QTableView*>(QStringLiteral("grdDataGrid"));
        position = form->findChild<QLineEdit*>(QStringLiteral("TextJiLu"));
    }
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QString::fromUtf8(name)); }
    void click(const char* name) const { button(name)->click(); }
    // Walks the key column from the top and returns the first row showing the text, or -1 if there
    // is none. Deletions shift rows, so callers look a row up again instead of keeping its number.
    int rowOf(const QString& category) const
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, kCategoryKeyColumn).data().toString() == category)
                return r;
        return -1;
    }
    // Writes through the model as a cell editor would on commit, without opening one. The result
    // of setData is dropped, so a refused edit shows only in a later expectation.
    void edit(int row, int column, const QString& text) const
    {
        grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
    }
    // The current row is what cmdDelete and the condition test work on, so a test chooses a row
    // before clicking either.
    void choose(int row) const { grid->setCurrentIndex(grid->model()->index(row, 0)); }

    std::unique_ptr<FrmKsLeibie> form;
    QTableView* grid = nullptr;
    QLineEdit* position = nullptr;
};

} // namespace

TEST_F(FrmKsLeibieTest, AnyoneButZolOrMekAtEightGetsABlankPageWithOnlyClose)
{
    test::MakerAccounts accounts(test::kExamAdminPassword);
    struct Case {
        const char* user;
        int level;
        bool allowed;
    };
    // Both name and level count: Mek fails at 7 and passes at 9, Gly fails even at 9, and "mek"
    // fails because the name is compared with case. Zol at 8 shows that 8 is already enough.
    for (const Case c : {Case{"Mek", 7, false}, Case{"Gly", 9, false}, Case{"mek", 9, false}, Case{"Zol", 8, true},
                         Case{"Mek", 9, true}}) {
        SCOPED_TRACE(std::string(c.user) + ' ' + std::to_string(c.level));
        app().MyUserInfo.用户号 = QString::fromUtf8(c.user);
        app().MyUserInfo.信誉度 = quint8(c.level);
        notes.clear();
        // User and level are set before this call because the page has decided what to show by the
        // time open() returns.
        open();
        EXPECT_EQ(notes.texts().isEmpty(), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("用户身份不允许执行此远程操作，已锁定各项按钮！")});
            EXPECT_EQ(form->windowTitle(), QStringLiteral("没有操作数据的权限，显示空白页！"));
        } else {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("考试类别远程设置页"));
        }
        // The form is never shown in this test, so isVisible() would be false in every case.
        // isVisibleTo() asks whether the grid would appear once the form does.
        EXPECT_EQ(grid->isVisibleTo(form.get()), c.allowed);
        EXPECT_EQ(grid->isEnabled(), c.allowed);
        for (const char* name : {"cmdAdd", "cmdUpdate", "cmdDelete", "cmdRefresh", "Command测试"})
            EXPECT_EQ(button(name)->isEnabled(), c.allowed) << name;
        // Close must work even on the blank page, or a refused user could not leave by the button.
        EXPECT_TRUE(button("cmdClose")->isEnabled());
    }
}

TEST_F(FrmKsLeibieTest, AdministratorAddsEditsAndDeletesThroughTheGridAndOneUpdate)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QStringLiteral("1=1")));
    // The examinee belongs to the category deleted below and proves that the deletion does not
    // reach the examinee table.
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K1")), 0);
    open();
    ASSERT_TRUE(notes.texts().isEmpty());

    click("cmdAdd");
    // A new row goes to the end of the grid, so its index is the row count less one.
    const int added = grid->model()->rowCount() - 1;
    EXPECT_EQ(grid->currentIndex().row(), added);
    // The box counts from one while the model counts from zero: row index 4 reads as record 5.
    EXPECT_EQ(position->text(), QStringLiteral("第 %1 条记录").arg(added + 1));
    edit(added, kCategoryKeyColumn, category(QStringLiteral("C")));
    edit(added, kCategoryConditionColumn, paperCondition());
    // Column 9 holds the minutes, read back below as 总分钟数.
    edit(rowOf(category(QStringLiteral("A"))), 9, QStringLiteral("120"));

    choose(rowOf(category(QStringLiteral("B"))));
    // The answer is queued before the click because the question is asked and answered inside it.
    notes.answers = {true};
    click("cmdDelete");
    // The single message is the deletion question itself; adding and editing raised none.
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("确信要删除你选中的[ ") + category(QStringLiteral("B")) + QStringLiteral(" ]考类信息吗？---但不删除考生及试题集"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("请谨慎操作！"));
    // Nothing is written before the update.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("B"))}).toInt(), 1);

    click("cmdUpdate");
    // Still the one message from the deletion, so a successful update says nothing.
    EXPECT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("B"))}).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 条件串 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("C"))}).toString(),
              paperCondition());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 总分钟数 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("A"))}).toInt(), 120);
    // The category is gone from its table, yet its examinee is still stored, as the question
    // promised.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE 考类 = ?"), {category(QStringLiteral("B"))}).toInt(), 1);
    // The rows were read again: the grid shows the server's rows.
    EXPECT_GE(rowOf(category(QStringLiteral("C"))), 0);
    EXPECT_LT(rowOf(category(QStringLiteral("B"))), 0);
}

TEST_F(FrmKsLeibieTest, RefusedUpdateShowsTheServerTextAndKeepsTheEditsPending)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    open();
    const int a = rowOf(category(QStringLiteral("A")));
    // The minutes are given as a word, not as digits, so the update cannot go through.
    edit(a, 9, QStringLiteral("九十"));
    click("cmdUpdate");
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_FALSE(notes.texts()[0].isEmpty());
    // The row number from before the click still holds, because a refused update does not read the
    // rows again.
    EXPECT_EQ(grid->model()->index(a, 9).data().toString(), QStringLiteral("九十"));
    edit(a, 9, QStringLiteral("45"));
    click("cmdUpdate");
    // The notes were not cleared, so a count of one means that the second update was silent.
    EXPECT_EQ(notes.texts().size(), 1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 总分钟数 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("A"))}).toInt(), 45);
}

// A row that asks for more questions than the exam screen shows, or for minutes no
// exam can run with, is named before anything is sent: the row becomes the current one,
// nothing is written and the edits stay for mending.
TEST_F(FrmKsLeibieTest, ACategoryTheExamCannotRunWithIsNamedAndNothingIsSent)
{
    app().MyUserInfo.信誉度 = 9;
    const QString a = category(QStringLiteral("A"));
    ASSERT_TRUE(addCategory(a, QStringLiteral("1=1"))); // 0, 10, 20, 15, 10, 5; 90 minutes
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QStringLiteral("1=1")));
    open();
    // Column numbers come from the names, so the test does not depend on the order of the columns.
    const QStringList& columns = examCategoryColumns();
    const int single = int(columns.indexOf(QStringLiteral("单选题数")));
    const int minutes = int(columns.indexOf(QStringLiteral("总分钟数")));
    // Reads both numbers from the server as one text such as "20|90", so one comparison shows that
    // neither has changed.
    const auto stored = [&] {
        return test::serverScalar(QStringLiteral("SELECT concat_ws('|', 单选题数, 总分钟数) FROM 考类表 WHERE 考类 = ?"), {a}).toString();
    };
    struct Case {
        int column;
        const char* typed;
        QString message;
    };
    // The stored question counts add up to 60, of which 20 are single choice. Typing 81 gives 60 -
    // 20 + 81 = 121, and 300 gives 340, the totals named in the messages. For the minutes, zero, a
    // negative number and a text that is not a number share one message.
    const Case cases[] = {
        {single, "81", examSetTooLargeMessage(a, 121)},
        {single, "300", examSetTooLargeMessage(a, 340)},
        {minutes, "0", categoryMinutesMessage(a)},
        {minutes, "-5", categoryMinutesMessage(a)},
        {minutes, "九十", categoryMinutesMessage(a)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Another row is made current first, so the check further down proves that the refused
        // update itself moved the selection to the faulty row.
        choose(rowOf(category(QStringLiteral("B"))));
        edit(rowOf(a), c.column, QString::fromUtf8(c.typed));
        notes.clear();
        click("cmdUpdate");
        EXPECT_EQ(notes.texts(), QStringList{c.message});
        EXPECT_EQ(stored(), QStringLiteral("20|90"));
        // The refused text must still be in the cell, so that the user can mend it instead of
        // typing the row again.
        EXPECT_EQ(grid->model()->index(rowOf(a), c.column).data().toString(), QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->currentIndex().row(), rowOf(a));
        // Puts the stored value back, so that the next case has one fault only and its message is
        // not hidden by this one.
        edit(rowOf(a), c.column, c.column == single ? QStringLiteral("20") : QStringLiteral("90"));
    }
    // These are the accepted neighbours of the refused values: 80 single choice questions make 60
    // - 20 + 80 = 120 in all, one below the refused 121, and 1 minute is one above the refused 0.
    edit(rowOf(a), single, QStringLiteral("80"));
    edit(rowOf(a), minutes, QStringLiteral("1"));
    notes.clear();
    click("cmdUpdate");
    EXPECT_TRUE(notes.texts().isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), QStringLiteral("80|1"));
}

TEST_F(FrmKsLeibieTest, ConditionTestCountsOrRefusesAsTheConditionIs)
{
    app().MyUserInfo.信誉度 = 9;
    // The first number of a pair is the 性质 and the second how many questions have it. The paper
    // condition alone therefore counts 4 + 3 = 7, and narrowed to 性质 3 it counts 4.
    ASSERT_TRUE(addBank({{3, 4}, {2, 3}}));
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QString()));
    open();
    const int a = rowOf(category(QStringLiteral("A")));
    choose(a);
    const QString blank = QStringLiteral("条件串不能为空，请点击选择记录后，再进行测试！");
    struct Case {
        QString condition;
        QStringList messages;
    };
    // The blank texts are not all treated alike: the first ones are refused before the server is
    // asked, while the longest is sent and comes back as a syntax error. A failed run gives two
    // messages, the server's text and then a count of -1. The last case closes the parenthesis
    // around the condition early to add a second statement, and the server stops at the semicolon.
    const Case cases[] = {
        {QString(), {blank}},
        {QStringLiteral("   "), {blank}},
        {QStringLiteral("     "), {blank}},
        {QStringLiteral("      "),
         {QStringLiteral("条件串有错误，服务器不能执行：\nsyntax error at or near \")\""), QStringLiteral("本次测试共返回【 -1 】行记录！")}},
        {paperCondition(), {QStringLiteral("本次测试共返回【 7 】行记录！")}},
        {paperCondition() + QStringLiteral(" AND 性质 = '3'"), {QStringLiteral("本次测试共返回【 4 】行记录！")}},
        {QStringLiteral("1=1); DELETE FROM 考类表 WHERE (1=1"),
         {QStringLiteral("条件串有错误，服务器不能执行：\nsyntax error at or near \";\""), QStringLiteral("本次测试共返回【 -1 】行记录！")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        // No update is clicked in this test, so the count is made with the text now in the cell
        // and not with the condition stored on the server.
        edit(a, kCategoryConditionColumn, c.condition);
        notes.clear();
        click("Command测试");
        EXPECT_EQ(notes.texts(), c.messages);
    }
    // The DELETE carried by the last condition did not run: the row is still there.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("A"))}).toInt(), 1);
}

TEST_F(FrmKsLeibieTest, DeletingTheLastRowLeavesTheNewLastRowCurrent)
{
    app().MyUserInfo.信誉度 = 9;
    // The prefix is there to sort both rows behind any other categories, Y before Z. The assertion
    // after open() checks this, since the test needs Z at the very end.
    ASSERT_TRUE(addCategory(QStringLiteral("龘") + category(QStringLiteral("Y")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(QStringLiteral("龘") + category(QStringLiteral("Z")), QStringLiteral("1=1")));
    open();
    const int last = grid->model()->rowCount() - 1;
    ASSERT_EQ(rowOf(QStringLiteral("龘") + category(QStringLiteral("Z"))), last);
    choose(last);
    EXPECT_EQ(position->text(), QStringLiteral("第 %1 条记录").arg(last + 1));
    // Answering no must leave the grid as it was, so the row count is still last + 1.
    notes.answers = {false};
    click("cmdDelete");
    EXPECT_EQ(grid->model()->rowCount(), last + 1);
    notes.answers = {true};
    click("cmdDelete");
    EXPECT_EQ(grid->model()->rowCount(), last);
    // With five rows, last is 4. After the deletion four remain, the current row is index 3 and
    // the box reads record 4.
    EXPECT_EQ(grid->currentIndex().row(), last - 1);
    EXPECT_EQ(position->text(), QStringLiteral("第 %1 条记录").arg(last));
}

TEST_F(FrmKsLeibieTest, DeletingARowAboveAnotherShowsThePositionOfTheRowThatMovesUp)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(QStringLiteral("龘") + category(QStringLiteral("Y")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(QStringLiteral("龘") + category(QStringLiteral("Z")), QStringLiteral("1=1")));
    open();
    const int last = grid->model()->rowCount() - 1;
    ASSERT_EQ(rowOf(QStringLiteral("龘") + category(QStringLiteral("Y"))), last - 1);
    // Y is the last row but one. When it goes, Z takes its index, so the current index stays the
    // same while the row under it changes.
    choose(last - 1);
    notes.answers = {true};
    click("cmdDelete");
    EXPECT_EQ(grid->model()->rowCount(), last);
    EXPECT_EQ(grid->currentIndex().row(), last - 1);
    EXPECT_EQ(rowOf(QStringLiteral("龘") + category(QStringLiteral("Z"))), last - 1);
    // With five rows, last is 4: Z was record 5 and is record 4 after moving up. A box filled
    // before the row is really removed would still say 5.
    EXPECT_EQ(position->text(), QStringLiteral("第 %1 条记录").arg(last)) << "not the number of the row deleted's follower before";
}

TEST_F(FrmKsLeibieTest, OnAScreenAtMost11520TwipsHighTheWindowMovesToTheTopEdge)
{
    app().MyUserInfo.信誉度 = 9;
    struct Case {
        int heightTwips;
        bool moves;
    };
    // The limit itself still moves the window. At 15 twips to the pixel 11520 is 768 pixels, and
    // 11535 is the next pixel up, where the window stays put.
    for (const Case c : {Case{9000, true}, Case{11520, true}, Case{11535, false}, Case{16200, false}}) {
        SCOPED_TRACE(c.heightTwips);
        // Set before open(), so the form meets this screen height from its construction on. The
        // lambda refers to c, which outlives the seam within each round.
        test::ScopedSeam<ScreenTwipsSource> screen(setScreenTwipsSource, [&] { return QSize(20490, c.heightTwips); });
        open();
        // A maximised window would not keep the geometry given next, so the state is cleared
        // first.
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(40, 200, 600, 300);
        // Taken from pos() and not from the numbers above, because pos() includes the window frame
        // and y() below does too.
        const QPoint before = form->pos();
        form->show();
        // The position is read only once the window is active, so that the work done on showing it
        // has finished.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(form->y(), c.moves ? form->screen()->geometry().top() : before.y());
        // Only the height is adjusted; the window keeps its horizontal place.
        EXPECT_EQ(form->x(), before.x());
        form->hide();
    }
}

TEST_F(FrmKsLeibieTest, LostServerShowsTheDriverTextAndKeepsTheGridAndItsEdits)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));

    // Unreachable at open: a message and an empty grid, the window usable.
    app().CnnSql = test::unreachableString();
    open();
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_FALSE(notes.texts()[0].isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(grid->isVisibleTo(form.get()));

    // Lost after the read: the update fails with a message, nothing is written and the
    // edits stay pending for a later update.
    app().CnnSql = test::serverString();
    open();
    const int a = rowOf(category(QStringLiteral("A")));
    ASSERT_GE(a, 0);
    // Two kinds of change are left pending, an edited cell here and an added row below, so that
    // the failed update is tested on both.
    edit(a, 9, QStringLiteral("75"));
    click("cmdAdd");
    edit(grid->model()->rowCount() - 1, kCategoryKeyColumn, category(QStringLiteral("N")));
    // Changing the address after open() is enough to cut the server off, so the clicks below must
    // go by the current setting and not by what was set when the rows were read.
    app().CnnSql = test::unreachableString();
    notes.clear();
    click("cmdUpdate");
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_FALSE(notes.texts()[0].isEmpty());
    EXPECT_EQ(grid->model()->index(a, 9).data().toString(), QStringLiteral("75"));
    EXPECT_EQ(rowOf(category(QStringLiteral("N"))), grid->model()->rowCount() - 1);
    notes.clear();
    choose(a);
    click("Command测试");
    // The first message is the error and the second the count. value(1) gives an empty text if
    // there is no second one, so the test fails without crashing.
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("本次测试共返回【 -1 】行记录！"));

    app().CnnSql = test::serverString();
    notes.clear();
    // The same form sends what it kept: both the edited minutes and the added row arrive without
    // being typed again.
    click("cmdUpdate");
    EXPECT_TRUE(notes.texts().isEmpty());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 总分钟数 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("A"))}).toInt(), 75);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("N"))}).toInt(), 1);
}

TEST_F(FrmKsLeibieTest, AnUpdateWritesOnlyTheEditedCellsOverWhatOthersChangedMeanwhile)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    open();
    const int a = rowOf(category(QStringLiteral("A")));
    // This cell is the only pending change; the condition and the question total of the row stay
    // as they were read.
    edit(a, 9, QStringLiteral("75"));
    // Another administrator changes the condition after this window read the row.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考类表 SET 条件串 = ?, 总题数 = 33 WHERE 考类 = ?"),
                                 {paperCondition(), category(QStringLiteral("A"))}));
    // Writing the whole row would put the old condition 1=1 back over the other administrator's
    // text. Sending the edited cell alone yields 75 from here and 33 with the new condition from
    // there.
    click("cmdUpdate");
    EXPECT_TRUE(notes.texts().isEmpty());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 总分钟数, 总题数, 条件串) FROM 考类表 WHERE 考类 = ?"),
                                 {category(QStringLiteral("A"))})
                  .toString(),
              QStringLiteral("75|33|") + paperCondition());
}

TEST_F(FrmKsLeibieTest, ClosingWithChangesNotSentAsksToSendDropOrStay)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QStringLiteral("1=1")));
    const auto onServer = [](const QString& name) {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {name}).toInt();
    };
    const auto minutesOfA = [this] {
        return test::serverScalar(QStringLiteral("SELECT 总分钟数 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("A"))})
            .toInt();
    };
    // The value to expect whenever nothing was sent, read before any case edits the row.
    const int minutesBefore = minutesOfA();
    // Each way out of the window, with what is pending and the answer to the question.
    struct Case {
        const char* name;
        bool pending;
        Notifier::Choice choice;
        bool closes;
        bool sent;
    };
    // The order matters: sending comes last because it really deletes B and changes the minutes of
    // A, which the cases before it need untouched. The first case queues Cancel and still closes,
    // which shows that no question was asked.
    const Case cases[] = {
        {"nothing pending: no question", false, Notifier::Choice::Cancel, true, false},
        {"stay", true, Notifier::Choice::Cancel, false, false},
        {"drop", true, Notifier::Choice::No, true, false},
        {"send", true, Notifier::Choice::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The form has to be visible first, or the check below could not tell a closed window from
        // one never shown.
        form->show();
        notes.clear();
        if (c.pending) {
            edit(rowOf(category(QStringLiteral("A"))), 9, QStringLiteral("77"));
            choose(rowOf(category(QStringLiteral("B"))));
            // The deletion question takes its reply from answers, while the question on closing
            // has three outcomes and takes its reply from choices.
            notes.answers = {true};
            click("cmdDelete"); // a confirmed deletion
        }
        // Drops the deletion question, so that the count below covers only what closing asks.
        notes.clear();
        notes.choices = {c.choice};
        click("cmdClose");
        EXPECT_EQ(notes.messages.size(), c.pending ? 1 : 0);
        if (c.pending) {
            EXPECT_TRUE(notes.messages[0].question);
            EXPECT_TRUE(notes.messages[0].text.contains(QStringLiteral("尚未更新到服务器的修改")));
        }
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(onServer(category(QStringLiteral("B"))), c.sent ? 0 : 1);
        EXPECT_EQ(minutesOfA(), c.sent ? 77 : minutesBefore);
        if (!c.closes) {
            // Staying keeps the changes: Esc asks again, and dropping them then closes.
            notes.choices = {Notifier::Choice::No};
            QTest::keyClick(form.get(), Qt::Key_Escape);
            // The notes were not cleared in between: one question came from the button and one
            // from Esc.
            EXPECT_EQ(notes.messages.size(), 2);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(onServer(category(QStringLiteral("B"))), 1);
        }
    }
}
