// The editor's rich-text palette driven offscreen through its real buttons and lists:
// which box it acts on, sizes and offsets, the style toggles and colours, insertion
// with its length refusal and font, boxes the palette reaches though hidden, locked or
// disabled, and formatting that survives the boxes' RTF and a reopening.
#include "editor/EditorFixture.h"
#include "editor/EditorPalette.h"
#include "platform/ui/Geometry.h"

#include <QComboBox>
#include <QGroupBox>

using namespace vx;
using vx::test::EditorQuestion;
using vx::test::editorQuestion;

namespace {

struct EditorPaletteTest : test::EditorTest {
    // Opens the editor on paper P1 and makes it the active window, so that clicks move
    // the focus as they do for the user.
    void openActive()
    {
        ASSERT_TRUE(openPaper());
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    void openOne(const QString& type = QStringLiteral("2"))
    {
        addPaper(QStringLiteral("P1"));
        addQuestion(editorQuestion(QStringLiteral("Q1"), 10, type));
        openActive();
    }
    void press(const char* control) { QTest::mouseClick(child<QPushButton>(QString::fromUtf8(control)), Qt::LeftButton); }
    void typeInto(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // Box n with the given plain text, focused, and the range selected.
    ui::RichTextBox* selectIn(int n, int start, int length)
    {
        ui::RichTextBox* b = box(n);
        b->setFocus();
        b->setSelStart(start);
        b->setSelLength(length);
        return b;
    }
    ui::RichTextBox* withText(int n, const QString& text)
    {
        box(n)->setText(text);
        return selectIn(n, 0, int(text.size()));
    }
    // Picks item index of a palette list the way the keyboard does (the list takes the focus).
    void pickFromList(const char* control, int index)
    {
        auto* list = child<QComboBox>(QString::fromUtf8(control));
        list->setFocus();
        list->setCurrentIndex(index - 1);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), index);
    }
    // Size and offset of the character at pos in box n.
    std::pair<double, int> formatAt(int n, int pos)
    {
        ui::RichTextBox* b = box(n);
        b->setSelStart(pos);
        b->setSelLength(1);
        return {b->selFontSize().value_or(-1), b->selCharOffset().value_or(-9999)};
    }
};

const QString kAlpha = QStringLiteral("α");

} // namespace

TEST_F(EditorPaletteTest, TheFrameAndItsControlsStandWhereDesigned)
{
    openOne();
    auto* frame = child<QGroupBox>(QStringLiteral("Frame8"));
    EXPECT_EQ(frame->title(), QStringLiteral("编辑Rich文本"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), ui::twipsRect(15368, 720, 3120, 4155));
    for (const auto& c : editor::paletteCharButtons()) {
        auto* b = child<QPushButton>(QString::fromUtf8(c.control));
        EXPECT_EQ(b->parentWidget(), frame);
        EXPECT_EQ(b->text(), c.text());
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tooltip)); // line breaks kept
        EXPECT_EQ(b->geometry(), ui::twipsRect(c.left, c.top, 360, 330)) << c.control;
        EXPECT_EQ(b->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
    }
    for (const auto& f : editor::paletteFormatButtons())
        EXPECT_EQ(child<QPushButton>(QString::fromUtf8(f.control))->geometry(), ui::twipsRect(f.left, f.top, 360, 330));
    for (const auto& l : editor::paletteLists()) {
        auto* list = child<QComboBox>(QString::fromUtf8(l.control));
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->count(), l.items.size());
        EXPECT_EQ(list->toolTip(), QString::fromUtf8(l.tooltip));
        EXPECT_EQ(list->geometry(), ui::twipsRect(l.left, 2640, 975, 360));
    }
}

