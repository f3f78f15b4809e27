// Showing a question in the editor: every control of the record display, Null and
// non-RTF columns, pictures, the explanation indicator, level 0; the type table with
// its presets, locks and answer correction; the classification lists; the layout and
// the explanation frame; the new-question defaults.
#include "core/PictureStore.h"
#include "display/MekPicGif.h"
#include "editor/EditorFixture.h"
#include "editor/EditorTypes.h"
#include "platform/ui/Geometry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>

using namespace vx;
using vx::test::EditorQuestion;
using vx::test::editorQuestion;

namespace {

using EditorShowTest = test::EditorTest;

// Builds a small valid PNG in memory. QBuffer writes straight into bytes, so the array holds the
// whole picture once save returns, and a test can bind it to a picture column without a file on
// disk.
QByteArray pngBytes()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Copies the entries in list order, so a comparison fails on a wrong order as well as on a wrong
// entry. A list without entries gives an empty QStringList.
QStringList items(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

// Shows two rows one after the other in the same window: first one full of Nulls, then a filled
// one. The second half therefore also proves that empty boxes and odd option texts do not linger
// after a move.
TEST_F(EditorShowTest, RecordDisplayFillsEveryControl)
{
    addPaper(QStringLiteral("P1"));
    // The blanks around the type code and the answer are deliberate. The display must give "2" and
    // "C", and the five-option rules must still be found for " 2 ".
    EditorQuestion q = editorQuestion("Q1", 10, QStringLiteral(" 2 "), QStringLiteral(" C "));
    q.seconds = 45;
    q.points = 2.5;
    q.explanation = QStringLiteral("解答内容");
    addQuestion(q);
    EditorQuestion nulls = editorQuestion("Q0", 20); // a Null order sorts first
    // An invalid QVariant is stored as Null, which is not the same as 0: a Null must leave the box
    // empty, while a real 0 is shown as "0", as field 17 of Q1 does further down.
    nulls.order = QVariant();
    nulls.seconds = QVariant();
    nulls.points = QVariant();
    addQuestion(nulls);
    // Gives the four option columns four different contents: real RTF, an empty string, Null, and
    // plain text that merely ends in a brace. They appear in boxes 2 to 5, because box 1 holds the
    // question itself.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 下载数 = 12, 选A = ?, 选B = '', 选C = Null, 选D = 'not rtf {' "
                                       "Where 发表号 = 'Q0'"),
                        {QStringLiteral("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 Rich\\par}")}));
    ASSERT_TRUE(openPaper());

    // The number is the index of a txtFields box: 5 is the question's ID, 6 its order, 10 the type
    // code, 17 the download count, 24 the seconds and 28 the points.
    EXPECT_EQ(field(5), QStringLiteral("Q0"));
    EXPECT_TRUE(field(6).isEmpty()); // Null order, seconds and points: empty boxes
    EXPECT_TRUE(field(24).isEmpty());
    EXPECT_TRUE(field(28).isEmpty());
    EXPECT_EQ(field(17), QStringLiteral("12"));
    EXPECT_EQ(boxText(2), QStringLiteral("Rich"));
    EXPECT_TRUE(boxText(3).isEmpty()); // "": a plain empty box
    EXPECT_TRUE(boxText(4).isEmpty()); // Null
    EXPECT_EQ(boxText(5), QStringLiteral("not rtf {")); // not RTF: shown as its text

    // Q1 has order 10 and follows the Null row. No message may have been raised while either row
    // was shown, since Nulls and text that is not RTF are ordinary contents here.
    editor->cmdNext();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(field(0), QStringLiteral("单机用户"));
    EXPECT_EQ(field(3), QStringLiteral("2023-01-02"));
    EXPECT_EQ(field(5), QStringLiteral("Q1"));
    EXPECT_EQ(field(6), QStringLiteral("10"));
    EXPECT_EQ(field(10), QStringLiteral("2")); // trimmed
    EXPECT_EQ(field(24), QStringLiteral("45"));
    EXPECT_EQ(field(28), QStringLiteral("2.5"));
    EXPECT_EQ(field(17), QStringLiteral("0"));
    EXPECT_EQ(answer(), QStringLiteral("C"));
    EXPECT_EQ(boxText(1), QStringLiteral("问题"));
    EXPECT_EQ(boxText(2), QStringLiteral("甲"));
    EXPECT_EQ(boxText(6), QStringLiteral("戊"));
    EXPECT_EQ(boxText(7), QStringLiteral("解答内容"));
    // The names stand in the order of TextDrop1 to TextDrop5, so names[k - 1] belongs to box k.
    // The fourth is the name of type code 2, found although the column holds " 2 ".
    const char* const names[5] = {"华北地区", "小学", "汉语", "单选题(五选一)", "中等"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop%1").arg(k))->text(), QString::fromUtf8(names[k - 1])) << k;
    // The boxes differ from the columns by now, "2" against " 2 " for one. If filling them counted
    // as a change, mere browsing would leave columns marked for a save.
    EXPECT_TRUE(editor->changedBoundColumns().isEmpty()); // shown, not changed
}

