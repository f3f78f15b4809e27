// The roster driven offscreen against the real server: the lock for others, adding
// examinees, the category's passwords, drawing, deleting and scoring a category's sets,
// the row delete that keeps the row when the set cannot go, and printing without a
// printer.
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiRoster.h"
#include "exams/FrmKsKaoSheng.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace vx;
using test::ExamServerTest;

namespace {

// Each key from 0 to 15 has at least three questions, 164 in all. The sets drawn from this bank
// hold 60 questions per examinee, a number several tests below rely on.
const std::map<int, int> kRichBank{{0, 3},  {1, 45}, {2, 11},  {3, 11},  {4, 11}, {5, 11}, {6, 5},  {7, 5},
                                   {8, 8},  {9, 8},  {10, 8},  {11, 8},  {12, 5}, {13, 5}, {14, 12}, {15, 8}};

// Drives the roster through its buttons and its grid model, and reads the server's rows beside
// them, so a test can tell what the window shows from what was stored.
class FrmKsKaoShengTest : public ExamServerTest {
protected:
    using ServerLostWhen = test::ServerLostWhen;

    void open()
    {
        form = std::make_unique<FrmKsKaoSheng>();
        form->load();
        // The grid belongs to the window, so the pointer is fetched again on every open; the one
        // from the previous window is invalid.
        grid = form->findChild<QTableView*>(QStringLiteral("grdDataGrid"));
    }
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QString::fromUtf8(name)); }
    void click(const char* name) const { button(name)->click(); }
    void chooseCategory(const QString& category) const
    {
        auto* combo = form->findChild<QComboBox*>(QStringLiteral("Combo考类"));
        // Setting the index is enough here, unlike in the login tests, where the activated signal
        // has to be sent by hand.
        combo->setCurrentIndex(combo->findText(category));
    }
    // Puts the grid on the first row of the examinee in the view.
    bool choose(const QString& examinee) const
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, kRosterExamineeColumn).data().toString() == examinee) {
                grid->setCurrentIndex(grid->model()->index(r, 1));
                return true;
            }
        // False means the examinee is not in the current view. The tests assert on the result,
        // since the buttons act on whichever row is current.
        return false;
    }
    QStringList column(int c) const
    {
        // Reads from top to bottom as the view is sorted, so comparing the result checks the order
        // as well as the content.
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }

    int rowOf(const QString& examinee) const
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, kRosterExamineeColumn).data().toString() == examinee)
                return r;
        // With -1 the index built by edit and cell is invalid: the edit changes nothing and the
        // cell reads as empty. A misspelt examinee therefore shows up in a later comparison and
        // not here.
        return -1;
    }
    void edit(const QString& examinee, int c, const QString& text) const
    {
        // Writes through the model as a cell editor would. The value stays in the grid until
        // cmdUpdate sends it.
        grid->model()->setData(grid->model()->index(rowOf(examinee), c), text, Qt::EditRole);
    }
    QString cell(const QString& examinee, int c) const { return grid->model()->index(rowOf(examinee), c).data().toString(); }
    // The rich bank, a category over it and the examinees, each with a set drawn through
    // the engine as the roster draws it.
    void categoryWithDrawnSets(const QStringList& examinees)
    {
        // A failed ASSERT_ leaves this helper but not the test, which is why the callers wrap it
        // in ASSERT_NO_FATAL_FAILURE. The order matters: the bank and the category must exist
        // before the category is read, and the examinees before their sets are drawn.
        ASSERT_TRUE(addBank(kRichBank));
        ASSERT_TRUE(addCategory(category(), paperCondition()));
        for (const QString& k : examinees)
            ASSERT_GT(addExaminee(category(), k), 0);
        ASSERT_EQ(ReadKaoLei(category()), 1);
        for (const QString& k : examinees)
            ASSERT_GT(ShengCheng_KaoTi(k, category()), 0);
    }
    // Clicks the button while the server drops the connection that changes a matching row.
    void clickWithServerLost(const char* name, const QString& table, const QString& event, const QString& condition)
    {
        // The condition is tied to this test's own category, so writes to other categories do not
        // set it off. It looks at the NEW row and therefore suits inserts and updates. The object
        // lives until the end of this function, which limits the loss to this one click.
        ServerLostWhen lost(table, event, QStringLiteral("NEW.考类 = '") + category() + QStringLiteral("' AND ") + condition);
        ASSERT_TRUE(lost.ok());
        // Cleared right before the click, so that the notes afterwards hold just what the click
        // itself caused.
        notes.clear();
        click(name);
    }
    // The busy display has ended: no busy pointer, no busy panel.
    bool idle() const
    {
        // Both signs are checked because a failure path could restore one and forget the other,
        // leaving the window looking busy after the error.
        return QApplication::overrideCursor() == nullptr
            && !form->findChild<QFrame*>(QStringLiteral("FrameWork"))->isVisibleTo(form.get());
    }

    std::unique_ptr<FrmKsKaoSheng> form;
    // Owned by the form and merely borrowed here; valid until the next open().
    QTableView* grid = nullptr;
};

} // namespace

