// The editor's save: the refusals in their order, the boxes normalised and written
// back, the digest, blank boxes, the change date, the RTF read back, the columns never
// written, a failed write, and an add read back in both modes.
#include "core/CurrentPaper.h"
#include "display/QuestionPanel.h"
#include "editor/EditorFixture.h"
#include "platform/db/Queries.h"
#include "support/LocalFileFaults.h"
#include "support/TestClock.h"
#include "support/TextCases.h"

using namespace vx;
using vx::test::EditorQuestion;
using vx::test::editorQuestion;

namespace {

// Adds a fixed clock and direct access to the stored row to the common editor fixture. The
// expected dates come from this clock, and so do new IDs, which is why one test moves it on
// between two adds.
struct EditorSaveTest : test::EditorTest {
    test::TestClock clock; // today is 2012-08-23

    // Reads one column straight from the database, so a test can tell what was saved from what the
    // boxes show. The column name is joined into the statement because a name cannot be bound; the
    // ID is bound.
    QVariant stored(const QString& column, const QString& id = QStringLiteral("Q1"))
    {
        return db.scalar(QStringLiteral("Select ") + column + QStringLiteral(" From 总题库 Where 发表号 = ?"), {id});
    }
    void type(int index, const QString& text) { child<QLineEdit>(QStringLiteral("txtFields%1").arg(index))->setText(text); }
    void setAnswer(const QString& text) { child<ui::RichTextBox>(QStringLiteral("RtxtBox14"))->setText(text); }
};

const QString kNotYours = QStringLiteral("这是别人的试题，你无权修改此记录！");

} // namespace

TEST_F(EditorSaveTest, RefusalsComeInTheirOrderAndLeaveEverythingAsItWas)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion q = editorQuestion("Q1", 10);
    q.owner = QStringLiteral("别人");
    addQuestion(q);
    // The user is made the owner first so that editing can begin. The faults are set up only
    // afterwards, which leaves it to cmdUpdate to meet them.
    app().MyUserInfo.用户号 = QStringLiteral("别人");
    ASSERT_TRUE(openPaper());
    editor->cmdEdit();
    ASSERT_TRUE(editor->editFlag());
    // Every fault at once: level 0 (refused even on one's own question), no paper,
    // another user, a stem of blanks and line breaks.
    app().MyUserInfo.信誉度 = 0;
    type(12, QString());
    app().MyUserInfo.用户号 = QStringLiteral("单机用户");
    // The blanks include a full-width one, so the stem check has to look at more than the plain
    // space.
    box(1)->setText(QStringLiteral(" \r\n　\r\n"));

    // Each refusal in turn, each mended before the next.
    struct Step {
        // mend removes just the fault that was refused. The later faults stay in place, and the
        // next round shows which check follows.
        QString text, title;
        std::function<void()> mend;
    };
    // The rows stand in the order of the checks. In the first round all four faults are present
    // and only the level may be reported; swapping two checks in the save would bring up another
    // message.
    const Step steps[] = {
        {QStringLiteral("由于你的{信誉度}等级较低，不能修改当前记录！"), kAppTitle, [] { app().MyUserInfo.信誉度 = 5; }},
        {QStringLiteral("输入试题前，强烈建议设置【当前试卷号】，这是重要的归属参数。输入试题后将无法修改此参数。"),
         QStringLiteral("设置【当前试卷】"), [this] { type(12, QStringLiteral("P1")); }},
        {kNotYours, QStringLiteral("提示："), [] { app().MyUserInfo.用户号 = QStringLiteral("别人"); }},
        {QStringLiteral("必须输入问题的相关内容！"), kAppTitle, [this] { box(1)->setText(QStringLiteral("问")); }},
    };
    for (const Step& s : steps) {
        notes.clear();
        EXPECT_FALSE(editor->cmdUpdate());
        // Exactly one message per attempt: the save stops at the first refusal. This is an ASSERT
        // because messages[0] is read next.
        ASSERT_EQ(notes.messages.size(), 1) << s.text.toStdString();
        EXPECT_EQ(notes.messages[0].text, s.text);
        EXPECT_EQ(notes.messages[0].title, s.title);
        // The change date is still Null and the stem is the old one, so the refused save reached
        // no column checked here. The edit state and the save button must remain, or the user
        // could not correct the fault and try again.
        EXPECT_TRUE(stored(QStringLiteral("修改日期")).isNull()) << s.text.toStdString();
        EXPECT_EQ(stored(QStringLiteral("问题")).toString(), QStringLiteral("问题"));
        EXPECT_TRUE(editor->editFlag());
        EXPECT_TRUE(shown(QStringLiteral("cmdUpdate")));
        s.mend();
    }
    notes.clear();
    EXPECT_TRUE(editor->cmdUpdate());
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("修改日期")).toString(), QStringLiteral("2012-08-23"));
    EXPECT_FALSE(editor->editFlag());
}