// Code and name live in separate boxes: field 8 keeps the code, TextDrop2 shows the name looked up
// for it. The test follows both through an unknown code, a valid pick and a pick of an unknown
// name.
TEST_F(EditorShowTest, CodesMissingFromTheirListsShowNoName)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion q = editorQuestion("Q1", 10);
    // codes counts from 0, so codes[1] is the second classification, the one behind ComboDrop2,
    // TextDrop2 and field 8.
    q.codes[1] = QStringLiteral("99");
    addQuestion(q);
    ASSERT_TRUE(openPaper());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("TextDrop2"))->text().isEmpty());
    EXPECT_EQ(field(8), QStringLiteral("99")); // the code stays for the save
    // A pick works from name to code: "初中" is found in the list and its code "03" replaces the
    // unknown "99".
    pick(2, QStringLiteral("初中"));
    EXPECT_EQ(field(8), QStringLiteral("03"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop2"))->text(), QStringLiteral("初中"));
    // A name that is not in the list empties the code. Keeping "03" here would leave a code that
    // no longer matches what was picked.
    pick(2, QStringLiteral("没有这个"));
    EXPECT_TRUE(field(8).isEmpty());
    // The list has exactly the entries of LieJieDuan, so neither the unknown code "99" nor the
    // unknown name has been added to it as an entry.
    auto* stage = child<QComboBox>(QStringLiteral("ComboDrop2"));
    EXPECT_EQ(stage->count(), app().LieJieDuan.count());
    EXPECT_EQ(stage->itemText(0), QStringLiteral("学前"));
}

// Six rows with orders 10 to 60 are walked with cmdNext, each with another state of the picture
// type and the picture bytes. The sequence matters: Q3, which has a type but no bytes, comes right
// after Q2 with real pictures, so a leftover picture would be noticed.
TEST_F(EditorShowTest, ExplanationIndicatorAndPictures)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion plain = editorQuestion("Q1", 10);
    // Holds a blank, a line break, a full-width blank and a tab. The full-width one is easily
    // overlooked when trimming by hand, and it must not turn the row into one with an explanation.
    plain.explanation = QStringLiteral(" \r\n　\t");
    EditorQuestion pictured = editorQuestion("Q2", 20);
    pictured.picture = QStringLiteral("png");
    pictured.picture2 = QStringLiteral("png");
    EditorQuestion noBlob = editorQuestion("Q3", 30);
    noBlob.picture = QStringLiteral("gif");
    EditorQuestion blanks = editorQuestion("Q4", 40);
    blanks.picture = QStringLiteral(" ");
    EditorQuestion foreign = editorQuestion("Q5", 50);
    foreign.picture = QStringLiteral("exe");
    EditorQuestion twoBlanks = editorQuestion("Q6", 60);
    twoBlanks.picture = QStringLiteral("  ");
    addQuestions({plain, pictured, noBlob, blanks, foreign, twoBlanks});
    // Only Q2 gets picture bytes. In the other rows the type column alone decides what is shown,
    // which is what the later steps tell apart.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = ?, 位图2 = ? Where 发表号 = 'Q2'"), {pngBytes(), pngBytes()}));
    ASSERT_TRUE(openPaper());
    auto* pic1 = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    auto* pic2 = child<MekPicGif>(QStringLiteral("MekPicGif2"));
    auto* check = child<QCheckBox>(QStringLiteral("CheckPic"));

    // Blanks and line breaks are no explanation.
    EXPECT_FALSE(shown(QStringLiteral("dcBut显示解答")));
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("添加解答"));
    // The number is read as blue, green, red from the high byte down: 0x00C0C000 has no red, while
    // the light green 0x00C0FFC0 expected for Q2 has its full value in green.
    EXPECT_EQ(ui::bgrFromColor(child(QStringLiteral("CommXianShi"))->palette().color(QPalette::Button)), 0x00C0C000u);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("不用图片"));
    EXPECT_TRUE(pic1->isHidden());
    EXPECT_TRUE(child(QStringLiteral("FrameTu1"))->isHidden());

    editor->cmdNext(); // both pictures: the second one counts as an explanation
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("插入图片"));
    EXPECT_FALSE(pic1->isHidden());
    // The file name is the temporary base path plus the type from the column. Each of the two
    // pictures has a base path of its own, so both can be on show at once.
    EXPECT_EQ(pic1->ZolPicFile(), app().LinShiTu1 + QStringLiteral(".png"));
    EXPECT_TRUE(pic1->label1()->isHidden());
    EXPECT_EQ(pic2->ZolPicFile(), app().LinShiTu2 + QStringLiteral(".png"));
    EXPECT_TRUE(shown(QStringLiteral("dcBut显示解答")));
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("编辑解答"));
    EXPECT_EQ(ui::bgrFromColor(child(QStringLiteral("CommXianShi"))->palette().color(QPalette::Button)), 0x00C0FFC0u);
    EXPECT_FALSE(child(QStringLiteral("FrameTu1"))->isHidden());

    editor->cmdNext(); // a type without a blob: "无图片", never the earlier picture
    EXPECT_FALSE(pic1->isHidden());
    EXPECT_FALSE(pic1->label1()->isHidden());
    EXPECT_FALSE(QFile::exists(app().LinShiTu1 + QStringLiteral(".gif")));
    // Q3 has a first picture type but neither an explanation nor a second picture, so the
    // indicator stays off. A first picture belongs to the question, not to its explanation.
    EXPECT_FALSE(shown(QStringLiteral("dcBut显示解答")));

    editor->cmdNext(); // one blank: no picture
    EXPECT_TRUE(pic1->isHidden());
    EXPECT_TRUE(pic1->ZolPicFile().isEmpty());
    EXPECT_FALSE(check->isChecked());

    editor->cmdNext(); // a type outside the fixed list: no file is made for it
    EXPECT_TRUE(pic1->ZolPicFile().isEmpty());
    // Unlike the single blank of Q4, which hides the picture control, an unknown type keeps the
    // control visible with its label. Only the file name stays empty.
    EXPECT_FALSE(pic1->isHidden());
    EXPECT_FALSE(pic1->label1()->isHidden());
    editor->cmdNext(); // two blanks: no file either
    EXPECT_TRUE(pic1->ZolPicFile().isEmpty());
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Opens the same question at level 0 and then at level 1. The listed controls must be enabled
// exactly when the level is above 0, while the read-only state of the text boxes must be the same
// at both levels.
TEST_F(EditorShowTest, LevelZeroSeesTheEditingControlsOff)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10));
    const QStringList controls = {"ComManSetup", "ComboDrop1", "ComboDrop5", "RichTextBox1", "RichTextBox7",
                                  "lblLabels15", "lblLabels22", "txtFields15", "txtFields19", "ComUpLoad1",
                                  "ComUpLoad2",  "ComboDaAn",   "txtFields6",  "txtFields17"};
    for (int level : {0, 1}) {
        app().MyUserInfo.信誉度 = static_cast<quint8>(level);
        ASSERT_TRUE(openPaper());
        for (const QString& c : controls)
            EXPECT_EQ(enabled(c), level > 0) << c.toStdString() << " level " << level;
        // Boxes 6 and 17 are meant for typing, so they are never read-only here. At level 0 they
        // are closed by being disabled, which the loop above has checked.
        for (int typed : {6, 17})
            EXPECT_FALSE(child<QLineEdit>(QStringLiteral("txtFields%1").arg(typed))->isReadOnly());
        // These boxes stay read-only even at level 1. Box 15 shows that the two states are
        // independent: it is enabled at level 1 and still takes no typing.
        for (int locked : {0, 5, 12, 15, 24, 28, 33})
            EXPECT_TRUE(child<QLineEdit>(QStringLiteral("txtFields%1").arg(locked))->isReadOnly());
        EXPECT_EQ(shown(QStringLiteral("Combo得分数")), level > 0);
        EXPECT_EQ(shown(QStringLiteral("Combo答题秒数")), level > 0);
    }
}

