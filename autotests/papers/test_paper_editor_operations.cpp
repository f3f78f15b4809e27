// The paper editor's paper-wide operations: making the shown paper current, renumbering
// its questions, setting one of its codes on all its questions, and handing the
// standalone user's papers and questions to a registered user.
#include "core/MekUser.h"
#include "papers/PaperFields.h"
#include "PaperEditorFixture.h"

#include <QTest>

using namespace vx;
using namespace vx::papers;
using vx::test::PaperEditorFixture;

namespace {

using PaperEditorOperations = PaperEditorFixture;

// The closing notice of a renumbering, with n the number of questions that got a new order number.
// A paper without questions still ends with it, with n at 0.
QString renumbered(int n) { return QStringLiteral("已经成功优化 %1 道试题，此后在试题修改时可内插顺序号。").arg(n); }

} // namespace

// Opens the second paper by its ID, so a choice that fell back to the first paper would show up.
// The choice has to arrive in three places: the user's row in 用户表, MyUserInfo and DangQianShiJuan.
TEST_F(PaperEditorOperations, SetAsCurrentStoresTheChoiceAndCloses)
{
    addPaper(QStringLiteral("P1"), 1);
    addPaper(QStringLiteral("P2"), 2, kStandaloneUser, QStringLiteral("第二套试卷"));
    ASSERT_TRUE(open(QStringLiteral("P2")));
    window->setFieldText(col::名称, QStringLiteral("未保存的名称")); // plays no part
    QTest::mouseClick(button(QStringLiteral("Com默认ID")), Qt::LeftButton);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(closed());
    EXPECT_EQ(db.scalar(QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
    EXPECT_EQ(app().DangQianShiJuan.编号, QStringLiteral("P2"));
    // The name comes from the stored paper, not from the field, which holds an unsaved text at
    // this point.
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("第二套试卷"));
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("P2")), QStringLiteral("第二套试卷"));

    // A user without a local row: the choice cannot be stored and the window stays.
    setUser(QStringLiteral("无此人"), 1);
    ASSERT_TRUE(open(QStringLiteral("P1")));
    window->setAsCurrent();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[设置当前试卷]时出错了，请联系程序员！")});
    EXPECT_FALSE(closed());
    // The choice in memory follows only a successful store, so after the failure it is still P2
    // and agrees with what was stored before.
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P2"));
}

// Questions are ordered by their old 排序 and, where that is equal, by 发表号. P2 holds P2b=5, P2a=5
// and P2c=3, so P2c gets 10, P2a 20 and P2b 30. P2b is added before P2a so that insertion order
// cannot pass for the tie rule.
TEST_F(PaperEditorOperations, RenumberingInStepsOfTen)
{
    addPaper(QStringLiteral("P1"), 1);
    addPaper(QStringLiteral("P2"), 2);
    addQuestion(QStringLiteral("P2b"), QStringLiteral("P2"), 5);
    addQuestion(QStringLiteral("P2a"), QStringLiteral("P2"), 5);
    addQuestion(QStringLiteral("P2c"), QStringLiteral("P2"), 3);
    addQuestion(QStringLiteral("P3a"), QStringLiteral("P3"), 7);
    ASSERT_TRUE(open());
    // The window opens on P1, which has no questions: the box is still asked and the result is a
    // count of 0. With no answers queued, boxes count as answered Yes.
    QTest::mouseClick(button(QStringLiteral("CommYouHua")), Qt::LeftButton);
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("优化顺序号"));
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("是否将本试卷内所有试题的顺序号进行优化处理？\n\n"
                                                     "即：顺序号以10为间隔规整排列，此后在试题修改时可内插顺序号。"));
    EXPECT_EQ(notes.messages[1].text, renumbered(0));

    window->cmdNext();
    notes.clear();
    // The single No is used up by the first call, which stops after its question. The second call
    // finds the queue empty, gets a Yes and does the work.
    notes.answers = {false};
    window->renumberQuestions();
    EXPECT_EQ(notes.messages.size(), 1);
    window->renumberQuestions();
    EXPECT_EQ(notes.texts().last(), renumbered(3));
    // Rows are sorted in the subquery because Group_Concat joins them in the order it receives
    // them. P3a belongs to another paper and must keep its 7.
    const QString order = QStringLiteral("Select Group_Concat(发表号 || '=' || 排序, ' ') From (Select * From 总题库 Order By 发表号)");
    EXPECT_EQ(db.scalar(order).toString(), QStringLiteral("P2a=20 P2b=30 P2c=10 P3a=7"));
}

