// Adding, saving and deleting in the paper editor: the 编号 and 名称 checks, a new
// paper stored and recounted, the fields' stored forms, a refused store that keeps what
// was typed, and a delete after three confirmations.
#include "papers/PaperFields.h"
#include "PaperEditorFixture.h"

#include <QTest>

using namespace vx;
using namespace vx::papers;
using vx::test::PaperEditorFixture;

namespace {

using PaperEditorRecords = PaperEditorFixture;

const QString kSaved = QStringLiteral("已经成功保存数据！");
// The same text covers different refusals by the store, here an order number that is too large and
// an ID that is already taken.
const QString kStoreFailed = QStringLiteral("存储当前试卷数据时，出现未知错误！");
const QString kIdTooShort = QStringLiteral("自动生成的试卷编号至少需要八个字符！");
const QString kNameTooShort = QStringLiteral("试卷名称至少需要输入五个字符！");

} // namespace

// Both limits are tried from either side: seven characters fail and eight pass for the ID, four
// fail and five pass for the name. Length is counted in characters, not bytes, as 四个字名 is refused
// although it takes twelve bytes in UTF-8.
TEST_F(PaperEditorRecords, TheIdAndNameChecks)
{
    addPaper(QStringLiteral("ABCDEFGH"), 1);
    // nameAfter is the text left in the name field. It is trimmed even when the save is refused,
    // so three blanks become an empty field.
    struct Case { const char* id; const char* name; const char* message; const char* nameAfter; };
    // The name is trimmed before it is measured: "  12345  " has nine characters, counts as five
    // and is stored without the blanks.
    const Case cases[] = {
        {"ABCDEFG", "五个字的名", "自动生成的试卷编号至少需要八个字符！", "五个字的名"},
        {"", "五个字的名", "自动生成的试卷编号至少需要八个字符！", "五个字的名"},
        {"ABCDEFGH", "四个字名", "试卷名称至少需要输入五个字符！", "四个字名"},
        {"ABCDEFGH", "   ", "试卷名称至少需要输入五个字符！", ""},
        {"ABCDEFGH", "  12345  ", "已经成功保存数据！", "12345"},
        {"ABCDEFGH", "五个字的名", "已经成功保存数据！", "五个字的名"},
    };
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        notes.clear();
        window->setFieldText(col::编号, QString::fromUtf8(c.id));
        window->setFieldText(col::名称, QString::fromUtf8(c.name));
        QTest::mouseClick(button(QStringLiteral("cmdUpdate")), Qt::LeftButton);
        // Exactly one message per save, so a refused check is not followed by a store or a second
        // complaint.
        EXPECT_EQ(notes.texts(), QStringList{QString::fromUtf8(c.message)}) << c.id << c.name;
        EXPECT_EQ(field(col::名称), QString::fromUtf8(c.nameAfter)) << c.name;
    }
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("ABCDEFGH")), QStringLiteral("五个字的名"));
}