// Walks nine questions whose type codes and answers each need another rule. The rows are shown,
// not edited, so the rules must correct an impossible answer but leave stored texts and points
// alone where they are usable.
TEST_F(EditorShowTest, TypeTableOnShownQuestions)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion card = editorQuestion("Q0", 10, QString(), QStringLiteral("A"));
    EditorQuestion tf = editorQuestion("Q1", 20, QStringLiteral("1"), QStringLiteral("B "));
    tf.options[0] = QStringLiteral("对");
    tf.options[1] = QStringLiteral("错");
    EditorQuestion tfEmptyB = editorQuestion("Q2", 30, QStringLiteral("1"), QStringLiteral("b"));
    // Only option B is emptied; option A keeps its fixture text. Both are replaced when the row is
    // shown, so a true/false question never ends up with one preset beside a foreign text.
    tfEmptyB.options[1].clear();
    EditorQuestion odd = editorQuestion("Q3", 40, QStringLiteral("3"), QStringLiteral("E"));
    EditorQuestion fill = editorQuestion("Q4", 50, QStringLiteral("14"), QStringLiteral("12 ab"));
    EditorQuestion single = editorQuestion("Q5", 60, QStringLiteral("2"), QStringLiteral("b"));
    EditorQuestion essay = editorQuestion("Q6", 70, QStringLiteral("15"), QStringLiteral("x"));
    essay.points = 3;
    // Tells rounding from cutting. Rounded, "5.5" is 6 and keeps the answer "E"; cut to 5 it would
    // be an odd type, box 6 would be emptied and the answer would become "A".
    EditorQuestion half = editorQuestion("Q7", 80, QStringLiteral("5.5"), QStringLiteral("E"));
    EditorQuestion letters = editorQuestion("Q8", 90, QStringLiteral("abc"), QStringLiteral("A"));
    addQuestions({card, tf, tfEmptyB, odd, fill, single, essay, half, letters});
    ASSERT_TRUE(openPaper());
    // Both controls are looked up once and used for all nine rows, because a move refills the
    // controls of the window rather than making new ones.
    auto* list = child<QComboBox>(QStringLiteral("ComboDaAn"));
    auto* answerBox = child<ui::RichTextBox>(QStringLiteral("RtxtBox14"));

    // An empty code is a knowledge card: A to D emptied, E its text, the answer "E", locked.
    for (int n = 2; n <= 5; ++n)
        EXPECT_TRUE(boxText(n).isEmpty()) << n;
    EXPECT_EQ(boxText(6), editor::kKnowledgeCardText);
    EXPECT_FALSE(box(6)->locked());
    EXPECT_EQ(answer(), QStringLiteral("E"));
    EXPECT_TRUE(answerBox->locked());
    EXPECT_EQ(items(list), QStringList{QStringLiteral("E")});

    editor->cmdNext(); // true/false with both texts: kept; "B " shown as "B"
    EXPECT_EQ(boxText(2), QStringLiteral("对"));
    EXPECT_EQ(boxText(3), QStringLiteral("错"));
    EXPECT_TRUE(boxText(4).isEmpty());
    EXPECT_EQ(answer(), QStringLiteral("B"));
    EXPECT_EQ(items(list), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    editor->cmdNext(); // an empty option B: both presets
    EXPECT_EQ(boxText(2), editor::kTrueText);
    EXPECT_EQ(boxText(3), editor::kFalseText);
    EXPECT_EQ(answer(), QStringLiteral("B"));

    // The answer "E" cannot stand where only A to D exist, so it becomes "A", the first entry of
    // the four-entry list. Box 5, option D, stays open: the lock concerns E alone.
    editor->cmdNext(); // odd types lock and empty E; "E" is no answer there
    EXPECT_TRUE(boxText(6).isEmpty());
    EXPECT_TRUE(box(6)->locked());
    EXPECT_FALSE(box(5)->locked());
    EXPECT_EQ(answer(), QStringLiteral("A"));
    EXPECT_EQ(list->count(), 4);

    editor->cmdNext(); // fill-in: the answer box is free, the list empty and off
    EXPECT_FALSE(answerBox->locked());
    EXPECT_TRUE(answerBox->isEnabled());
    EXPECT_EQ(answer(), QStringLiteral("12 ab"));
    EXPECT_EQ(list->count(), 0);
    for (int n = 2; n <= 6; ++n)
        EXPECT_TRUE(boxText(n).isEmpty()) << n;

    editor->cmdNext(); // a lower-case single-choice answer is the answer B
    EXPECT_EQ(answer(), QStringLiteral("B"));
    EXPECT_EQ(items(list).size(), 5);
    EXPECT_FALSE(box(6)->locked());

    // Showing must not apply the points that choosing this type sets. The stored 3 stays, whereas
    // picking "解答题" in the next test writes "5".
    editor->cmdNext(); // showing an essay keeps its points
    EXPECT_EQ(field(28), QStringLiteral("3"));
    EXPECT_FALSE(answerBox->locked());

    editor->cmdNext(); // "5.5" is type 6: five options, "E" an answer
    EXPECT_EQ(items(list).size(), 5);
    EXPECT_EQ(answer(), QStringLiteral("E"));
    // Text without a number is treated like the empty code of the first row: the stored answer "A"
    // gives way to "E" and box 6 gets the card text.
    editor->cmdNext(); // "abc" is type 0
    EXPECT_EQ(answer(), QStringLiteral("E"));
    EXPECT_EQ(boxText(6), editor::kKnowledgeCardText);
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Here the type is picked by name, which is stricter than showing it: points are set, an answer
// that does not fit is replaced and true/false texts are overwritten. Each pick starts from what
// the one before left behind, so the order of the blocks counts.
TEST_F(EditorShowTest, ChoosingATypeAppliesItsRules)
{
    // codes and names are parallel lists, so each entry needs one append to both; otherwise later
    // names would be paired with the wrong codes.
    app().LieXingZhi.codes.append(QStringLiteral("16"));
    app().LieXingZhi.names.append(QStringLiteral("单选题(五选一)")); // a duplicate name: the first code wins
    app().LieXingZhi.codes.append(QStringLiteral("16"));
    app().LieXingZhi.names.append(QStringLiteral("扩展题"));
    addPaper(QStringLiteral("P1"));
    EditorQuestion multi = editorQuestion("Q1", 10, QStringLiteral("8"), QStringLiteral("ACE"));
    addQuestion(multi);
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(answer(), QStringLiteral("ACE"));
    // Type 8 allows several answers out of five options. The 31 entries equal the number of
    // non-empty combinations of A to E: 5 + 10 + 10 + 5 + 1.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboDaAn"))->count(), 31);

    // "ACE" needs option E, which a four-option type does not have. The answer becomes the preset
    // "AB", the points become 2, and box 6 is locked.
    pick(4, QStringLiteral("多选题(四选多)"));
    EXPECT_EQ(field(10), QStringLiteral("9"));
    EXPECT_EQ(answer(), QStringLiteral("AB"));
    EXPECT_EQ(field(28), QStringLiteral("2"));
    EXPECT_TRUE(box(6)->locked());

    editor->cmdFirst();
    // This name now stands in the list twice, with the codes "2" and "16". The first match must
    // win, which is why field 10 is expected to be "2". A single choice cannot keep several
    // letters, so the answer is "A".
    pick(4, QStringLiteral("单选题(五选一)"));
    EXPECT_EQ(field(10), QStringLiteral("2"));
    EXPECT_EQ(answer(), QStringLiteral("A"));
    EXPECT_EQ(field(28), QStringLiteral("1"));

    pick(4, QStringLiteral("判断题")); // chosen: the presets replace the texts
    EXPECT_EQ(boxText(2), editor::kTrueText);
    EXPECT_EQ(boxText(3), editor::kFalseText);

    pick(4, QStringLiteral("解答题"));
    EXPECT_EQ(field(28), QStringLiteral("5"));
    EXPECT_FALSE(child<QComboBox>(QStringLiteral("ComboDaAn"))->isEnabled());
    EXPECT_FALSE(child<ui::RichTextBox>(QStringLiteral("RtxtBox14"))->locked());

    // A type code 16: the knowledge-card layout, an empty list, points "0".
    auto* list = child<QComboBox>(QStringLiteral("ComboDaAn"));
    // Taken right after the essay type, which has just disabled the list. Type 16 empties the list
    // but must leave that state as it found it.
    const bool enabledBefore = list->isEnabled();
    // A marker text. If type 16 ran the full knowledge-card rules, options A to D would be emptied
    // and this text would be gone.
    box(2)->setText(QStringLiteral("保留"));
    pick(4, QStringLiteral("扩展题"));
    EXPECT_EQ(field(10), QStringLiteral("16"));
    EXPECT_EQ(field(28), QStringLiteral("0"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->isEnabled(), enabledBefore);
    EXPECT_EQ(boxText(2), QStringLiteral("保留")); // option boxes untouched
    EXPECT_TRUE(shown(QStringLiteral("RichTextBox1")));
    EXPECT_FALSE(shown(QStringLiteral("LabA"))); // the knowledge card shows no letters A to D
    EXPECT_TRUE(notes.messages.isEmpty());
}

// The three value lists write the picked text into their boxes. The handlers get the text as an
// argument, so most steps need no selection in the list; the last one goes through the list's own
// signal.
TEST_F(EditorShowTest, ValueListsCopyThePickedItem)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion("Q1", 10, QStringLiteral("14"), QString()));
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(items(child<QComboBox>(QStringLiteral("Combo答题秒数"))), editor::secondsItems());
    EXPECT_EQ(items(child<QComboBox>(QStringLiteral("Combo得分数"))), editor::pointsItems());
    EXPECT_EQ(items(child<QComboBox>(QStringLiteral("Combo虚拟金"))), editor::coinItems());
    editor->comboSecondsClick(QStringLiteral("120"));
    editor->comboPointsClick(QStringLiteral("2.5"));
    EXPECT_EQ(field(24), QStringLiteral("120"));
    EXPECT_EQ(field(28), QStringLiteral("2.5"));
    // The question begins as a fill-in, whose answer list is empty. A four-option type is picked
    // first so that "C" is one of the possible answers.
    pick(4, QStringLiteral("单选题(四选一)"));
    editor->comboDaAnClick(QStringLiteral("C"));
    EXPECT_EQ(answer(), QStringLiteral("C"));
    // Picking through the list itself works the same.
    auto* seconds = child<QComboBox>(QStringLiteral("Combo答题秒数"));
    seconds->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // test therefore emits it itself to reach the connected handler.
    emit seconds->activated(0);
    EXPECT_EQ(field(24), QStringLiteral("5"));
}