TEST_F(EditorSaveTest, NumbersAreNormalisedIntoTheirBoxesAndStored)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openPaper());
    struct Case {
        const char16_t *order, *page, *seconds;
        int storedOrder, storedPage, storedSeconds;
    };
    // Each row is typed text followed by what must be stored. Full-width digits are folded and
    // separators dropped, so "１,０００" gives 1000; "P12" has no leading number and gives 0. Order is
    // limited to 999999, seconds to 5 up to 210, and halves go to even: 12.5 gives 12, 13.5 gives
    // 14.
    const Case cases[] = {
        {u"１２０", u"12页", u"0", 120, 12, 5},
        {u"-5", u"P12", u"255", 0, 0, 210},
        {u"2000000", u"12.5", u"", 999999, 12, 5},
        {u"P12", u"１,０００", u"13.5", 0, 1000, 14},
    };
    for (const Case& c : cases) {
        // A successful save ends the editing state, so each round has to start it again on the
        // same row.
        editor->cmdEdit();
        type(6, test::q(c.order));
        type(17, test::q(c.page));
        type(24, test::q(c.seconds));
        ASSERT_TRUE(editor->cmdUpdate()) << test::q(c.order).toStdString();
        EXPECT_EQ(stored(QStringLiteral("排序")), QVariant(c.storedOrder));
        EXPECT_EQ(stored(QStringLiteral("下载数")), QVariant(c.storedPage));
        EXPECT_EQ(stored(QStringLiteral("答题秒数")), QVariant(c.storedSeconds));
        // The boxes must show the stored number and not the typed text: "2000000" comes back as
        // "999999".
        EXPECT_EQ(field(6), QString::number(c.storedOrder));
        EXPECT_EQ(field(17), QString::number(c.storedPage));
        EXPECT_EQ(field(24), QString::number(c.storedSeconds));
    }
}

TEST_F(EditorSaveTest, ANumberBeyond32BitsIsRefusedWithNothingWritten)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openPaper());
    editor->cmdEdit();
    type(6, QStringLiteral("77"));
    // Too large for a 32-bit int, so it is refused and not limited to 210 as 255 would be.
    type(24, QStringLiteral("9999999999"));
    EXPECT_FALSE(editor->cmdUpdate());
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("溢出：【答题秒数】的数值超出范围！")});
    EXPECT_TRUE(editor->editFlag());
    EXPECT_EQ(field(6), QStringLiteral("77")); // the boxes before it are normalised
    // The order 77 was valid and already normalised in its box, yet the row keeps 10: the numbers
    // are all read before anything is written.
    EXPECT_EQ(stored(QStringLiteral("排序")), QVariant(10));
    EXPECT_EQ(stored(QStringLiteral("答题秒数")), QVariant(60));
}

TEST_F(EditorSaveTest, SecondsOfTheRowAreBroughtIntoRangeOnTheSave)
{
    addPaper(QStringLiteral("P1"));
    // The two rows hold seconds outside the range from the start. Nothing is typed below, so the
    // correction comes from the save itself: 0 becomes 5 and 255 becomes 210.
    EditorQuestion zero = editorQuestion("Q1", 10);
    zero.seconds = 0;
    EditorQuestion many = editorQuestion("Q2", 20);
    many.seconds = 255;
    addQuestions({zero, many});
    ASSERT_TRUE(openPaper());
    for (const auto& [id, seconds] : {std::pair{"Q1", 5}, std::pair{"Q2", 210}}) {
        editor->cmdEdit();
        ASSERT_TRUE(editor->cmdUpdate());
        EXPECT_EQ(stored(QStringLiteral("答题秒数"), QString::fromUtf8(id)), QVariant(seconds)) << id;
        editor->cmdNext();
    }
}

