// The paper list offscreen on a real file: the grid, deleting with one or two
// confirmations by the stored count, making a paper current, and the three buttons
// that open the paper editor with their hand-over values.
#include "core/AppState.h"
#include "core/MekUser.h"
#include "core/Openers.h"
#include "papers/FrmShiJuanBiao.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "support/LocalFileFaults.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

// Drives the real window against a temporary database: SetUp() seeds papers, questions and test
// records, open() builds and loads a window, and the tests click its buttons by object name.
// Messages land in a recorder that also supplies the answers to questions, and the editor opener
// is replaced by a lambda that notes the hand-over values, so no box or editor has to be operated.
// The results are then read from three sides: the grid's cells, the rows left in the database and
// the shared state in app(). Some buttons close the window, and the tests call open() again before
// going on with the list.
const QString kNoPaper = QStringLiteral("你没有选择试卷，请选择试卷后再操作！");
const QString kNoRow = QStringLiteral("你没有选择试卷or程序代码错误，请选择试卷后再操作！");
const QString kDeleted = QStringLiteral("已成功删除当前试卷及有关试题！");

// A snapshot taken while the editor is being opened. The values are copied because the shared
// hand-over fields can change afterwards, and listShown records whether the list was still visible
// at that moment.
struct EditorCall {
    QString paper, mode;
    bool listShown;
};

class PaperListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Storing the current paper writes to this user's row in 用户表. The seeds below do not
        // insert that row, so it has to come with the temporary database.
        app().MyUserInfo.用户号 = kStandaloneUser;
        // 排序 decides the order; codes name their lookup rows (the 难度 code is shown as is).
        ASSERT_TRUE(db.exec(QStringLiteral(
            "Insert Into 试卷库 (编号, 排序, 名称, 用户号, 位置, 阶段, 类别, 难度, 知识题数, 总题数, 信誉度) Values "
            "('P2', 20, '乙卷', 'Zol', '01', '02', '0101', '5', 2, 3, 6), "
            "('P1', 10, '甲卷', '单机用户', '00', '01', '01', '1', 0, 0, 1), "
            "('P3', 30.6, '丙卷', '单机用户', 'xx', Null, Null, Null, Null, Null, Null)")));
        // The real numbers of questions are 1, 2 and 1, while the stored 总题数 are 0, 3 and Null. A
        // confirmation that counted rows instead of reading the stored value would therefore show
        // a different text.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号) Values "
                                           "('P10001', 'P1'), ('P20001', 'P2'), ('P20002', 'P2'), ('P30001', 'P3')")));
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考试人) Values "
                                           "('P30001', '单机用户'), ('P30001', '张三'), ('P30001', Null)")));
        // Runs inside the button's click, while app() still holds what was handed over. The
        // pointer is tested first because window is empty until open() has run.
        openers().openPaperEditor = [this] {
            calls.append({app().ChuanDi_ShiJuanHao, app().ChuanDi_MoShi, window && window->isVisible()});
        };
    }
    // The window is destroyed here, before the notifier and the database it works with go as
    // members.
    void TearDown() override { window.reset(); }

    // Replaces an earlier window, which is destroyed once the new one has been constructed. When
    // load() fails the window exists but was never shown.
    bool open()
    {
        window = std::make_unique<FrmShiJuanBiao>();
        if (!window->load())
            return false;
        window->show();
        return true;
    }
    // Controls are found by object name, so renaming one in the window means renaming it here too:
    // findChild gives null for an unknown name.
    QTableView* grid() { return window->findChild<QTableView*>(QStringLiteral("grdDataGrid")); }
    QPushButton* button(const QString& name) { return window->findChild<QPushButton*>(name); }
    // Reads the display text, not the stored value, so formatting and the names looked up for
    // codes are part of what is compared.
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    // Setting the current index through the view also selects the row. That selection is what
    // counts as choosing a paper, unlike the current row the grid gets from focus alone.
    void choose(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 2)); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    test::TempLocalDb db;
    // A question with no queued answer counts as Yes, which the accepted deletes below rely on.
    test::RecordingNotifier notes;
    std::unique_ptr<FrmShiJuanBiao> window;
    QList<EditorCall> calls;
};

} // namespace