// The code written to the questions is the one picked in the window, not the paper's stored one.
// Two Yes answers are needed, and the paper's own row is left as it was.
TEST_F(PaperEditorOperations, NormalisingTakesTheCodeChosenInTheWindow)
{
    addPaper(QStringLiteral("P1"), 1, QStringLiteral("别人"));
    addQuestion(QStringLiteral("Q1"), QStringLiteral("P1"));
    addQuestion(QStringLiteral("Q2"), QStringLiteral("P1"));
    addQuestion(QStringLiteral("X1"), QStringLiteral("P9"));
    setUser(QStringLiteral("张三"), 8); // not the owner
    ASSERT_TRUE(open());
    window->setByName(3, QStringLiteral("重名")); // 0102, not saved
    QTest::mouseClick(button(QStringLiteral("ComGuiYiHua3")), Qt::LeftButton);
    ASSERT_EQ(notes.messages.size(), 3);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("是否将参数归一化？"));
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("确定要将该试卷内所有试题的此参数归一化吗？\n\n"
                                                     "【归一化】也就是将所有试题的参数设置为试卷的参数，请慎重选择，无法回撤此操作！"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("是否将参数归一化？"));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("再次回答：是否要将该试卷内所有试题的参数归一化？"));
    EXPECT_EQ(notes.messages[2].text, QStringLiteral("已完成 2 道试题的[参数归一化]。"));
    const QString codes = QStringLiteral("Select Group_Concat(发表号 || '=' || 类别, ' ') From (Select * From 总题库 Order By 发表号)");
    // Q1 and Q2 take the unsaved 0102. X1 lies in another paper and keeps 0101, as does the row of
    // P1 itself.
    EXPECT_EQ(db.scalar(codes).toString(), QStringLiteral("Q1=0102 Q2=0102 X1=0101"));
    EXPECT_EQ(column(QStringLiteral("类别"), QStringLiteral("P1")), QStringLiteral("0101"));

    // A No at the second box changes nothing.
    window->setByName(3, QStringLiteral("语文"));
    notes.clear();
    // Another name is picked before this run, since with the earlier choice a wrongly executed
    // update would write 0102 again and go unnoticed.
    notes.answers = {true, false};
    window->normalise(3);
    EXPECT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(db.scalar(codes).toString(), QStringLiteral("Q1=0102 Q2=0102 X1=0101"));

    // "Mek" below level 6 is offered the buttons and refused.
    setUser(QStringLiteral("Mek"), 5);
    ASSERT_TRUE(open());
    ASSERT_TRUE(enabled(QStringLiteral("ComGuiYiHua4")));
    notes.clear();
    QTest::mouseClick(button(QStringLiteral("ComGuiYiHua4")), Qt::LeftButton);
    // The refusal is the only message, so the level is checked before the first confirmation and
    // not through the state of the button.
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("权力不足！无法操作。")});
    // All three questions still hold the same 性质, X1 in the other paper included.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库 Where 性质 = '2'")).toInt(), 3);
}

TEST_F(PaperEditorOperations, TheHandOverButtonIsForARegisteredUserWithSomethingToTake)
{
    addPaper(QStringLiteral("P1"), 1, QStringLiteral("张三"));
    ASSERT_TRUE(open());
    EXPECT_FALSE(enabled(QStringLiteral("dcBut单机试题"))); // the standalone user itself
    setUser(QStringLiteral("张三"), 1);
    ASSERT_TRUE(open());
    EXPECT_FALSE(enabled(QStringLiteral("dcBut单机试题"))); // nothing to take
    // One standalone question is enough to enable the button, even though no paper belongs to the
    // standalone user.
    addQuestion(QStringLiteral("单机用户Q1"), QStringLiteral("P1"));
    ASSERT_TRUE(open());
    EXPECT_TRUE(enabled(QStringLiteral("dcBut单机试题")));
}