TEST_F(EditorSaveTest, AnswersAreStoredForTheirType)
{
    addPaper(QStringLiteral("P1"));
    // Q1 is of type 8 with a fixed answer list; Q2 and Q3 are of type 14, where the answer is
    // typed freely.
    addQuestions({editorQuestion("Q1", 10, QStringLiteral("8"), QStringLiteral("AB")),
                  editorQuestion("Q2", 20, QStringLiteral("14"), QStringLiteral("x")),
                  editorQuestion("Q3", 30, QStringLiteral("14"), QStringLiteral("x"))});
    ASSERT_TRUE(openPaper());
    // Type 8 is trimmed and put in capitals. Type 14 is folded to half-width and loses blanks and
    // commas but keeps its case, so "aB c" becomes "aBc".
    const std::tuple<const char*, const char16_t*, const char16_t*> cases[] = {
        {"Q1", u"ab ", u"AB"}, {"Q2", u"１２，3 4", u"1234"}, {"Q3", u"aB c", u"aBc"}};
    for (const auto& [id, typed, kept] : cases) {
        // Makes sure cmdNext has reached the expected row; otherwise the answer would be typed
        // into another question of another type.
        ASSERT_EQ(field(5), QString::fromUtf8(id));
        editor->cmdEdit();
        setAnswer(test::q(typed));
        ASSERT_TRUE(editor->cmdUpdate()) << id;
        EXPECT_EQ(stored(QStringLiteral("答案"), QString::fromUtf8(id)).toString(), test::q(kept)) << id;
        EXPECT_EQ(answer(), test::q(kept)) << id;
        editor->cmdNext();
    }
}

TEST_F(EditorSaveTest, DigestBlankBoxesDateAndRichTextsReadBack)
{
    addPaperWithQuestions(2);
    ASSERT_TRUE(openPaper());
    editor->cmdEdit();
    // Box 1 is the stem, 2 to 6 the options A to E and 7 the explanation. The digest joins their
    // plain texts without blanks: "1+1=?", "2" and "3" give "1+1=?23".
    box(1)->setText(QStringLiteral("1 + 1 = ?"));
    box(2)->setText(QStringLiteral("2"));
    box(3)->setText(QStringLiteral("3"));
    box(4)->setText(QStringLiteral("  \r\n "));    // option C of blanks: stored empty
    box(5)->setText(QString());
    box(6)->setText(QStringLiteral("　"));
    box(7)->setText(QStringLiteral(" \r\n\r\n"));   // the explanation of blanks too
    // Formatting applies to the selection, so the whole stem is selected first. The bold text is
    // looked for again after the editor is reopened.
    box(1)->selectAll();
    box(1)->setSelBold(true);
    ASSERT_TRUE(editor->cmdUpdate());
    EXPECT_EQ(stored(QStringLiteral("问TXT")).toString(), QStringLiteral("1+1=?23"));
    EXPECT_EQ(field(18), QStringLiteral("1+1=?23"));
    EXPECT_EQ(field(4), QStringLiteral("2012-08-23"));
    EXPECT_EQ(stored(QStringLiteral("修改日期")).toString(), QStringLiteral("2012-08-23"));
    // An empty box still has RTF of its own, so a blanked column is compared with the RTF of a
    // fresh box and not with an empty string.
    ui::RichTextBox empty;
    for (const char* column : {"选C", "选D", "选E", "解答"})
        EXPECT_EQ(stored(QString::fromUtf8(column)).toString(), empty.textRtf()) << column;

    // Option A of blanks is kept as it is; a long digest is cut.
    editor->cmdNext();
    editor->cmdEdit();
    // 240 characters of stem, nothing from the blank option A and 13 from option B make 253; the
    // cut at 250 leaves "0123456789" of option B.
    box(1)->setText(QString(240, QChar(u'问')));
    box(2)->setText(QStringLiteral("   "));
    box(3)->setText(QStringLiteral("0123456789abc"));
    ASSERT_TRUE(editor->cmdUpdate());
    EXPECT_EQ(stored(QStringLiteral("问TXT"), QStringLiteral("Q2")).toString(),
              QString(240, QChar(u'问')) + QStringLiteral("0123456789"));

    // What was stored comes back into the same boxes.
    editor.reset();
    // A new editor has to load the row, so the texts below come from the database and not from
    // boxes still filled by the typing.
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(boxText(1), QStringLiteral("1 + 1 = ?"));
    box(1)->selectAll();
    EXPECT_EQ(box(1)->selBold(), std::optional<bool>(true));
    EXPECT_EQ(boxText(2), QStringLiteral("2"));
    EXPECT_EQ(boxText(3), QStringLiteral("3"));
    EXPECT_EQ(boxText(4), QString());
    EXPECT_EQ(boxText(7), QString());
    editor->cmdNext();
    // Option A keeps its three blanks, whereas the blanks in option C of the first question came
    // back as an empty box.
    EXPECT_EQ(boxText(2), QStringLiteral("   "));
}