TEST_F(FrmKsKaoShengTest, OthersGetTheLockedBlankPage)
{
    // Each pair fails on one half of the rule: Gly has a known id but a level below 8, Ann has the
    // highest level but an id that opens no door.
    for (const auto& [user, level] : {std::pair{"Gly", 7}, std::pair{"Ann", 9}}) {
        SCOPED_TRACE(user);
        app().MyUserInfo.用户号 = QString::fromUtf8(user);
        app().MyUserInfo.信誉度 = quint8(level);
        notes.clear();
        open();
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("用户身份不允许执行此远程操作，已锁定各项按钮！")});
        EXPECT_EQ(form->windowTitle(), QStringLiteral("没有操作数据的权限，显示空白页！"));
        EXPECT_FALSE(grid->isVisibleTo(form.get()));
        // Each button that reads or changes examinees is locked, not just the ones that write;
        // printing and closing stay available.
        for (const char* name : {"Command添加考生", "cmdDelete", "cmdRefresh", "cmdUpdate", "Command考生", "Command删除",
                                 "Command整理", "Command成绩", "Command考类密码", "Command考类排名"})
            EXPECT_FALSE(button(name)->isEnabled()) << name;
        EXPECT_TRUE(button("dcButPrint")->isEnabled());
        EXPECT_TRUE(button("cmdClose")->isEnabled());
        notes.clear();
        // No printer is set up for the test, so the click has to end in a message instead of an
        // unhandled failure.
        click("dcButPrint");
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("打印当前屏幕时，出现异常！请检查打印机状态？")});
    }
}

TEST_F(FrmKsKaoShengTest, AddsAFilteredExamineeOncePerCategory)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QStringLiteral("1=1")));
    open();
    auto* id = form->findChild<QLineEdit*>(QStringLiteral("Text考生"));
    // Neither box is filled in, and the category is asked for first.
    click("Command添加考生");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("考类不能为空！")});
    chooseCategory(category(QStringLiteral("A")));
    struct Step {
        QString typed, message;
    };
    // Blanks and quotes are removed from the id before it is checked. " '' " becomes empty and is
    // refused, while " K'0 1 " becomes K01 and is added, so the third step meets it as an existing
    // examinee.
    const Step steps[] = {
        {QStringLiteral(" '' "), QStringLiteral("考生不能为空！")},
        {QStringLiteral(" K'0 1 "), QStringLiteral("已经顺利添加该考生ID号！")},
        {QStringLiteral("K01"), QStringLiteral("该考生已经存在，不用重复添加！")},
    };
    for (const Step& s : steps) {
        notes.clear();
        id->setText(s.typed);
        click("Command添加考生");
        EXPECT_EQ(notes.texts(), QStringList{s.message}) << s.typed.toStdString();
    }
    EXPECT_EQ(id->text(), QStringLiteral("K01"));
    // Rows that are there twice already (written elsewhere): the duplicates are named, nothing is added.
    ASSERT_GT(addExaminee(category(QStringLiteral("A")), QStringLiteral("K02")), 0);
    ASSERT_GT(addExaminee(category(QStringLiteral("A")), QStringLiteral("K02")), 0);
    notes.clear();
    id->setText(QStringLiteral("K02"));
    click("Command添加考生");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("有多个重复考生记录，错误！")});
    // Still the two rows written above: the refused click added no third one.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE 考类 = ? AND 考试人 = 'K02'"),
                                 {category(QStringLiteral("A"))}).toInt(), 2);
    id->setText(QStringLiteral("K01"));
    // The same id is allowed in another category, so uniqueness holds for category and examinee
    // together.
    chooseCategory(category(QStringLiteral("B")));
    notes.clear();
    click("Command添加考生");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经顺利添加该考生ID号！")});
    // A new examinee starts with a question total of 70 and the rank 990000, the same rank a
    // deleted or unscored set leaves, so unranked examinees sort behind ranked ones.
    EXPECT_EQ(examineeValue(category(QStringLiteral("A")), QStringLiteral("K01"), QStringLiteral("总题数")).toInt(), 70);
    EXPECT_EQ(examineeValue(category(QStringLiteral("B")), QStringLiteral("K01"), QStringLiteral("考类排名")).toInt(), 990000);
    click("cmdRefresh");
    // The view is limited to category B: the K01 of category A is not listed, although its id is
    // the same.
    EXPECT_EQ(column(kRosterExamineeColumn), QStringList{QStringLiteral("K01")});
}