// Follows a new paper from cmdAdd to the stored row. The ID is made when adding starts, from the
// user name, a part for the hour and a two-digit number. It does not change when the clock moves
// on before the save.
TEST_F(PaperEditorRecords, ANewPaperIsStoredRecountedAndShownAtTheEnd)
{
    addPaper(QStringLiteral("P1"), 5);
    setUser(QStringLiteral("张三"), 9);
    // A new paper starts with the user's own 类别, which the window shows by its name, 重名.
    app().MyUserInfo.类别 = QStringLiteral("0102");
    ASSERT_TRUE(open());
    QTest::mouseClick(button(QStringLiteral("cmdAdd")), Qt::LeftButton);
    ASSERT_TRUE(window->adding());
    const QString id = QStringLiteral("张三K128NE01");
    EXPECT_EQ(field(col::编号), id);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop3"))->text(), QStringLiteral("重名"));
    window->setFieldText(col::名称, QStringLiteral("  新的一套试卷  "));
    // Surrounding blanks are dropped from 名称 and 位关联 but kept in 备注, so all three are typed with
    // blanks here.
    window->setFieldText(col::位关联, QStringLiteral(" 编制单位 "));
    window->setFieldText(col::备注, QStringLiteral(" 说明 "));
    window->setFieldText(col::排序, QStringLiteral("12.5"));
    // Questions already filed under the new ID are counted by the save.
    addQuestion(id + QStringLiteral("0001"), id);
    // The two questions exist before the paper is stored. Both 总题数 and 单选题数 come out as 2 because
    // the save counts them from the question table.
    addQuestion(id + QStringLiteral("0002"), id);
    // The creation date stays 2012-08-23, set when adding began, while the change date becomes
    // 2012-08-24.
    clock.advance(std::chrono::hours(30)); // 修改日期 is the day of the save
    QTest::mouseClick(button(QStringLiteral("cmdUpdate")), Qt::LeftButton);

    EXPECT_EQ(notes.texts(), QStringList{kSaved});
    EXPECT_FALSE(window->adding());
    // Positions count from 1, so 2 of 2 is the end of the list, where the new paper is shown after
    // the save.
    EXPECT_EQ(window->position(), 2);
    EXPECT_EQ(window->records().count(), 2);
    EXPECT_EQ(label(QStringLiteral("LabJiLu")), QStringLiteral("2 套"));
    EXPECT_TRUE(shown(QStringLiteral("cmdAdd")));
    EXPECT_EQ(field(col::总题数), QStringLiteral("2")); // read back after the recount
    const std::pair<const char*, const char*> stored[] = {
        {"排序", "12"},       {"名称", "新的一套试卷"}, {"位关联", "编制单位"}, {"备注", " 说明 "},
        {"用户号", "张三"},   {"类别", "0102"},         {"信誉度", "6"},          {"审核日期", "2000-01-01"},
        {"新建日期", "2012-08-23"}, {"修改日期", "2012-08-24"}, {"总题数", "2"}, {"单选题数", "2"},
        {"修改否", "0"},      {"总分钟数", "0"},
    };
    for (const auto& [col, value] : stored)
        EXPECT_EQ(column(QString::fromUtf8(col), id), QString::fromUtf8(value)) << col;
}

// The typed order number is turned into a whole number, and the field then shows what was stored.
// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Text without a leading number
// gives 0, trailing letters are dropped, and full-width digits are read as ordinary ones.
TEST_F(PaperEditorRecords, OrderNumbersAsTyped)
{
    addPaper(QStringLiteral("ABCDEFGH"), 1);
    struct Case { const char* typed; const char* stored; };
    const Case cases[] = {{"12.5", "12"}, {"13.5", "14"}, {"abc", "0"}, {"7x", "7"}, {"１２", "12"}, {"-4", "-4"}};
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        window->setFieldText(col::排序, QString::fromUtf8(c.typed));
        window->cmdUpdate();
        EXPECT_EQ(column(QStringLiteral("排序"), QStringLiteral("ABCDEFGH")), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(field(col::排序), QString::fromUtf8(c.stored)) << c.typed;
    }
    // Too large: the store fails, nothing is written and the typed text stays.
    notes.clear();
    // The name is changed together with the bad number, so a partial write would be seen in the
    // stored name.
    window->setFieldText(col::名称, QStringLiteral("另一个名称"));
    // Beyond the range of a 32-bit integer, which ends at 2147483647.
    window->setFieldText(col::排序, QStringLiteral("99999999999"));
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kStoreFailed});
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("ABCDEFGH")), QStringLiteral("试卷的名称"));
    EXPECT_EQ(field(col::排序), QStringLiteral("99999999999"));
    EXPECT_EQ(field(col::名称), QStringLiteral("另一个名称"));
}