TEST_F(PaperListTest, TheGridShowsEveryPaperInOrderWithItsNames)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("采用列表形式显示全部【本地试卷集】"));
    QAbstractItemModel* m = grid()->model();
    ASSERT_EQ(m->columnCount(), 17);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("试卷名称"));
    EXPECT_EQ(m->headerData(14, Qt::Horizontal).toString(), QStringLiteral("总计题数"));
    // The rows were inserted as P2, P1, P3; sorting by 排序 (10, 20, 30.6) gives this order. The
    // last value rounds to 31 on screen.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    // Numbers in the format "0"; names of the codes; an unknown code shows nothing.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("31")}));
    EXPECT_EQ(cell(1, 4), QStringLiteral("华北地区"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("小学"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("汉语"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 14), QStringLiteral("3"));
    // P3 has an unknown 位置 and Null for its other codes, yet it must stay in the list: a missing
    // name may not cost the row.
    EXPECT_EQ(cell(2, 4), QString());
    // The ID and name columns show their longest texts and headings whole.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 试卷库 Set 编号 = '单机用户K26C0001甲乙', 名称 = '一个相当长的试卷名称：第二学期期末综合复习' "
                                       "Where 编号 = 'P3'")));
    // The update went past the window, so the refresh has to fetch the long texts and fit the
    // columns to them.
    button(QStringLiteral("cmdRefresh"))->click();
    const QFontMetrics cellFont(grid()->font());
    for (int c : {1, 2}) {
        // Starts from the heading's own size and grows to the longest text in the grid's font. The
        // check asks for at least that width, as cell margins may add to it.
        int widest = grid()->horizontalHeader()->sectionSizeHint(c);
        for (const QString& text : column(c))
            widest = std::max(widest, cellFont.horizontalAdvance(text));
        EXPECT_GE(grid()->columnWidth(c), widest) << c;
    }
    // The row buttons wait for a chosen row, and stay enabled after a refresh. The grid
    // taking the focus (as it does when the window opens) makes a row current, not chosen.
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window, so without this wait the focus
    // case would not be exercised.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid()->setFocus(Qt::TabFocusReason);
    for (const char* name : {"cmdDelete", "Com查看数据", "Com单卷格式"})
        EXPECT_FALSE(button(QString::fromUtf8(name))->isEnabled()) << name;
    // Unlike the three row buttons this one is enabled without a chosen row, and a click then
    // answers with a message.
    EXPECT_TRUE(button(QStringLiteral("Com设置默认"))->isEnabled());
    // The grid may have a current row by now, so the button has to go by the selection to notice
    // that no paper was chosen.
    EXPECT_FALSE(grid()->selectionModel()->hasSelection());
    button(QStringLiteral("Com设置默认"))->click();
    EXPECT_EQ(notes.texts(), QStringList{kNoRow});
    choose(0);
    button(QStringLiteral("cmdRefresh"))->click();
    for (const char* name : {"cmdDelete", "Com查看数据", "Com单卷格式"})
        EXPECT_TRUE(button(QString::fromUtf8(name))->isEnabled()) << name;
}

TEST_F(PaperListTest, TheStoredCountDecidesHowOftenADeleteAsks)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 排序, 总题数) Values ('P4', 40, 'abc')")));
    const struct {
        QString paper;
        QStringList boxes;
    } cases[] = {
        {QStringLiteral("P1"), {QStringLiteral("真的要删除当前试卷吗？--删除之后将无法恢复数据！")}},
        {QStringLiteral("P2"), {QStringLiteral("确定要删除当前试卷及其关联的3道试题吗？"),
                                QStringLiteral("再次确定要删除当前试卷集吗？--删除之后将无法恢复数据！")}},
        // A Null or non-numeric count counts as 0.
        {QStringLiteral("P3"), {QStringLiteral("真的要删除当前试卷吗？--删除之后将无法恢复数据！")}},
        {QStringLiteral("P4"), {QStringLiteral("真的要删除当前试卷吗？--删除之后将无法恢复数据！")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper.toStdString());
        ASSERT_TRUE(open());
        // Looked up by ID because earlier passes have removed rows: P2 stands at row 0 once P1 is
        // gone.
        choose(static_cast<int>(column(1).indexOf(c.paper)));
        // No at the last box keeps the paper; then Yes to every box deletes it.
        notes.clear();
        // One box gives the answers {No}, two boxes give {Yes, No}, so the refusal falls on the
        // last one.
        notes.answers = QList<bool>(c.boxes.size() - 1, true) << false;
        button(QStringLiteral("cmdDelete"))->click();
        EXPECT_EQ(notes.texts(), c.boxes);
        EXPECT_TRUE(column(1).contains(c.paper));
        notes.clear();
        // The refused delete left the row chosen, so no new choose() is needed.
        button(QStringLiteral("cmdDelete"))->click();
        EXPECT_EQ(notes.texts(), QStringList(c.boxes) << kDeleted);
        EXPECT_FALSE(column(1).contains(c.paper));
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From 试卷库 Where 编号 = '%1'").arg(c.paper)), 0);
        // The questions must go even where the stored count says there are none: P1 and P3 each
        // have one question.
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From 总题库 Where 试卷号 = '%1'").arg(c.paper)), 0);
    }
    // The recorder was last cleared before the accepted delete of P4, so its first message is that
    // paper's confirmation.
    EXPECT_EQ(notes.messages.first().title, QStringLiteral("请谨慎操作"));
}