// The added examinee shows in the list at once and is the current row, so the
// category's buttons act on it without 刷新; a button that needs a chosen row says so.
TEST_F(FrmKsKaoShengTest, AnAddedExamineeShowsAtOnceAndButtonsWithoutARowSayWhy)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    open();
    chooseCategory(category(QStringLiteral("A")));
    // An empty list means there is no current row, which is the state the buttons are tried in
    // next.
    ASSERT_EQ(grid->model()->rowCount(), 0);
    struct Case {
        const char* button;
        const char* action;
    };
    // Pairs each button with the words that end its hint, so a button wired to the wrong action
    // fails by name.
    const Case cases[] = {
        {"Command考类密码", "生成该考类的随机密码"}, {"Command考类排名", "查看该考类的排名"},
        {"Command考生", "生成该考生的试题集"},     {"Command整理", "生成该考类所有考生的试题集"},
        {"Command删除", "删除该考类的所有试题"},   {"Command成绩", "整理该考类的成绩排名"},
        {"cmdDelete", "删除该考生"},
    };
    // Taken before the clicks and compared after them, to show that the refused buttons wrote
    // nothing to the exam data.
    const QString before = examDigest();
    for (const Case& c : cases) {
        notes.clear();
        click(c.button);
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("请先在列表中点击选定一个考生记录，再") + QString::fromUtf8(c.action)
                                             + QStringLiteral("！")})
            << c.button;
        EXPECT_TRUE(idle()) << c.button;
    }
    EXPECT_EQ(examDigest(), before);

    auto* id = form->findChild<QLineEdit*>(QStringLiteral("Text考生"));
    id->setText(QStringLiteral("K07"));
    notes.clear();
    click("Command添加考生");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经顺利添加该考生ID号！")});
    EXPECT_EQ(column(kRosterExamineeColumn), QStringList{QStringLiteral("K07")});
    // The new row is made current by the window, not by the test, so the next button can work on
    // it at once.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The category's passwords now act on the examinee just added.
    notes.clear();
    // Answers the confirmation question with yes, so the passwords are really written.
    notes.answers = {true};
    click("Command考类密码");
    EXPECT_EQ(notes.texts(), (QStringList{QStringLiteral("确定要重新生成此考类中全部考生的密码吗？"),
                                          QStringLiteral("已生成该考类 1 个考生的密码！")}));
    const QString password = examineeValue(category(QStringLiteral("A")), QStringLiteral("K07"), QStringLiteral("密码")).toString();
    EXPECT_EQ(password.size(), 6);
    // The grid shows the password stored on the server without a refresh in between.
    EXPECT_EQ(cell(QStringLiteral("K07"), 3), password);
}