TEST_F(PaperEditorRecords, NullColumnsAreWrittenBackAsTheirDefaults)
{
    // The Nulls are written out because a column left out of the Insert would take its default
    // from the table instead.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 总题数, 信誉度, 修改否, 审核日期, 新建日期, 上传数) "
                                       "Values ('ABCDEFGH', '试卷的名称', '单机用户', Null, Null, Null, Null, Null, Null)")));
    ASSERT_TRUE(open());
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kSaved});
    // A save fills each Null with a fixed value: 1 for 信誉度, 0 for the counts and 2010-01-01 for
    // the dates. 修改日期 is different, as it takes the day of the save.
    const std::pair<const char*, const char*> stored[] = {{"总题数", "0"}, {"信誉度", "1"}, {"修改否", "0"},
                                                          {"审核日期", "2010-01-01"}, {"新建日期", "2010-01-01"},
                                                          {"修改日期", "2012-08-23"}, {"上传数", "0"}};
    for (const auto& [col, value] : stored)
        EXPECT_EQ(column(QString::fromUtf8(col), QStringLiteral("ABCDEFGH")), QString::fromUtf8(value)) << col;
}

// The key of 试卷库 refuses an ID that is in use, for a new paper and for a stored one alike. The row
// that owns the ID must come through unchanged.
TEST_F(PaperEditorRecords, AnotherPapersIdIsAFailedStoreWithoutRecount)
{
    addPaper(QStringLiteral("ABCDEFGH"), 1);
    // Wrong on purpose: the paper has one question, so a recount after the failed store would turn
    // 99 into 1.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 试卷库 Set 总题数 = 99")));
    addQuestion(QStringLiteral("Q1"), QStringLiteral("ABCDEFGH"));
    ASSERT_TRUE(open());
    window->cmdAdd();
    window->setFieldText(col::名称, QStringLiteral("新试卷的名称"));
    window->setFieldText(col::编号, QStringLiteral("ABCDEFGH"));
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kStoreFailed});
    EXPECT_EQ(column(QStringLiteral("总题数"), QStringLiteral("ABCDEFGH")), QStringLiteral("99")); // no recount
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("ABCDEFGH")), QStringLiteral("试卷的名称"));
    // Still adding, with what was typed; once mended the same paper is stored.
    EXPECT_TRUE(window->adding());
    EXPECT_EQ(field(col::名称), QStringLiteral("新试卷的名称"));
    // While a paper is being added the record box holds -1, as the paper has no position in the
    // list yet.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextJiLu"))->text(), QStringLiteral("-1"));
    EXPECT_EQ(window->records().count(), 1);
    window->setFieldText(col::编号, QStringLiteral("单机用户K128NE01"));
    notes.clear();
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kSaved});
    EXPECT_EQ(column(QStringLiteral("名称"), QStringLiteral("单机用户K128NE01")), QStringLiteral("新试卷的名称"));

    // The same for a stored paper given another paper's ID.
    notes.clear();
    window->setFieldText(col::编号, QStringLiteral("ABCDEFGH"));
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kStoreFailed});
    // Both papers are still there, so the refused change of ID neither replaced nor removed a row.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 试卷库")).toInt(), 2);
}

TEST_F(PaperEditorRecords, NoIdLeftThisHourRefusesTheNewPaper)
{
    // Takes up all 99 numbers of the hour. The last two characters of '0' and i give two digits: 7
    // becomes 07, and 42 goes through 042 to 42.
    ASSERT_TRUE(db.exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 99) "
                                       "Insert Into 试卷库 (编号, 排序, 名称) "
                                       "Select '单机用户K128NE' || substr('0' || i, -2), i, '试卷的名称' From n")));
    ASSERT_TRUE(open());
    window->cmdAdd();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("每小时最多可发布99套试卷，请过后再发布！"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("试卷数超标："));
    // Without a free number the ID stays empty, and the length check then stops the save even
    // though the name is long enough.
    EXPECT_EQ(field(col::编号), QString());
    window->setFieldText(col::名称, QStringLiteral("第一百套试卷"));
    notes.clear();
    window->cmdUpdate();
    EXPECT_EQ(notes.texts(), QStringList{kIdTooShort});
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 试卷库")).toInt(), 99);
}