// Checks pixel sizes that come from twips at 15 to the pixel, then the ways to open and close the
// explanation frame, and last how the question box gives up width for a picture.
TEST_F(EditorShowTest, LayoutAndTheExplanationFrame)
{
    addPaper(QStringLiteral("P1"));
    EditorQuestion pictured = editorQuestion("Q1", 10, QStringLiteral("2"));
    pictured.picture = QStringLiteral("png");
    pictured.explanation = QStringLiteral("解");
    addQuestions({pictured, editorQuestion("Q2", 20, QStringLiteral("2"))});
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = ? Where 发表号 = 'Q1'"), {pngBytes()}));
    ASSERT_TRUE(openPaper());
    auto* pic1 = child<MekPicGif>(QStringLiteral("MekPicGif1"));
    auto* pic2 = child<MekPicGif>(QStringLiteral("MekPicGif2"));
    // The picture's place of 4200 x 3150 twips gives 280 x 210 pixels; enlarged 1020 x 690.
    EXPECT_EQ(pic1->ZolWidth(), 280);
    EXPECT_EQ(pic1->ZolHeight(), 210);
    EXPECT_EQ(pic1->ZolWidth9(), 1020);
    EXPECT_EQ(pic1->ZolHeight9(), 690);
    EXPECT_EQ(pic2->ZolWidth(), 280);
    EXPECT_EQ(pic2->ZolHeight(), 210);
    // 684 x 513 keeps the 4 to 3 shape of the 280 x 210 place. The enlarged size of the first
    // picture, 1020 x 690, does not.
    EXPECT_EQ(pic2->ZolWidth9(), 684);
    EXPECT_EQ(pic2->ZolHeight9(), 513);
    EXPECT_EQ(pic2->pos(), QPoint(2400 / 15, 840 / 15));
    auto* frame = child<QGroupBox>(QStringLiteral("FrameDaAn"));
    EXPECT_EQ(frame->geometry(), ui::twipsRect(4860, 600, 10245, 9645));
    // Measured while Q1 shows a picture. The value serves twice below: Q2 without a picture must
    // be wider, and ticking CheckPic must bring back exactly this width.
    const int narrow = box(1)->width();
    EXPECT_EQ(box(1)->height(), ui::twipsToPixels(3255 + 30)); // the editor's boxes are 30 twips taller

    EXPECT_TRUE(frame->isHidden());
    // commXianShi toggles the frame and changes its own caption with it. butXianShiJieDa opens and
    // commYingCang closes, and both must update that same caption, or it would offer the wrong
    // action.
    editor->commXianShi();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("隐 藏 解 答"));
    editor->commXianShi();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("重 现 解 答"));
    editor->butXianShiJieDa();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("隐 藏 解 答"));
    editor->commYingCang();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("重 现 解 答"));
    EXPECT_EQ(caption(QStringLiteral("CommYingCang")), QStringLiteral("隐 藏 解 答 控 件"));
    EXPECT_EQ(caption(QStringLiteral("dcBut显示解答")), QStringLiteral("显 示 解 答 信 息"));

    // Opened on purpose before the move, so that the hidden frame below is the work of cmdNext. Q2
    // has no explanation, hence the "add" caption in place of the "show again" one.
    editor->butXianShiJieDa();
    editor->cmdNext(); // the next record closes the frame and sets the caption anew
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(caption(QStringLiteral("CommXianShi")), QStringLiteral("添加解答"));
    EXPECT_TRUE(pic1->isHidden());
    EXPECT_GT(box(1)->width(), narrow); // no picture: full width

    // Ticking CheckPic re-lays the question with room for the picture.
    child<QCheckBox>(QStringLiteral("CheckPic"))->setChecked(true);
    EXPECT_EQ(box(1)->width(), narrow);
    EXPECT_FALSE(child(QStringLiteral("FrameTu1"))->isHidden());
    EXPECT_EQ(child<QCheckBox>(QStringLiteral("CheckPic"))->text(), QStringLiteral("插入图片"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(label(QStringLiteral("Lab%1").arg(QChar(u'A' + i))), QStringLiteral(" %1:").arg(QChar(u'A' + i)));
}

// Opening an empty paper begins an add by itself; addFlag is set without a cmdAdd. The paper has
// no type, so the new question starts as a knowledge card with the answer "E".
TEST_F(EditorShowTest, FirstQuestionOfAPaperWithAnEmptyType)
{
    addPaper(QStringLiteral("P1"));
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(openPaper());
    ASSERT_TRUE(editor->addFlag());
    EXPECT_EQ(field(6), QStringLiteral("10"));
    EXPECT_EQ(field(24), QStringLiteral("90"));
    EXPECT_EQ(field(28), QStringLiteral("0.5"));
    // The user's level is 9, yet the question gets 6. With level 3 a later test expects 3 and with
    // level 0 it expects 0, so a high level is not simply copied.
    EXPECT_EQ(field(2), QStringLiteral("6"));
    EXPECT_EQ(field(12), QStringLiteral("P1"));
    EXPECT_TRUE(field(5).startsWith(QStringLiteral("单机用户"))); // the stamp form for a short paper ID
    EXPECT_EQ(answer(), QStringLiteral("E"));
    EXPECT_EQ(boxText(1), QStringLiteral(" 新试题 -- 请从.Txt文件复制试题内容！"));
    EXPECT_EQ(boxText(6), editor::kKnowledgeCardText);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextDrop1"))->text(), QStringLiteral("华北地区"));
    EXPECT_EQ(position(), QStringLiteral("1"));
    // Nobody has typed anything yet, but the values set by the add count as changed, which is the
    // opposite of showing a stored row. The map goes from column name to new value.
    const auto changed = editor->changedBoundColumns();
    for (const char* c : {"用户号", "表情号", "信誉度", "发表日期", "发表号", "试卷号", "审核日期", "虚拟金"})
        EXPECT_TRUE(changed.contains(QString::fromUtf8(c))) << c;
    EXPECT_EQ(changed.value(QStringLiteral("审核日期")), QStringLiteral("2010-01-01"));
}

TEST_F(EditorShowTest, FirstQuestionOfAPaperOfAnUnknownTypeIsFilledWhole)
{
    // The last argument is the type code of the paper, and the new question takes it over as "16".
    // The type table gives that code 0 points and must not stop the filling there.
    addPaper(QStringLiteral("P1"), QStringLiteral("语文"), QStringLiteral("单机用户"), QStringLiteral("16"));
    ASSERT_TRUE(openPaper());
    ASSERT_TRUE(editor->addFlag());
    EXPECT_EQ(field(10), QStringLiteral("16"));
    EXPECT_EQ(field(28), QStringLiteral("0"));
    EXPECT_EQ(field(32), QStringLiteral("2010-01-01")); // the fields after the points are filled too
    EXPECT_EQ(field(33), QStringLiteral("0"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Five stored questions share type, seconds, points, picture type and explanation. The sixth takes
// over the settings and the option texts, while the answer, the explanation and the pictures
// belong to one question and start empty.
TEST_F(EditorShowTest, AddingAfterTheFifthCarriesItsValuesOver)
{
    addPaper(QStringLiteral("P1"));
    QList<EditorQuestion> qs;
    for (int i = 1; i <= 5; ++i) {
        EditorQuestion q = editorQuestion(QStringLiteral("Q%1").arg(i), i * 10, QStringLiteral("9"), QStringLiteral("BD"));
        q.seconds = 120;
        q.points = 3;
        q.picture = QStringLiteral("png");
        q.explanation = QStringLiteral("解");
        qs.append(q);
    }
    // Only the fifth question has this coloured option A. Finding its words in the new row shows
    // that the options come from the question the add started on, as plain text without the colour
    // table.
    qs[4].options[0] = QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 红字\\par}");
    addQuestions(qs);
    app().MyUserInfo.信誉度 = 3;
    ASSERT_TRUE(openPaper());
    editor->cmdLast();
    editor->cmdAdd();
    ASSERT_TRUE(editor->addFlag());
    EXPECT_EQ(position(), QStringLiteral("6"));
    // Orders go up in steps of 10: the last question has 50, so the new one gets 60.
    EXPECT_EQ(field(6), QStringLiteral("60"));
    EXPECT_EQ(field(10), QStringLiteral("9"));
    EXPECT_EQ(field(7), QStringLiteral("01"));
    EXPECT_EQ(field(24), QStringLiteral("120"));
    EXPECT_EQ(field(28), QStringLiteral("3"));
    EXPECT_EQ(field(2), QStringLiteral("3"));
    EXPECT_EQ(boxText(2), QStringLiteral("红字"));
    EXPECT_FALSE(box(2)->textRtf().contains(QStringLiteral("colortbl"))); // the formatting is dropped
    EXPECT_EQ(boxText(3), QStringLiteral("乙"));
    EXPECT_EQ(boxText(5), QStringLiteral("丁"));
    // Type 9 has only four options, so box 6 is empty although the texts of A to D were carried
    // over.
    EXPECT_TRUE(boxText(6).isEmpty());
    EXPECT_TRUE(boxText(7).isEmpty());
    EXPECT_TRUE(answer().isEmpty());
    EXPECT_TRUE(field(15).isEmpty());
    EXPECT_TRUE(field(19).isEmpty());
    EXPECT_TRUE(child(QStringLiteral("MekPicGif1"))->isHidden());
    EXPECT_TRUE(child(QStringLiteral("MekPicGif2"))->isHidden());
    EXPECT_EQ(editor->records().count(), 5); // the new row lives in the window until saved

    // Level 0 gets question level 0 and no seconds or points lists.
    editor->cmdCancel();
    app().MyUserInfo.信誉度 = 0;
    editor->cmdAdd();
    EXPECT_EQ(field(2), QStringLiteral("0"));
    EXPECT_FALSE(shown(QStringLiteral("Combo得分数")));
    EXPECT_FALSE(shown(QStringLiteral("Combo答题秒数")));
    EXPECT_FALSE(enabled(QStringLiteral("txtFields6")));
}