// Minutes no exam can run with are named with the examinee before anything is sent; the
// edits stay pending until mended.
TEST_F(FrmKsKaoShengTest, MinutesNoExamCanRunWithAreRefusedBeforeTheUpdate)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1")));
    // Both start with 90 minutes, so any value written by a refused update would be seen.
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("考试分钟"), 90}}), 0);
    ASSERT_GT(addExaminee(category(), QStringLiteral("K2"), {{QStringLiteral("考试分钟"), 90}}), 0);
    open();
    chooseCategory(category());
    constexpr int kName = 4;
    const auto server = [&] {
        // A missing name is turned into an empty text because concat_ws leaves out nulls,
        // separator included. Without that "|90" would read "90" and a missing name could not be
        // told from a shorter row. The rows are joined in the order of the ids to keep the text
        // stable.
        return test::serverScalar(QStringLiteral("SELECT string_agg(concat_ws('|', coalesce(姓名, ''), 考试分钟), ',' ORDER BY 考试人)"
                                                 " FROM 考生表 WHERE 考类 = ?"),
                                  {category()})
            .toString();
    };
    const QString refusal = QStringLiteral("考生[K2]的[考试分钟]输入错误！考试分钟数必须是 1 以上的整数。");
    // A good edit in another row. It has to wait as well, since the update is refused as a whole.
    edit(QStringLiteral("K1"), kName, QStringLiteral("张三"));
    // An emptied cell is refused like a zero or a word; it does not fall back to a default here.
    for (const char* typed : {"0", "-5", "九十", "", " ", "1.5"}) {
        SCOPED_TRACE(typed);
        edit(QStringLiteral("K2"), kRosterMinutesColumn, QString::fromUtf8(typed));
        notes.clear();
        click("cmdUpdate");
        EXPECT_EQ(notes.texts(), QStringList{refusal});
        EXPECT_EQ(server(), QStringLiteral("|90,|90"));
        EXPECT_EQ(cell(QStringLiteral("K2"), kRosterMinutesColumn), QString::fromUtf8(typed));
        EXPECT_EQ(cell(QStringLiteral("K1"), kName), QStringLiteral("张三"));
        // The refused row becomes the current one, so the user lands on the value to mend.
        EXPECT_EQ(grid->currentIndex().row(), rowOf(QStringLiteral("K2")));
    }
    edit(QStringLiteral("K2"), kRosterMinutesColumn, QStringLiteral("45"));
    notes.clear();
    click("cmdUpdate");
    EXPECT_TRUE(notes.texts().isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
    // Once K2 is mended, K1's edit goes along with it, although it was typed before six refused
    // updates.
    EXPECT_EQ(server(), QStringLiteral("张三|90,|45"));
}

TEST_F(FrmKsKaoShengTest, PasswordsDrawsDeletionAndScoringOfACategory)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addBank(kRichBank));
    ASSERT_TRUE(addCategory(category(), paperCondition()));
    // Added out of order, so that the sorted list below proves the view's own ordering. The total
    // of 70 is deliberately not the size of a drawn set, which shows later that the draw rewrites
    // it.
    for (const char* k : {"K3", "K1", "K2"})
        ASSERT_GT(addExaminee(category(), QString::fromUtf8(k), {{QStringLiteral("总题数"), 70}}), 0);
    open();
    chooseCategory(category());
    EXPECT_EQ(column(kRosterExamineeColumn), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));

    ASSERT_TRUE(choose(QStringLiteral("K1")));
    notes.clear();
    click("Command考类密码");
    EXPECT_EQ(notes.texts(), (QStringList{QStringLiteral("确定要重新生成此考类中全部考生的密码吗？"),
                                          QStringLiteral("已生成该考类 3 个考生的密码！")}));
    // Looks at the refreshed grid column, so the new passwords must be visible as well as stored.
    for (const QString& p : column(3))
        EXPECT_TRUE(p.toInt() >= 100000 && p.toInt() <= 1000000) << p.toStdString();

    ASSERT_TRUE(choose(QStringLiteral("K2")));
    notes.clear();
    click("Command考生");
    ASSERT_EQ(notes.texts().size(), 2);
    EXPECT_EQ(notes.texts()[0], QStringLiteral("确定要生成单个考生[ K2 ] 、考类[ ") + category()
                                    + QStringLiteral(" ] 的试题集吗？\r\n\r\n注意：这将删除以前的远程考试数据，生成新的试题集。"));
    // The draw for one examinee replaces the set of K2 alone and reports its 60 questions.
    EXPECT_EQ(notes.texts()[1], QStringLiteral("已成功生成该考生的 60 道试题！"));

    notes.clear();
    click("Command整理");
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功生成 3 个考生的共 180 道试题！"));
    // 3 × 60 = 180. K2 already had a set from the step before; without its removal there would be
    // 240 rows.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ?"), {category()}).toInt(), 180);

    // Scoring: every examinee's results and a rank.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 正确答案, 考试得分 = 得分数 WHERE 考类 = ? AND 考试人 = 'K3'"), {category()}));
    // K3 has just been given the right answer and the full points for each question, while the
    // other two have answered nothing. The expected results are therefore 100 percent and rank 1
    // for K3.
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    notes.clear();
    click("Command成绩");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已顺利完成：[") + category() + QStringLiteral("]考类下所有考生的成绩整理任务。")});
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K3"), QStringLiteral("考类排名")).toInt(), 1);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K3"), QStringLiteral("百分分")).toFloat(), 100.0f);
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    click("Command考类排名");
    // The ranking view puts K3 on top although it comes last by id.
    EXPECT_EQ(column(kRosterExamineeColumn).value(0), QStringLiteral("K3"));

    // Deleting the category's sets resets the examinees and keeps 总题数 and the passwords.
    const QVariant password = examineeValue(category(), QStringLiteral("K1"), QStringLiteral("密码"));
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    notes.clear();
    click("Command删除");
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功删除[此考类下所有考生]的试题集！ 数据自动刷新。"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ?"), {category()}).toInt(), 0);
    // The deletion puts rank, login count, minutes and valid day back to fixed starting values, so
    // the examinees cannot log in until new ones are set.
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K3"), QStringLiteral("concat_ws('|', 考类排名, 登录次数, 考试分钟, 有效日)")).toString(),
              QStringLiteral("990000|0|0|2010-01-01 00:00:00"));
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("密码")), password);
    // 60 and not the 70 written at the start: the draw stored the real size, and the deletion
    // leaves that column alone.
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("总题数")).toInt(), 60);
}