TEST_F(PaperListTest, ADeleteTakesEveryUsersTestsAndLeavesOtherPapers)
{
    ASSERT_TRUE(open());
    choose(0); // P1, count 0
    button(QStringLiteral("cmdDelete"))->click();
    EXPECT_EQ(notes.texts().last(), kDeleted);
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("P2"), QStringLiteral("P3")}));
    // Of the four questions only P1's is gone; P2 keeps two and P3 one.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 总题库")), 3);
    // The deleted paper is P1, but the test records belong to a question of P3. Those with a 考试人
    // are expected to go all the same, and the one with Null stays.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 考题库 Where 考试人 Is Not Null")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From 考题库")), 1);
    // The user's current-paper entry is not touched.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PaperListTest, SettingTheCurrentPaperClosesOnlyOnSuccess)
{
    // With 排序 0 this paper comes first, which moves P2 from row 1 to row 2.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 排序) Values (' ', 0)")));
    ASSERT_TRUE(open());
    // No row chosen, then a blank ID: messages, nothing stored.
    button(QStringLiteral("Com设置默认"))->click();
    choose(0);
    button(QStringLiteral("Com设置默认"))->click();
    EXPECT_EQ(notes.texts(), (QStringList{kNoRow, kNoPaper}));
    EXPECT_TRUE(window->isVisible());

    // Storing fails without the user's row: the window stays.
    notes.clear();
    app().MyUserInfo.用户号 = QStringLiteral("无此用户");
    choose(2); // P2
    button(QStringLiteral("Com设置默认"))->click();
    // This failure has the plain text without a cause; the refused write in the next test adds one
    // after a colon.
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[设置当前试卷]时出错了，请联系程序员！")});
    EXPECT_TRUE(window->isVisible());

    notes.clear();
    app().MyUserInfo.用户号 = kStandaloneUser;
    // Filled beforehand so that the last check of this test can show that closing empties it.
    app().ChuanDi_ShiJuanHao = QStringLiteral("left over");
    button(QStringLiteral("Com设置默认"))->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    // The choice has to arrive in three places: the user's row, the user data in memory and the
    // current paper in app().
    EXPECT_EQ(db.scalar(QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
    EXPECT_EQ(app().DangQianShiJuan.编号, QStringLiteral("P2"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app().ChuanDi_ShiJuanHao, QString());
}

// A file that refuses the write (read-only, a full disk, held by another program): the
// message names the cause, nothing is stored and the window stays.
TEST_F(PaperListTest, SettingTheCurrentPaperOnAFileThatRefusesItNamesTheCause)
{
    // The body runs once for each fault the helper supplies. A failing ASSERT inside it leaves the
    // lambda, not the whole test.
    test::forEachWriteFault(db, [&](const test::FileFault fault, test::LocalFileFaults& faults) {
        ASSERT_TRUE(open());
        choose(1); // P2
        // The fault begins after the list is loaded and a row is chosen, so it hits the store and
        // not the reading. It ends before the checks, which read the same file.
        ASSERT_TRUE(faults.begin());
        if (fault == test::FileFault::Held)
            db::setLocalFileKnownHeld(faults.path(), true); // the wait itself is the busy pointer's
        notes.clear();
        button(QStringLiteral("Com设置默认"))->click();
        faults.end();
        EXPECT_EQ(notes.texts(),
                  QStringList{QStringLiteral("[设置当前试卷]时出错了：") + QString::fromUtf8(test::faultCause(fault))});
        EXPECT_TRUE(window->isVisible());
        // The "?" separates a failed read from an empty entry: only the empty entry equals the
        // expected text.
        EXPECT_EQ(db::scalar(app().CnnLocal, QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'"))
                      .value_or(QVariant(QStringLiteral("?")))
                      .toString(),
                  QString());
        EXPECT_EQ(app().MyUserInfo.试卷号, QString());
        window.reset();
    });
}

TEST_F(PaperListTest, TheEditorButtonsHandOverAndCloseAsTheyShould)
{
    ASSERT_TRUE(open());
    choose(1); // P2
    button(QStringLiteral("Com查看数据"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].paper, QStringLiteral("P2"));
    EXPECT_EQ(calls[0].mode, QString());
    EXPECT_TRUE(calls[0].listShown);
    EXPECT_TRUE(window->isVisible());

    // A leftover mode shows that the button clears the field itself before opening the editor.
    app().ChuanDi_MoShi = QStringLiteral("stale");
    button(QStringLiteral("Com单卷格式"))->click();
    ASSERT_EQ(calls.size(), 2);
    // P2 is still chosen, but this button hands over no paper, and the list is already hidden when
    // the editor opens.
    EXPECT_EQ(calls[1].paper, QString());
    EXPECT_EQ(calls[1].mode, QString());
    EXPECT_FALSE(calls[1].listShown);

    ASSERT_TRUE(open());
    button(QStringLiteral("Com添加试卷"))->click();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[2].paper, QString());
    EXPECT_EQ(calls[2].mode, QStringLiteral("添加"));
    EXPECT_FALSE(calls[2].listShown);

    ASSERT_TRUE(open());
    app().ChuanDi_ShiJuanHao = QStringLiteral("P1");
    button(QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app().ChuanDi_ShiJuanHao, QString());
    // Still the three calls from above: closing opens no editor.
    EXPECT_EQ(calls.size(), 3);
}

TEST_F(PaperListTest, AListThatCannotBeReadGivesAMessageAndNoWindow)
{
    // The papers themselves are untouched; losing one lookup table is enough to make load() fail,
    // and open() then returns before show().
    ASSERT_TRUE(db.exec(QStringLiteral("Drop Table 列阶段")));
    EXPECT_FALSE(open());
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无法读取本地数据库的内容！请检查数据库！")});
}