TEST_F(EditorPaletteTest, ActsOnTheRichBoxLastLeft)
{
    openOne();
    // Right after opening: the question box.
    press("Comman41");
    EXPECT_EQ(editor->muBiaoKuang(), box(1));
    EXPECT_TRUE(boxText(1).contains(kAlpha));

    // Option D, then the order box (a txtFields box): back to the question box.
    typeInto(box(5), QStringLiteral("x"));
    typeInto(child<QLineEdit>(QStringLiteral("txtFields6")), QStringLiteral("7"));
    press("Comman41");
    EXPECT_EQ(boxText(1).count(kAlpha), 2);
    EXPECT_FALSE(boxText(5).contains(kAlpha));

    // The explanation, then the answer box, which never becomes the target.
    editor->commXianShi();
    typeInto(box(7), QStringLiteral("abc"));
    selectIn(7, 0, 3);
    typeInto(child<ui::RichTextBox>(QStringLiteral("RtxtBox14")), QStringLiteral("B"));
    press("Comman08");
    EXPECT_EQ(editor->muBiaoKuang(), box(7));
    box(7)->setSelStart(0);
    box(7)->setSelLength(3);
    EXPECT_EQ(box(7)->selBold(), std::optional<bool>(true));

    // A palette list moves the focus the same way.
    typeInto(box(3), QString());
    pickFromList("Combo序号", 2);
    EXPECT_TRUE(boxText(3).contains(QStringLiteral("Ⅲ")));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(EditorPaletteTest, ReachesHiddenLockedAndDisabledBoxes)
{
    addPaper(QStringLiteral("P1"));
    addQuestions({editorQuestion(QStringLiteral("Q1"), 10, QStringLiteral("2")),
                  editorQuestion(QStringLiteral("Q2"), 20, QStringLiteral("1"), QStringLiteral("B")),
                  editorQuestion(QStringLiteral("Q3"), 30, QStringLiteral("3"))});
    openActive();
    // Option E left, then the next question, a true/false one without E.
    typeInto(box(6), QString());
    press("cmdNext");
    ASSERT_EQ(field(5), QStringLiteral("Q2"));
    ASSERT_TRUE(box(6)->isHidden());
    press("Comman11");
    EXPECT_EQ(boxText(6), QStringLiteral("∞"));

    // The odd types lock option E against typing; the palette still writes into it.
    press("cmdNext");
    ASSERT_EQ(field(5), QStringLiteral("Q3"));
    ASSERT_TRUE(box(6)->locked());
    typeInto(box(6), QString());
    press("Comman12");
    EXPECT_EQ(boxText(6), QStringLiteral("∝"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(EditorPaletteTest, ReachesTheBoxesOfAUserWhoMayNotType)
{
    app().MyUserInfo.信誉度 = 0;
    openOne();
    ASSERT_FALSE(box(1)->isEnabled());
    press("Comman61");
    EXPECT_TRUE(boxText(1).contains(QStringLiteral("π")));
}

TEST_F(EditorPaletteTest, SuperscriptAndSubscriptStepUntilTheirLimits)
{
    openOne();
    withText(2, QStringLiteral("abcd"));
    press("Comman06"); // 常: size 20
    const struct {
        const char* button;
        std::vector<std::pair<double, int>> steps;
    } runs[] = {
        {"Comman01", {{12, 96}, {10, 146}, {10, 196}, {10, 246}, {10, 260}, {10, 260}}},
        {"Comman03", {{12, -36}, {10, -66}, {10, -90}, {10, -90}}},
    };
    for (const auto& run : runs) {
        for (const auto& [size, offset] : run.steps) {
            press(run.button);
            EXPECT_EQ(box(2)->selFontSize(), std::optional<double>(size)) << run.button;
            EXPECT_EQ(box(2)->selCharOffset(), std::optional<int>(offset)) << run.button;
        }
        press("Comman02"); // ⊕: back to size 20 on the baseline
        EXPECT_EQ(box(2)->selFontSize(), std::optional<double>(20));
        EXPECT_EQ(box(2)->selCharOffset(), std::optional<int>(0));
        EXPECT_EQ(box(2)->selFontName(), std::optional<QString>(editor::kPaletteFontName));
    }

    // A selection of sizes 12 and 20: 10, raised by 80.
    selectIn(2, 0, 2)->setSelFontSize(12);
    selectIn(2, 0, 4);
    ASSERT_FALSE(box(2)->selFontSize());
    press("Comman01");
    EXPECT_EQ(box(2)->selFontSize(), std::optional<double>(10));
    EXPECT_EQ(box(2)->selCharOffset(), std::optional<int>(80));

    // A raised selection pressed with subscript goes straight to -3 x s.
    press("Comman03");
    EXPECT_EQ(box(2)->selCharOffset(), std::optional<int>(-30));
}

TEST_F(EditorPaletteTest, SizeButtonsSetTheirSizesInTheFont)
{
    openOne();
    const struct {
        const char* button;
        double size;
    } cases[] = {{"Comman04", 28}, {"Comman05", 24}, {"Comman06", 20}, {"Comman06b", 18}, {"Comman06a", 16}};
    ui::RichTextBox* b = withText(3, QStringLiteral("abc"));
    b->setSelFontName(QStringLiteral("Arial"));
    for (const auto& c : cases) {
        press(c.button);
        EXPECT_EQ(b->selFontSize(), std::optional<double>(c.size)) << c.button;
        EXPECT_EQ(b->selFontName(), std::optional<QString>(editor::kPaletteFontName)) << c.button;
    }
}

TEST_F(EditorPaletteTest, StyleButtonsToggleAndColourButtonsColour)
{
    openOne();
    using Read = std::optional<bool> (ui::RichTextBox::*)() const;
    using Write = void (ui::RichTextBox::*)(bool);
    const struct {
        const char* button;
        Read read;
        Write write;
    } toggles[] = {{"Comman08", &ui::RichTextBox::selBold, &ui::RichTextBox::setSelBold},
                   {"Comman09", &ui::RichTextBox::selItalic, &ui::RichTextBox::setSelItalic},
                   {"Comman07", &ui::RichTextBox::selUnderline, &ui::RichTextBox::setSelUnderline}};
    for (const auto& t : toggles) {
        ui::RichTextBox* b = withText(2, QStringLiteral("abcd"));
        (selectIn(2, 1, 2)->*t.write)(true); // partly on
        selectIn(2, 0, 4);
        ASSERT_FALSE((b->*t.read)()) << t.button;
        press(t.button);
        EXPECT_EQ((b->*t.read)(), std::optional<bool>(true)) << t.button;
        press(t.button);
        EXPECT_EQ((b->*t.read)(), std::optional<bool>(false)) << t.button;
    }

    const struct {
        const char* button;
        quint32 colour;
    } colours[] = {{"Comman10", 255}, {"Command10a", 65280}, {"Command10b", 16711680}, {"Command10c", 16711935},
                   {"Command10d", 0}};
    ui::RichTextBox* b = withText(4, QStringLiteral("xyz"));
    for (const auto& c : colours) {
        press(c.button);
        EXPECT_EQ(b->selColor(), std::optional<quint32>(c.colour)) << c.button;
    }

    // Nothing selected: the text typed next takes the format.
    box(4)->setText(QStringLiteral("ab"));
    selectIn(4, 2, 0);
    press("Comman08");
    press("Comman10");
    typeInto(box(4), QStringLiteral("c"));
    box(4)->setSelStart(2);
    box(4)->setSelLength(1);
    EXPECT_EQ(box(4)->selBold(), std::optional<bool>(true));
    EXPECT_EQ(box(4)->selColor(), std::optional<quint32>(255));
    box(4)->setSelStart(0);
    box(4)->setSelLength(1);
    EXPECT_EQ(box(4)->selBold(), std::optional<bool>(false));

    // A selection across a paragraph break, at the boxes' design size 20.25: 13, raised
    // by 104, bold on both sides.
    withText(1, QStringLiteral("ab\r\ncd"));
    press("Comman01");
    press("Comman08");
    for (int pos : {0, 4}) {
        EXPECT_EQ(formatAt(1, pos), std::make_pair(13.0, 104)) << pos;
        EXPECT_EQ(box(1)->selBold(), std::optional<bool>(true)) << pos;
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(EditorPaletteTest, InsertionRefusesAFullBoxAndReplacesTheSelection)
{
    openOne();
    const QString full(100, QLatin1Char('x'));
    withText(2, full);
    press("Comman11"); // ∞
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, editor::kPaletteTooLong);
    EXPECT_EQ(notes.messages[0].title, kAppTitle);
    EXPECT_EQ(boxText(2), full);

    // A list item is refused the same way; "Ξ" is not tested and leaves the box to its limit.
    notes.clear();
    pickFromList("Combo符号", 3);
    EXPECT_EQ(notes.texts(), QStringList{editor::kPaletteTooLong});
    notes.clear();
    selectIn(2, 0, 0);
    press("Comman57");
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(boxText(2), full);

    // 99 characters with 10 selected: the 10 are replaced.
    box(2)->setText(QString(99, QLatin1Char('y')));
    selectIn(2, 20, 10);
    press("Comman11");
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(boxText(2), QString(20, QLatin1Char('y')) + QStringLiteral("∞") + QString(69, QLatin1Char('y')));
}

TEST_F(EditorPaletteTest, InsertionPutsTheCaretAtTheEndAndTheWholeBoxInOneFont)
{
    openOne();
    ui::RichTextBox* b = withText(3, QStringLiteral("abcdef"));
    b->setSelFontName(QStringLiteral("Arial"));
    selectIn(3, 0, 2)->setSelFontSize(12);
    selectIn(3, 3, 0);
    press("Comman41");
    EXPECT_EQ(boxText(3), QStringLiteral("abcαdef"));
    EXPECT_EQ(b->selStart(), 7);
    EXPECT_EQ(b->selLength(), 0);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(formatAt(3, 0).first, 12); // sizes stay
    selectIn(3, 0, 7);
    EXPECT_EQ(b->selFontName(), std::optional<QString>(editor::kPaletteFontName));
}

TEST_F(EditorPaletteTest, FormatAndSymbolsSurviveTheSaveAndAReopening)
{
    addPaper(QStringLiteral("P1"));
    addQuestion(editorQuestion(QStringLiteral("Q1"), 10));
    openActive();
    editor->cmdEdit();
    // "H2O" with the 2 lowered, then α, a red word and ḿ (outside GBK).
    withText(1, QStringLiteral("H2O"));
    press("Comman06"); // size 20
    selectIn(1, 1, 1);
    press("Comman03");
    selectIn(1, 3, 0);
    press("Comman41");
    box(1)->setSelText(QStringLiteral("红字"));
    selectIn(1, 4, 2);
    press("Comman10");
    selectIn(1, 6, 0);
    pickFromList("Combo拼音", 27);
    ASSERT_EQ(boxText(1), QStringLiteral("H2Oα红字ḿ"));

    const QString rtf = box(1)->textRtf();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u7743"))) << rtf.toStdString(); // ḿ as \uN
    // RTF keeps offsets in half points: 36 twips down are stored as the nearest, \dn4.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\dn4"))) << rtf.toStdString();
    ASSERT_TRUE(editor->cmdUpdate());
    EXPECT_EQ(db.scalar(QStringLiteral("Select 问题 From 总题库 Where 发表号 = 'Q1'")).toString(), rtf);
    editor.reset();
    openActive();

    EXPECT_EQ(boxText(1), QStringLiteral("H2Oα红字ḿ"));
    EXPECT_EQ(formatAt(1, 1), std::make_pair(12.0, -40));
    EXPECT_EQ(formatAt(1, 0).second, 0);
    box(1)->setSelStart(4);
    box(1)->setSelLength(2);
    EXPECT_EQ(box(1)->selColor(), std::optional<quint32>(255));
    box(1)->setSelStart(0);
    box(1)->setSelLength(7);
    EXPECT_EQ(box(1)->selFontName(), std::optional<QString>(editor::kPaletteFontName));
}