TEST_F(FrmKsKaoShengTest, RowDeleteKeepsTheRowWhenTheSetCannotBeDeleted)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1")));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1")), 0);
    ASSERT_GT(addExaminee(category(), QStringLiteral("K2")), 0);
    open();
    chooseCategory(category());
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    // The server is lost before the click. The set goes first and the row after it, so a failure
    // at the set has to leave the row; otherwise questions would remain without an examinee.
    app().CnnSql = test::unreachableString();
    notes.clear();
    click("cmdDelete");
    EXPECT_EQ(notes.texts().value(0),
              QStringLiteral("确信要删除你选中的[ K1 ]考生在该考类下的信息及相关试题集吗？"));
    // The last note is compared instead of a fixed position, because the connection's own error
    // may be reported before it.
    EXPECT_EQ(notes.texts().last(), QStringLiteral("删除此人的考类试题集时，出现错误！"));
    EXPECT_EQ(column(kRosterExamineeColumn), (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));

    app().CnnSql = test::serverString();
    notes.clear();
    // The current row is still K1 after the failure, so the same click can be repeated without
    // choosing again.
    click("cmdDelete");
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功删除此人的考类试题集！"));
    EXPECT_EQ(column(kRosterExamineeColumn), QStringList{QStringLiteral("K2")});
}