TEST_F(EditorSaveTest, TheCountersAndOtherColumnsOfOtherWindowsAreNeverWritten)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openPaper());
    // Answered on the study screen while the editor is open.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 答题数 = 7, 答对数 = 3, 修改数 = 2, 上传数 = 4, 位图 = x'0102'")));
    editor->cmdEdit();
    box(1)->setText(QStringLiteral("改过的问题"));
    ASSERT_TRUE(editor->cmdUpdate());
    // The row changed after the editor had loaded it. A save that wrote back its loaded copies
    // would undo these counts, so they must be left out of the update.
    for (const auto& [column, value] :
         {std::pair{"答题数", 7}, std::pair{"答对数", 3}, std::pair{"修改数", 2}, std::pair{"上传数", 4}})
        EXPECT_EQ(stored(QString::fromUtf8(column)), QVariant(value)) << column;
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray(), QByteArray("\x01\x02"));
    // A change stays on the row, showing what was typed.
    EXPECT_FALSE(editor->editFlag());
    EXPECT_TRUE(shown(QStringLiteral("cmdEdit")));
    EXPECT_EQ(boxText(1), QStringLiteral("改过的问题"));
}

TEST_F(EditorSaveTest, AFailedWriteKeepsTheStateAndWritesNothing)
{
    addPaperWithQuestions(2);
    ASSERT_TRUE(openPaper());
    editor->cmdEdit();
    // The row disappears once editing has begun, so the update finds nothing to change. That must
    // count as a failed save, not as a quiet success.
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 总题库 Where 发表号 = 'Q1'"))); // gone meanwhile
    box(1)->setText(QStringLiteral("新"));
    EXPECT_FALSE(editor->cmdUpdate());
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无法将当前试题存入数据库！请检查数据库！")});
    EXPECT_TRUE(editor->editFlag());
    EXPECT_TRUE(shown(QStringLiteral("cmdUpdate")));
    // Two rows less the deleted one leave 1; a save that fell back to inserting would make it 2.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 1); // not recreated
}

TEST_F(EditorSaveTest, AnAddIsReadBackAndTheLastRowByOrderShown)
{
    addPaperWithQuestions(3);
    ASSERT_TRUE(openPaper());
    editor->cmdAdd();
    ASSERT_TRUE(editor->addFlag());
    // The ID given to the new question is noted before the save, as the rows are read again
    // afterwards and the test has to recognise it.
    const QString id = field(5);
    box(1)->setText(QStringLiteral("新的一题"));
    ASSERT_TRUE(editor->cmdUpdate());
    EXPECT_FALSE(editor->addFlag());
    EXPECT_EQ(count(), QStringLiteral("4"));
    EXPECT_EQ(position(), QStringLiteral("4"));
    EXPECT_EQ(field(5), id);
    EXPECT_EQ(boxText(1), QStringLiteral("新的一题"));
    EXPECT_EQ(stored(QStringLiteral("试卷号"), id).toString(), QStringLiteral("P1"));
    EXPECT_EQ(stored(QStringLiteral("用户号"), id).toString(), QStringLiteral("单机用户"));
    // The new question comes after the three existing ones and takes the order 40, which also
    // makes it the last row, the one shown after an add.
    EXPECT_EQ(stored(QStringLiteral("排序"), id), QVariant(40));
    EXPECT_EQ(stored(QStringLiteral("发表日期"), id).toString(), QStringLiteral("2012-08-23"));
    EXPECT_EQ(stored(QStringLiteral("答题数"), id), QVariant(0));
    EXPECT_TRUE(shown(QStringLiteral("cmdAdd")));

    // Typed with a smaller order, the new question is not last: the last row by order is shown.
    clock.advance(std::chrono::seconds(1)); // a new ID
    editor->cmdAdd();
    ASSERT_TRUE(editor->addFlag());
    // Order 5 puts this question ahead of the others. After the save the last row is still the
    // earlier add with order 40, so box 5 shows that question's ID.
    type(6, QStringLiteral("5"));
    box(1)->setText(QStringLiteral("最前"));
    ASSERT_TRUE(editor->cmdUpdate());
    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_EQ(field(5), id);
}