// The user name at the front of each ID is exchanged: 单机用户K128NE010001 becomes 张三K128NE010001. The
// question's 试卷号 has to change along with the paper's 编号, or the questions would lose their paper.
TEST_F(PaperEditorOperations, TheHandOverRenamesPapersAndQuestionsTogether)
{
    addPaper(QStringLiteral("单机用户K128NE01"), 1);
    // Already owned by the receiving user, so it is neither counted nor changed.
    addPaper(QStringLiteral("张三K128NE02"), 2, QStringLiteral("张三"));
    addQuestion(QStringLiteral("单机用户K128NE010001"), QStringLiteral("单机用户K128NE01"));
    addQuestion(QStringLiteral("单机用户K128NE010002"), QStringLiteral("单机用户K128NE01"));
    setUser(QStringLiteral("张三"), 1);
    ASSERT_TRUE(open());
    ASSERT_TRUE(enabled(QStringLiteral("dcBut单机试题")));
    QTest::mouseClick(button(QStringLiteral("dcBut单机试题")), Qt::LeftButton);
    ASSERT_EQ(notes.messages.size(), 3);
    const QString ask = QStringLiteral("要把本地[单机用户]的所有试题，都划归给注册用户[张三]吗？");
    EXPECT_EQ(notes.messages[0].text, ask);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("单机试题归属?"));
    EXPECT_EQ(notes.messages[1].text, ask);
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("再次确定："));
    // The first line counts what there was to take. The second gives, for papers and then
    // questions, the rows changed and whether that succeeded.
    EXPECT_EQ(notes.messages[2].text,
              QStringLiteral("单机用户的试卷数为：1 套；　　试题数为：2 道\n\n改变试卷权属：1 -- True ；　改变试题权属：2 -- True"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(编号 || ':' || 用户号, ' ') From (Select * From 试卷库 Order By 编号)"))
                  .toString(),
              QStringLiteral("张三K128NE01:张三 张三K128NE02:张三"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(发表号 || ':' || 试卷号 || ':' || 用户号, ' ') From "
                                       "(Select * From 总题库 Order By 发表号)"))
                  .toString(),
              QStringLiteral("张三K128NE010001:张三K128NE01:张三 张三K128NE010002:张三K128NE01:张三"));
    // The window goes on with the renamed paper, and there is nothing more to take.
    EXPECT_EQ(field(col::编号), QStringLiteral("张三K128NE01"));
    EXPECT_EQ(field(col::用户号), QStringLiteral("张三"));
    EXPECT_FALSE(enabled(QStringLiteral("dcBut单机试题")));
    notes.clear();
    // Saving works only if the window's record moved to the new ID as well, not just the text on
    // show.
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经成功保存数据！")});
}

// Papers and questions change hands in one transaction, so a clash on a single paper ID leaves
// both tables untouched. The report then gives -1 and False for both parts, while the counts in
// its first line stay at 1.
TEST_F(PaperEditorOperations, AKeyClashRollsTheWholeHandOverBack)
{
    addPaper(QStringLiteral("单机用户K128NE01"), 1);
    addPaper(QStringLiteral("张三K128NE01"), 2, QStringLiteral("张三")); // the renamed ID is taken
    addQuestion(QStringLiteral("单机用户K128NE010001"), QStringLiteral("单机用户K128NE01"));
    setUser(QStringLiteral("张三"), 1);
    ASSERT_TRUE(open());
    window->handOverStandalone();
    EXPECT_EQ(notes.texts().last(),
              QStringLiteral("单机用户的试卷数为：1 套；　　试题数为：1 道\n\n改变试卷权属：-1 -- False ；　改变试题权属：-1 -- False"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 试卷库 Where 用户号 = '单机用户'")).toInt(), 1);
    // ID, paper and owner of the question are all unchanged, so it still points to an existing
    // paper.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(发表号 || ':' || 试卷号 || ':' || 用户号) From 总题库")).toString(),
              QStringLiteral("单机用户K128NE010001:单机用户K128NE01:单机用户"));
    EXPECT_EQ(field(col::编号), QStringLiteral("单机用户K128NE01"));
    EXPECT_TRUE(enabled(QStringLiteral("dcBut单机试题")));

    // A No at either box hands nothing over.
    for (const QList<bool>& answers : {QList<bool>{false}, QList<bool>{true, false}}) {
        notes.clear();
        notes.answers = answers;
        window->handOverStandalone();
        // The number of answers doubles as the expected number of boxes: a No ends the run without
        // a further box or a report.
        EXPECT_EQ(notes.messages.size(), answers.size());
    }
}