TEST_F(FrmKsKaoShengTest, GridEditsGoInOneCheckedUpdateAndARefusedOneStaysPending)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1")));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("考试分钟"), 90}, {QStringLiteral("已用分钟"), 0}}), 0);
    ASSERT_GT(addExaminee(category(), QStringLiteral("K2"), {{QStringLiteral("考试分钟"), 90}}), 0);
    open();
    chooseCategory(category());
    // Column numbers of the name and of the minutes in the grid; they must follow the grid's
    // column order.
    constexpr int kName = 4, kMinutes = 13;
    // Reads name, minutes and used minutes as one text per examinee, for example "|90|0" for an
    // examinee without a name.
    const auto server = [&](const char* examinee) {
        return examineeValue(category(), QString::fromUtf8(examinee), QStringLiteral("concat_ws('|', coalesce(姓名, ''), 考试分钟, 已用分钟)"))
            .toString();
    };

    // A value the server refuses: its text, nothing of the batch written, every edit kept.
    edit(QStringLiteral("K1"), kName, QStringLiteral("张三"));
    edit(QStringLiteral("K2"), kMinutes, QStringLiteral("九十"));
    click("cmdUpdate");
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_FALSE(notes.texts()[0].isEmpty());
    // K1's own edit was valid, yet its row is unchanged: one bad value holds back the whole batch.
    EXPECT_EQ(server("K1"), QStringLiteral("|90|0"));
    EXPECT_EQ(cell(QStringLiteral("K1"), kName), QStringLiteral("张三"));
    EXPECT_EQ(cell(QStringLiteral("K2"), kMinutes), QStringLiteral("九十"));

    // Refused for a caller whose server row no longer has the right, whatever the window
    // showed; the same session passes again once the level is back.
    edit(QStringLiteral("K2"), kMinutes, QStringLiteral("120"));
    // Lowers the right on the server while the program's copy still says 9, so the window lets the
    // click through and the server has to refuse it.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 7 WHERE 用户号 = 'Zol'")));
    notes.clear();
    click("cmdUpdate");
    EXPECT_EQ(notes.texts().size(), 1);
    // Looks for the refusal inside the message, so other text around it does not matter.
    EXPECT_TRUE(notes.texts().value(0).contains(QStringLiteral("用户身份不允许执行此远程操作"))) << notes.texts().value(0).toStdString();
    EXPECT_EQ(server("K2"), QStringLiteral("|90|0"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 9 WHERE 用户号 = 'Zol'")));

    // Accepted: both rows in one call; a column the exam wrote after the read stays.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 已用分钟 = 33 WHERE 考类 = ? AND 考试人 = 'K1'"), {category()}));
    notes.clear();
    click("cmdUpdate");
    EXPECT_TRUE(notes.texts().isEmpty());
    // The grid still held 0 for the used minutes when the update was sent. That 33 survives shows
    // that columns the user did not edit are not written back.
    EXPECT_EQ(server("K1"), QStringLiteral("张三|90|33"));
    // Needs no new typing: the 120 entered before the refusal was kept in the grid.
    EXPECT_EQ(server("K2"), QStringLiteral("|120|0"));
    EXPECT_EQ(cell(QStringLiteral("K1"), 14), QStringLiteral("33")); // read again
}

TEST_F(FrmKsKaoShengTest, DrawsForACategoryWithAnEmptyConditionKeepThePreviousSets)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_NO_FATAL_FAILURE(categoryWithDrawnSets({QStringLiteral("K1"), QStringLiteral("K2")}));
    // Emptied after the sets were drawn, so there is something to lose if the draw deleted the old
    // questions before looking at the condition.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考类表 SET 条件串 = '' WHERE 考类 = ?"), {category()}));
    const QString before = examDigest();
    open();
    chooseCategory(category());

    ASSERT_TRUE(choose(QStringLiteral("K1")));
    notes.clear();
    click("Command考生");
    // The failed draw's return value of -1 appears in the message as the number of questions.
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功生成该考生的 -1 道试题！"));
    EXPECT_EQ(notes.texts().size(), 2);
    notes.clear();
    click("Command整理");
    // The category run does not add the failed draws to its total; with two examinees at -1 each,
    // the sum would otherwise be -2. The 2 counts the examinees gone through, not the sets drawn.
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功生成 2 个考生的共 0 道试题！"));
    EXPECT_EQ(notes.texts().size(), 2);
    EXPECT_EQ(examDigest(), before);
    EXPECT_TRUE(idle());
}