TEST_F(EditorSaveTest, AnAddInSingleQuestionModeKeepsTheNewQuestionShown)
{
    addPaper(QStringLiteral("P1"));
    // The current paper is set up although the editor opens by question ID: the added question has
    // no row to take its paper from, and P1 is expected in it below.
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    DuRu_DangQianShiJuan(QStringLiteral("P1"));
    app().ChuanDi_FaBiaoHao = QStringLiteral("QGONE"); // deleted since it was handed over
    ASSERT_TRUE(openEditor());
    ASSERT_TRUE(editor->singleQuestion());
    ASSERT_TRUE(editor->addFlag()); // an empty set opens with an add
    const QString id = field(5);
    box(1)->setText(QStringLiteral("补上的试题"));
    ASSERT_TRUE(editor->cmdUpdate());
    // The new question now makes up the set, although its ID is not the one that was handed over.
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_EQ(field(5), id);
    EXPECT_EQ(boxText(1), QStringLiteral("补上的试题"));
    EXPECT_EQ(stored(QStringLiteral("试卷号"), id).toString(), QStringLiteral("P1"));
    // A second save on the same row shows that the editor goes on working with the added question
    // and changes it as an ordinary edit.
    editor->cmdEdit();
    box(1)->setText(QStringLiteral("再改"));
    ASSERT_TRUE(editor->cmdUpdate());
    // Only the start is compared, since the digest goes on with the texts of the other boxes after
    // the stem.
    EXPECT_EQ(stored(QStringLiteral("问TXT"), id).toString().left(2), QStringLiteral("再改"));
}

// A write refused by the file or the disk names the cause, as the study screen and the
// import name it, and writes nothing.
TEST_F(EditorSaveTest, AWriteRefusedByTheFileNamesItsCause)
{
    addPaperWithQuestions(2);
    // The body runs for each kind of fault. The order matters: the fault begins before the editor
    // opens, and it ends before the row is read back.
    test::forEachWriteFault(db, [&](const test::FileFault fault, test::LocalFileFaults& faults) {
        // Refused before the editor opens: a connection opened before a file turns
        // read-only keeps writing to it.
        ASSERT_TRUE(faults.begin());
        if (fault == test::FileFault::Held) { // known held, as the main window's check leaves it
            ASSERT_TRUE(localDatabaseHeld(app().CnnLocal, 1));
        }
        ASSERT_TRUE(openPaper());
        editor->cmdEdit();
        box(1)->setText(QStringLiteral("新的问题"));
        notes.clear();
        EXPECT_FALSE(editor->cmdUpdate());
        // The message has a fixed first part followed by the cause that belongs to the fault, so
        // each kind must be told apart and not covered by one general text.
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无法将当前试题存入数据库！") + QString::fromUtf8(test::faultCause(fault))});
        EXPECT_TRUE(editor->editFlag());
        // The fault is lifted and the editor closed before the check, so the query reads the
        // database itself under normal conditions.
        faults.end();
        editor.reset();
        EXPECT_NE(db::scalar(app().CnnLocal, QStringLiteral("Select 问TXT From 总题库 Where 发表号 = 'Q1'"))
                      .value_or(QVariant())
                      .toString(),
                  QStringLiteral("新的问题"));
    });
}