// The window opens on P1, so that paper and its two questions go, while P2 and its question stay.
TEST_F(PaperEditorRecords, ThreeYesAnswersDeleteThePaperItsQuestionsAndEveryTest)
{
    addPaper(QStringLiteral("P1"), 1, QStringLiteral("别人"));
    addPaper(QStringLiteral("P2"), 2);
    addQuestion(QStringLiteral("P10001"), QStringLiteral("P1"));
    addQuestion(QStringLiteral("P10002"), QStringLiteral("P1"));
    addQuestion(QStringLiteral("P20001"), QStringLiteral("P2"));
    // Both rows refer to a question of the paper that is kept, and they belong to two users. They
    // still go, because the delete empties 考题库 as a whole.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 考题库 (发表号, 考试人) Values ('P20001', '单机用户'), ('P20001', '张三')")));
    setUser(QStringLiteral("张三"), 1); // not the owner: deleting needs no right
    ASSERT_TRUE(open());
    QTest::mouseClick(button(QStringLiteral("cmdDelete")), Qt::LeftButton);
    ASSERT_EQ(notes.messages.size(), 4);
    const std::pair<const char*, const char*> boxes[] = {
        {"请谨慎操作 -- 确定要删除当前试卷及其关联的所有试题吗？", "删除试卷！"},
        {"再次确定要删除当前试卷集吗？--删除之后将无法恢复这些数据！", "第二次确认！"},
        {"最后确认要删除当前试卷的所有试题吗？--删除后将无法恢复了！", "最后一次确认！"},
        {"已成功删除当前试卷及有关试题！提示：可用压缩数据库功能缩减存储空间！", "Lumo题库"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(notes.messages[i].text, QString::fromUtf8(boxes[i].first));
        EXPECT_EQ(notes.messages[i].title, QString::fromUtf8(boxes[i].second));
        // The first three boxes ask for a Yes or No, and the fourth only reports.
        EXPECT_EQ(notes.messages[i].question, i < 3);
    }
    EXPECT_TRUE(closed());
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(编号) From 试卷库")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Group_Concat(发表号) From 总题库")).toString(), QStringLiteral("P20001"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 考题库")).toInt(), 0);
}

TEST_F(PaperEditorRecords, ANoAtAnyOfTheThreeBoxesDeletesNothing)
{
    addPaper(QStringLiteral("P1"), 1);
    addQuestion(QStringLiteral("P10001"), QStringLiteral("P1"));
    ASSERT_TRUE(open());
    for (int yeses = 0; yeses < 3; ++yeses) {
        notes.clear();
        // Builds the run of answers for each round: with yeses at 2 it is Yes, Yes, No, which
        // makes three boxes and no report.
        notes.answers = QList<bool>(yeses, true) << false;
        window->cmdDelete();
        EXPECT_EQ(notes.messages.size(), yeses + 1);
        EXPECT_FALSE(closed());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 试卷库")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 1);
}

// Paper and questions are deleted together or not at all. The window closes after a failure just
// as it does after a success.
TEST_F(PaperEditorRecords, AFailedDeleteDeletesNothingAndClosesTheWindow)
{
    addPaper(QStringLiteral("P1"), 1);
    addQuestion(QStringLiteral("P10001"), QStringLiteral("P1"));
    // The trigger makes SQLite abort any delete from 试卷库, while deleting questions would still
    // work. Only a rollback, or never reaching them, keeps the question that is counted at the
    // end.
    ASSERT_TRUE(db.exec(QStringLiteral("Create Trigger refuse Before Delete On 试卷库 Begin Select Raise(Abort, 'kept'); End")));
    ASSERT_TRUE(open());
    window->cmdDelete();
    EXPECT_EQ(notes.texts().last(), QStringLiteral("删除当前试卷时出现错误，请将详细情况通知管理员！"));
    // Three confirmations and the error notice, with no success message in between.
    EXPECT_EQ(notes.messages.size(), 4);
    EXPECT_TRUE(closed());
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 1);
}