TEST_F(FrmKsKaoShengTest, ServerLostDuringACategoryDrawLeavesTheUndrawnSetsWholeAndCountsOnlyTheDrawn)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_NO_FATAL_FAILURE(categoryWithDrawnSets({QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
    // The keys of a set's rows serve as its fingerprint: a new draw gives other rows, so equal
    // lists mean that the old set was left untouched.
    const auto set = [&](const char* k) { return examRows(category(), QString::fromUtf8(k), QStringLiteral("主键, 发表号")); };
    const QStringList k1 = set("K1"), k2 = set("K2"), k3 = set("K3");
    ASSERT_EQ(k2.size(), 60);
    open();
    chooseCategory(category());
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    // K1 is left out of the condition, so its new set goes through and the connection drops at the
    // first question written for each of the others.
    clickWithServerLost("Command整理", QStringLiteral("考题库"), QStringLiteral("INSERT"), QStringLiteral("NEW.考试人 <> 'K1'"));
    // The first entry is the confirmation, compared with itself because its text is not the point
    // here. One failure follows for K2 and one for K3. The closing line counts three examinees
    // gone through but only K1's 60 questions.
    EXPECT_EQ(notes.texts(), (QStringList{notes.texts().value(0), app().CuoWuXinXi, app().CuoWuXinXi,
                                          QStringLiteral("已成功生成 3 个考生的共 60 道试题！")}));
    EXPECT_FALSE(app().CuoWuXinXi.isEmpty());
    EXPECT_NE(set("K1"), k1);
    EXPECT_EQ(set("K1").size(), 60);
    // The old rows were due to be replaced when the connection broke. Finding them complete means
    // that deleting and inserting take effect together or not at all.
    EXPECT_EQ(set("K2"), k2);
    EXPECT_EQ(set("K3"), k3);
    EXPECT_TRUE(idle());

    // One examinee's draw lost the same way: its failure, and the previous set stands.
    ASSERT_TRUE(choose(QStringLiteral("K2")));
    // The condition "true" makes the first question written in this category drop the connection,
    // whoever it belongs to.
    clickWithServerLost("Command考生", QStringLiteral("考题库"), QStringLiteral("INSERT"), QStringLiteral("true"));
    EXPECT_EQ(notes.texts().value(1), app().CuoWuXinXi);
    EXPECT_EQ(set("K2"), k2);
    EXPECT_TRUE(idle());
}

TEST_F(FrmKsKaoShengTest, ServerLostDuringScoringReportsNoSuccessAndWritesNoHalfOfTheResults)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_NO_FATAL_FAILURE(categoryWithDrawnSets({QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
    // Two examinees with full marks and one without answers give results that differ from the
    // starting values and contain a tie for the ranking.
    ASSERT_TRUE(test::serverExec(
        QStringLiteral("UPDATE 考题库 SET 考试回答 = 正确答案, 考试得分 = 得分数 WHERE 考类 = ? AND 考试人 IN ('K1', 'K3')"),
        {category()}));
    // Percentage and rank side by side per examinee: the two are written in separate steps, and
    // the test breaks each step in turn.
    const auto results = [&] {
        return adminTexts(QStringLiteral("SELECT concat_ws('|', 考试人, 百分分, 考类排名) FROM 考生表 WHERE 考类 = ? ORDER BY 考试人"),
                          {category()});
    };
    const QStringList before = results();
    open();
    chooseCategory(category());
    ASSERT_TRUE(choose(QStringLiteral("K1")));

    // Lost while the results are written: none of them is written.
    clickWithServerLost("Command成绩", QStringLiteral("考生表"), QStringLiteral("UPDATE"),
                        QStringLiteral("NEW.百分分 IS DISTINCT FROM OLD.百分分"));
    EXPECT_EQ(notes.texts(), (QStringList{app().CuoWuXinXi, QStringLiteral("程序出错了？")}));
    // The connection was lost as soon as a percentage changed, and no examinee kept a new one, so
    // the results are written as a whole.
    EXPECT_EQ(results(), before);
    EXPECT_TRUE(idle());

    // Lost while ranking: the results stand, the ranks are not touched and no success is told.
    clickWithServerLost("Command成绩", QStringLiteral("考生表"), QStringLiteral("UPDATE"),
                        QStringLiteral("NEW.考类排名 IS DISTINCT FROM OLD.考类排名"));
    EXPECT_EQ(notes.texts(), (QStringList{app().CuoWuXinXi, QStringLiteral("程序出错了？")}));
    // The percentages from the second run are in place while each rank is still 990000: the
    // ranking is a later step that can fail without undoing the first.
    EXPECT_EQ(results(), (QStringList{QStringLiteral("K1|100|990000"), QStringLiteral("K2|0|990000"),
                                      QStringLiteral("K3|100|990000")}));
    EXPECT_TRUE(idle());

    // Back: the run completes.
    notes.clear();
    click("Command成绩");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已顺利完成：[") + category() + QStringLiteral("]考类下所有考生的成绩整理任务。")});
    // The complete run needs no repair of the half-finished state. The tied K1 and K3 get separate
    // ranks, 1 and 2, and K2 follows with 3.
    EXPECT_EQ(results(), (QStringList{QStringLiteral("K1|100|1"), QStringLiteral("K2|0|3"), QStringLiteral("K3|100|2")}));
}

TEST_F(FrmKsKaoShengTest, NewPasswordsForACategoryWithoutExamineesReportNone)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1")));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1")), 0);
    open();
    chooseCategory(category());
    // The row must be current before it disappears from the server, because the button refuses to
    // start without one.
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    // The examinee goes elsewhere after the read: the category has no examinee left.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ?"), {category()}));
    notes.clear();
    click("Command考类密码");
    // The count comes from what was changed on the server, not from the row the grid still shows.
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("已生成该考类 0 个考生的密码！"));
}

TEST_F(FrmKsKaoShengTest, ServerLostWhileACategorysSetsAreDeletedKeepsTheSetsAndTheirStatistics)
{
    app().MyUserInfo.信誉度 = 9;
    ASSERT_NO_FATAL_FAILURE(categoryWithDrawnSets({QStringLiteral("K1"), QStringLiteral("K2")}));
    // Covers the sets and the examinees' figures in one value, so a change to either would be
    // noticed.
    const QString before = examDigest();
    open();
    chooseCategory(category());
    ASSERT_TRUE(choose(QStringLiteral("K1")));
    // Lost at the examinees' reset, after the sets' rows were deleted in the same call.
    clickWithServerLost("Command删除", QStringLiteral("考生表"), QStringLiteral("UPDATE"), QStringLiteral("true"));
    EXPECT_EQ(notes.texts().value(1), QStringLiteral("删除【考题库】数据时出现错误，可能远程连接线路已断开？"));
    EXPECT_EQ(notes.texts().size(), 2);
    // The questions had already been deleted when the reset failed, so an unchanged digest means
    // that deletion was undone too.
    EXPECT_EQ(examDigest(), before);
    EXPECT_TRUE(idle());
}

TEST_F(FrmKsKaoShengTest, TheThreeViewsAndTheirOrders)
{
    app().MyUserInfo.信誉度 = 9;
    const QString a = category(QStringLiteral("A")), b = category(QStringLiteral("B"));
    ASSERT_TRUE(addCategory(a, QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(b, QStringLiteral("1=1")));
    // The insertion order below matches none of the expected orders, so a view without sorting
    // would fail.
    const auto add = [&](const QString& cat, const char* examinee, int rank, int minutes) {
        return addExaminee(cat, QString::fromUtf8(examinee),
                           {{QStringLiteral("考类排名"), rank}, {QStringLiteral("已用分钟"), minutes}}) > 0;
    };
    ASSERT_TRUE(add(b, "K1", 1, 50));
    ASSERT_TRUE(add(a, "K3", 2, 40));
    ASSERT_TRUE(add(a, "K1", 2, 30));
    ASSERT_TRUE(add(a, "K2", 1, 90));
    open();
    // Every examinee by category, then examinee (only this test's rows are compared).
    QStringList mine;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        // The first view lists all categories, including rows this test did not write, so just its
        // two own are picked out. The last character of the name, A or B, stands for the category
        // in the comparison.
        const QString cat = grid->model()->index(r, kRosterCategoryColumn).data().toString();
        if (cat == a || cat == b)
            mine << cat.right(1) + grid->model()->index(r, kRosterExamineeColumn).data().toString();
    }
    EXPECT_EQ(mine, (QStringList{QStringLiteral("AK1"), QStringLiteral("AK2"), QStringLiteral("AK3"), QStringLiteral("BK1")}));

    chooseCategory(a);
    EXPECT_EQ(column(kRosterExamineeColumn), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
    // The current row's category by rank, then fewer minutes.
    ASSERT_TRUE(choose(QStringLiteral("K3")));
    // K3 gives nothing but its category. K2 leads with rank 1 despite its 90 minutes; K1 and K3
    // share rank 2, and the 30 minutes put K1 ahead of the 40.
    click("Command考类排名");
    EXPECT_EQ(column(kRosterExamineeColumn), (QStringList{QStringLiteral("K2"), QStringLiteral("K1"), QStringLiteral("K3")}));
    // The refresh reads the view showing again.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考类排名 = 3 WHERE 考类 = ? AND 考试人 = 'K2'"), {a}));
    click("cmdRefresh");
    // K2 has moved to the end with rank 3. An order of K1, K2, K3 would mean the refresh had
    // fallen back to the view sorted by id.
    EXPECT_EQ(column(kRosterExamineeColumn), (QStringList{QStringLiteral("K1"), QStringLiteral("K3"), QStringLiteral("K2")}));
    EXPECT_TRUE(notes.texts().isEmpty());
}
