// The question panel: which block fields place which control, the layout applied for
// the answering and the editing screens, a row shown, tick marks and clicks.
#include "display/BuJuPlaces.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "layout_test_fields.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichTextBox.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMap>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using namespace vx;
using vx::test::buJuField;

namespace {

// A block whose every number is different and whose Visible fields alternate, so that a
// control reading a neighbour's field shows.
BuJuBlock distinctBlock()
{
    BuJuBlock b;
    int n = 0;
    // The counter runs on through both kinds of field, so each number is used once. A bool can
    // only hold two values, so it takes the parity of its position.
    forEachBuJuField(b, [&](const char*, auto& f) {
        ++n;
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, bool>)
            f = n % 2 == 0;
        else
            f = n * 15;
    });
    return b;
}

// A screen: the client area with its explanation frame.
struct Screen {
    // The order of the members matters. The panel is destroyed first, while the surface and the
    // controls on it still exist; the frame belongs to the surface and goes with it.
    QWidget surface;
    QWidget* frame = new QWidget(&surface);
    QuestionPanel panel;
    explicit Screen(QuestionPanel::Use use, bool withExplanation = true,
                    QuestionPanel::MarkClicks marks = QuestionPanel::MarkClicks::Option)
        : panel(&surface, use, marks)
    {
        // The explanation has to be added before a layout or a row is applied, since the panel has
        // no explanation box or second picture until then.
        if (withExplanation)
            panel.addExplanation(frame);
        surface.resize(1400, 900);
        surface.show();
    }
};

// Offers the lookup by column name that showRow needs. A column that is not in the map reads as an
// empty string.
struct Row {
    QMap<QString, QString> columns;
    QString text(const QString& column) const { return columns.value(column); }
};

// The extras are in twips and stand for the editor's shifts: 60 more at the top is 4 pixels, 30
// more in height is 2 pixels.
QRect twips(const BuJuPlace& p, int extraTop = 0, int extraHeight = 0)
{
    return ui::twipsRect(p.left, p.top + extraTop, p.width, p.height + extraHeight);
}

} // namespace

TEST(QuestionPanel, IndexedAccessorsReadTheControlsOwnFields)
{
    // Pairs an accessor with the field names it must read. A prefix and a suffix make the full
    // name, so index 1 of the boxes with Left is XuanALeft.
    struct Family {
        const char* what;
        std::function<BuJuPlace(const BuJuBlock&, int)> place;
        std::vector<std::string> groups; // field-name prefixes, by index
        bool hasVisible;
    };
    // The position in each list is the index the panel uses: box 0 is the question, 1 to 5 are the
    // options A to E, and 6 is the explanation.
    const Family families[] = {
        {"box", boxPlace, {"WenTi", "XuanA", "XuanB", "XuanC", "XuanD", "XuanE", "Box7"}, true},
        {"letter", letterPlace, {"LabA", "LabB", "LabC", "LabD", "LabE"}, true},
        {"tick", tickPlace, {"LabAok", "LabBok", "LabCok", "LabDok", "LabEok"}, false},
        {"picture", picturePlace, {"Tu1", "Tu2"}, true},
    };
    // One block serves all the families, so an accessor that reads another family's field also
    // gets a wrong number.
    const BuJuBlock b = distinctBlock();
    for (const Family& f : families) {
        for (int i = 0; i < static_cast<int>(f.groups.size()); ++i) {
            const std::string& g = f.groups[static_cast<std::size_t>(i)];
            const BuJuPlace p = f.place(b, i);
            EXPECT_EQ(p.top, buJuField(b, g + "Top")) << f.what << i;
            EXPECT_EQ(p.left, buJuField(b, g + "Left")) << f.what << i;
            EXPECT_EQ(p.width, buJuField(b, g + "Width")) << f.what << i;
            EXPECT_EQ(p.height, buJuField(b, g + "Height")) << f.what << i;
            // Tick marks have no Visible field and their place must report false. The && stops
            // before asking the block for a name it does not have.
            EXPECT_EQ(p.visible, f.hasVisible && buJuField(b, g + "Visible") == 1) << f.what << i;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // The enlarged values are numbered from 1 to match the FuJia field names, so element 0 of
        // the array is not compared.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(pictureEnlarged(b, i)[static_cast<std::size_t>(k)],
                      buJuField(b, "Tu" + std::to_string(i + 1) + "FuJia" + std::to_string(k)));
    }
}

TEST(QuestionPanel, ControlsCarryTheirDesignNames)
{
    Screen s(QuestionPanel::Use::Answering);
    // findChild searches the whole tree below the surface, so it also finds RichTextBox7 inside
    // the explanation frame.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.surface.findChild<ui::RichTextBox*>(QStringLiteral("RichTextBox%1").arg(i + 1)), s.panel.box(i));
    for (int i = 0; i < 5; ++i) {
        const QChar letter(u'A' + i);
        EXPECT_EQ(s.surface.findChild<ClickLabel*>(QStringLiteral("Lab%1").arg(letter)), s.panel.letter(i));
        EXPECT_EQ(s.surface.findChild<ClickLabel*>(QStringLiteral("Lab%1ok").arg(letter)), s.panel.tick(i));
        // The letters get their text when the panel is built; no layout has been applied at this
        // point.
        EXPECT_EQ(s.panel.letter(i)->text(), QString(letter) + QLatin1Char(':'));
    }
    EXPECT_EQ(s.surface.findChild<MekPicGif*>(QStringLiteral("MekPicGif1")), s.panel.picture(0));
    // The explanation's controls live in the explanation frame.
    EXPECT_EQ(s.panel.explanationBox()->parentWidget(), s.frame);
    EXPECT_EQ(s.panel.picture(1)->parentWidget(), s.frame);
    EXPECT_EQ(s.panel.picture(1)->objectName(), QStringLiteral("MekPicGif2"));

    Screen test(QuestionPanel::Use::Answering, false); // the test and exam screens have no explanation
    // Without an explanation these accessors return null, so code shared between the screens has
    // to test the pointer first.
    EXPECT_EQ(test.panel.explanationBox(), nullptr);
    EXPECT_EQ(test.panel.picture(1), nullptr);
}

TEST(QuestionPanel, LayoutPlacesEveryControlFromTheBlock)
{
    // Chooses which layout function fills the block. Only the Editor cases build a panel for
    // editing; the other two use the answering panel.
    enum class Op { Study, TestOrExam, Editor };
    // The class matters to the study layout alone; the other two functions do not take it.
    struct Case { const char* what; Op op; quint8 cls; qint16 type; bool pic; };
    const Case cases[] = {
        {"study class 1 single choice", Op::Study, 1, 2, false},
        {"study class 2 true/false", Op::Study, 2, 1, true},
        {"study class 12 picture first", Op::Study, 12, 5, true},
        {"study class 6 typed answer", Op::Study, 6, 14, false},
        {"test multiple choice with picture", Op::TestOrExam, 1, 8, true},
        {"editor grid with picture", Op::Editor, 1, 3, true},
        {"editor knowledge card", Op::Editor, 1, 0, false},
    };
    for (const Case& c : cases) {
        BuJuBlock b;
        switch (c.op) {
        case Op::Study: layoutStudy(b, c.cls, c.type, c.pic); break;
        case Op::TestOrExam: layoutTestOrExam(b, c.type, c.pic); break;
        case Op::Editor: layoutEditor(b, c.type, c.pic); break;
        }
        const bool editing = c.op == Op::Editor;
        Screen s(editing ? QuestionPanel::Use::Editing : QuestionPanel::Use::Answering);
        s.panel.applyLayout(b);
        // The expected places come from the same accessors that the field test above checks one by
        // one, so this test is about how the panel applies them to its controls.
        for (int i = 0; i < 7; ++i) {
            const BuJuPlace p = boxPlace(b, i);
            // The editor makes the question and option boxes 30 twips taller. Box 6, the
            // explanation, keeps the height from the block.
            EXPECT_EQ(s.panel.box(i)->geometry(), twips(p, 0, editing && i < 6 ? 30 : 0)) << c.what << " box " << i;
            // isHidden() reads the control's own flag, so the result does not depend on whether
            // its parent is on screen.
            EXPECT_EQ(s.panel.box(i)->isHidden(), !p.visible) << c.what << " box " << i;
        }
        for (int i = 0; i < 5; ++i) {
            const BuJuPlace p = letterPlace(b, i);
            EXPECT_EQ(s.panel.letter(i)->geometry(), twips(p, editing ? 60 : 0)) << c.what << " letter " << i;
            EXPECT_EQ(s.panel.letter(i)->isHidden(), !p.visible) << c.what << " letter " << i;
            // An editing panel has no tick marks at all, so tick() returns null and there is no
            // geometry to compare.
            if (editing) {
                EXPECT_EQ(s.panel.tick(i), nullptr);
                continue;
            }
            // A mark placed on its letter stands just past the letter itself.
            QRect tickAt = twips(tickPlace(b, i));
            // The mark moves right by the width of the letter alone, without its colon, rounded up
            // to a whole pixel: an advance of 8.2 moves it by 9. It may therefore stand on the
            // colon, but it starts after the letter.
            if (tickPlace(b, i).left == letterPlace(b, i).left)
                tickAt.moveLeft(s.panel.letter(i)->x()
                                + ui::twipsToPixels(ui::pixelsToTwips(static_cast<int>(std::ceil(
                                    QFontMetricsF(s.panel.letter(i)->font()).horizontalAdvance(QChar(u'A' + i)))))));
            EXPECT_EQ(s.panel.tick(i)->geometry(), tickAt) << c.what << " tick " << i;
            // The layout gives the marks their places but leaves them hidden until an answer is
            // ticked or marked.
            EXPECT_TRUE(s.panel.tick(i)->isHidden()) << c.what << " tick " << i;
        }
        for (int i = 0; i < 2; ++i) {
            const BuJuPlace p = picturePlace(b, i);
            MekPicGif* viewer = s.panel.picture(i);
            EXPECT_EQ(viewer->geometry(), twips(p)) << c.what << " picture " << i;
            EXPECT_EQ(viewer->isHidden(), !p.visible) << c.what << " picture " << i;
            // The viewer has to know its place as its normal size too. Otherwise its next return
            // to normal size would undo the layout.
            EXPECT_EQ(viewer->ZolWidth(), ui::twipsToPixels(p.width)) << c.what << " picture " << i;
            EXPECT_EQ(viewer->ZolHeight(), ui::twipsToPixels(p.height)) << c.what << " picture " << i;
            // Elements 3 and 4 are the width and height of the enlarged state. The block keeps
            // them in twips while the viewer takes pixels.
            EXPECT_EQ(viewer->ZolWidth9(), ui::twipsToPixels(pictureEnlarged(b, i)[3])) << c.what << " picture " << i;
            EXPECT_EQ(viewer->ZolHeight9(), ui::twipsToPixels(pictureEnlarged(b, i)[4])) << c.what << " picture " << i;
        }
    }
}

TEST(QuestionPanel, TickMarksLeaveTheirLettersReadableOnTheTimedScreens)
{
    // Every kind of question as the test and exam screens lay it out, with and without a
    // picture: a shown mark does not cover the ink of its letter.
    for (qint16 type : {0, 1, 2, 3, 4, 8, 10, 14, 15}) {
        for (bool pic : {false, true}) {
            BuJuBlock b;
            layoutTestOrExam(b, type, pic);
            Screen s(QuestionPanel::Use::Answering);
            s.panel.applyLayout(b);
            for (int i = 0; i < 5; ++i) {
                // A hidden letter has no ink to protect, so its mark may stand anywhere.
                if (!letterPlace(b, i).visible)
                    continue;
                ClickLabel* letter = s.panel.letter(i);
                // boundingRect() measures from the baseline, with the ink above it at negative y.
                // Adding the ascent moves it to where the label draws a line that starts at its
                // top.
                const QRect ink = QFontMetrics(letter->font()).boundingRect(QString(QChar(u'A' + i)))
                                      .translated(letter->pos() + QPoint(0, QFontMetrics(letter->font()).ascent()));
                // The mark is still hidden, but its position and font are already set, which is
                // enough to work out where its ink would be.
                const QRect mark = QFontMetrics(s.panel.tick(i)->font()).boundingRect(QStringLiteral("√"))
                                       .translated(s.panel.tick(i)->pos() + QPoint(0, QFontMetrics(s.panel.tick(i)->font()).ascent()));
                EXPECT_FALSE(ink.intersects(mark)) << "type " << type << " picture " << pic << " option " << i;
            }
        }
    }
}

TEST(QuestionPanel, TrueFalseRowsInPixels)
{
    // The true/false changes of the block, through to the controls: a shorter question
    // box, A and B side by side, C to E gone; the editor's boxes 2 px taller and letters
    // 4 px lower.
    struct Case { QuestionPanel::Use use; int questionHeight, letterTop; };
    // The editor's values follow from the shifts: 336 + 30 / 15 = 338 for the height and 441 + 60
    // / 15 = 445 for the letters.
    const Case cases[] = {{QuestionPanel::Use::Answering, 336, 441}, {QuestionPanel::Use::Editing, 338, 445}};
    for (const Case& c : cases) {
        BuJuBlock b;
        // Both uses get the same block, so a difference in the results comes from the panel and
        // not from the layout.
        layoutEditor(b, 1, false);
        Screen s(c.use);
        s.panel.applyLayout(b);
        EXPECT_EQ(s.panel.questionBox()->y(), 80);
        EXPECT_EQ(s.panel.questionBox()->height(), c.questionHeight);
        EXPECT_EQ(s.panel.optionBox(0)->y(), 440);
        EXPECT_EQ(s.panel.optionBox(1)->y(), 440);
        EXPECT_EQ(s.panel.letter(0)->y(), c.letterTop);
        for (int i = 2; i < 5; ++i) {
            EXPECT_TRUE(s.panel.optionBox(i)->isHidden());
            EXPECT_TRUE(s.panel.letter(i)->isHidden());
        }
        // Only the answering panel has marks; in the editor tick(0) is null and must not be used.
        if (c.use == QuestionPanel::Use::Answering) {
            EXPECT_EQ(s.panel.tick(0)->y(), 448);
        }
    }
}

TEST(QuestionPanel, LettersStandLevelWithTheFirstLineOfTheirOption)
{
    // The two-column layouts give the letters places as tall as the option boxes; the
    // letter is drawn at the top of its place, where the option's text begins.
    struct Case { quint8 cls; qint16 type; };
    const Case cases[] = {{1, 1}, {2, 1}, {6, 1}, {1, 3}, {2, 3}, {12, 9}, {3, 2}};
    for (const Case& c : cases) {
        for (QuestionPanel::Use use : {QuestionPanel::Use::Answering, QuestionPanel::Use::Editing}) {
            BuJuBlock b;
            layoutStudy(b, c.cls, c.type, false);
            Screen s(use);
            s.panel.applyLayout(b);
            // The block does not contain this shift; the panel adds it, so the comparison with the
            // option box has to allow for it.
            const int extraTop = use == QuestionPanel::Use::Editing ? 4 : 0; // the editor's letters sit 60 twips lower
            for (int i = 0; i < 4; ++i) {
                ClickLabel* letter = s.panel.letter(i);
                // Some types show fewer options; with true/false, for example, only A and B are
                // left.
                if (letter->isHidden())
                    continue;
                // Asks the style where it would draw the text inside the label. With vertical
                // centring in a tall place the top would come out well below 0.
                const QRect drawn = letter->style()->itemTextRect(letter->fontMetrics(), letter->contentsRect(),
                                                                  int(letter->alignment()), true, letter->text());
                const int textTop = letter->y() + drawn.top();
                EXPECT_EQ(textTop, letter->y()) << "class " << int(c.cls) << " type " << c.type << " letter " << i;
                // Up to 6 pixels of difference still look level beside the first line of the
                // option's text.
                EXPECT_NEAR(textTop, s.panel.optionBox(i)->y() + extraTop, 6)
                    << "class " << int(c.cls) << " type " << c.type << " letter " << i;
            }
        }
    }
}

TEST(QuestionPanel, ARowFillsTheBoxes)
{
    Row row;
    // The columns for C and E are left out on purpose, and the A column holds RTF, of which only
    // the plain text Alpha may reach the reader.
    row.columns = {{QStringLiteral("问题"), QStringLiteral("哪一项正确？")},
                   {QStringLiteral("选A"), QStringLiteral("{\\rtf1\\ansi Alpha}")},
                   {QStringLiteral("选B"), QStringLiteral("乙")},
                   {QStringLiteral("选D"), QStringLiteral("丁")},
                   {QStringLiteral("解答"), QStringLiteral("因为如此")}};
    // In box order: the question, A to E, then the explanation. C at index 3 and E at index 5 are
    // expected to be empty.
    const QString want[7] = {QStringLiteral("哪一项正确？"), QStringLiteral("Alpha"), QStringLiteral("乙"), QString(),
                             QStringLiteral("丁"), QString(), QStringLiteral("因为如此")};
    Screen s(QuestionPanel::Use::Answering);
    // Option 2 is box 3. The text of an earlier question is put there first, because a box that
    // was empty from the start could not show whether the row clears it.
    s.panel.optionBox(2)->setText(QStringLiteral("上一题的丙")); // an empty column empties the box
    s.panel.showRow(row);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.panel.box(i)->text(), want[i]) << i;

    Screen test(QuestionPanel::Use::Answering, false);
    // The row still carries an explanation. The panel has to pass over it without touching the
    // missing box and must still fill the options.
    test.panel.showRow(row); // no explanation box: the explanation is not shown
    EXPECT_EQ(test.panel.optionBox(3)->text(), QStringLiteral("丁"));
}

TEST(QuestionPanel, AnsweringClicksAndTickMarks)
{
    Screen s(QuestionPanel::Use::Answering);
    BuJuBlock b;
    layoutStudy(b, 1, 2, false);
    s.panel.applyLayout(b);
    QSignalSpy options(&s.panel, &QuestionPanel::optionClicked);
    QSignalSpy question(&s.panel, &QuestionPanel::questionClicked);
    QSignalSpy explanation(&s.panel, &QuestionPanel::explanationClicked);
    EXPECT_TRUE(s.panel.questionBox()->locked());

    QTest::mouseClick(s.panel.letter(2), Qt::LeftButton);
    // A text box receives its mouse events on the viewport, the inner widget that scrolls, so the
    // click is sent there and not to the frame around it.
    QTest::mouseClick(s.panel.optionBox(4)->viewport(), Qt::LeftButton);
    // Shows the mark first, since a hidden one could not be clicked by a user.
    s.panel.toggleTick(1);
    QTest::mouseClick(s.panel.tick(1), Qt::LeftButton);
    QTest::mouseClick(s.panel.questionBox()->viewport(), Qt::LeftButton);
    QTest::mouseClick(s.panel.explanationBox()->viewport(), Qt::LeftButton);
    // Letter, option box and mark all raise the same signal with the option's index, so a screen
    // needs a single handler for the three.
    ASSERT_EQ(options.count(), 3);
    EXPECT_EQ(options.at(0).at(0).toInt(), 2);
    EXPECT_EQ(options.at(1).at(0).toInt(), 4);
    EXPECT_EQ(options.at(2).at(0).toInt(), 1);
    // The question and the explanation have signals of their own, and clicking them adds nothing
    // to the option count.
    EXPECT_EQ(question.count(), 1);
    EXPECT_EQ(explanation.count(), 1);

    s.panel.toggleTick(4);
    // The click on mark 1 only reported the option. Had it also toggled the mark, option 1 would
    // be off here.
    EXPECT_EQ(s.panel.ticked(), (std::array<bool, 5>{false, true, false, false, true}));
    s.panel.toggleTick(1);
    s.panel.markWrong(2);
    s.panel.markRight(0);
    // ticked() tells whether a mark is shown, not which kind, so the wrong mark on 2 counts the
    // same as the right one on 0. Option 1 is off after its second toggle, and 4 is still on from
    // before.
    EXPECT_EQ(s.panel.ticked(), (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(s.panel.tick(2)->text(), QStringLiteral("Χ"));
    EXPECT_EQ(s.panel.tick(0)->text(), QStringLiteral("√"));
    s.panel.clearTicks();
    EXPECT_EQ(s.panel.ticked(), (std::array<bool, 5>{}));
    // Clearing also restores the normal sign. Otherwise the next tick on option 2 would appear as
    // a wrong mark.
    EXPECT_EQ(s.panel.tick(2)->text(), QStringLiteral("√"));

    s.panel.hideOption(3);
    EXPECT_TRUE(s.panel.letter(3)->isHidden());
    EXPECT_TRUE(s.panel.optionBox(3)->isHidden());
    EXPECT_FALSE(s.panel.optionBox(2)->isHidden());
    // Puts up a mark so that hideQuestion() has one to take down; after clearTicks() they were all
    // hidden already.
    s.panel.toggleTick(0);
    s.panel.hideQuestion();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(s.panel.box(i)->isHidden()) << i;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(s.panel.letter(i)->isHidden()) << i;
        EXPECT_TRUE(s.panel.tick(i)->isHidden()) << i;
    }
}

TEST(QuestionPanel, MarksThatOnlyShowTakeNoClicks)
{
    // Here the marks only display a result, so the panel is built to ignore clicks on them.
    Screen s(QuestionPanel::Use::Answering, true, QuestionPanel::MarkClicks::Ignored);
    BuJuBlock b;
    layoutStudy(b, 1, 8, false);
    s.panel.applyLayout(b);
    QSignalSpy options(&s.panel, &QuestionPanel::optionClicked);
    for (int i = 0; i < 5; ++i) {
        // markWrong() shows the mark, so each click falls on a visible one and the empty signal
        // count is not due to a hidden control.
        s.panel.markWrong(i);
        QTest::mouseClick(s.panel.tick(i), Qt::LeftButton);
    }
    EXPECT_EQ(options.count(), 0);
    EXPECT_EQ(s.panel.ticked(), (std::array<bool, 5>{true, true, true, true, true}));
    QTest::mouseClick(s.panel.letter(1), Qt::LeftButton); // the letters still answer
    ASSERT_EQ(options.count(), 1);
    EXPECT_EQ(options.at(0).at(0).toInt(), 1);
}

TEST(QuestionPanel, EditingBoxesTakeTypingAndNoClicks)
{
    Screen s(QuestionPanel::Use::Editing);
    BuJuBlock b;
    layoutEditor(b, 2, false);
    s.panel.applyLayout(b);
    QSignalSpy options(&s.panel, &QuestionPanel::optionClicked);
    QSignalSpy question(&s.panel, &QuestionPanel::questionClicked);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(s.panel.box(i)->locked()) << i;
        // A box that is unlocked but refuses the focus could still not be typed into, so both
        // conditions are checked.
        EXPECT_NE(s.panel.box(i)->focusPolicy(), Qt::NoFocus) << i;
    }
    QTest::mouseClick(s.panel.letter(0), Qt::LeftButton);
    QTest::mouseClick(s.panel.optionBox(1)->viewport(), Qt::LeftButton);
    QTest::mouseClick(s.panel.questionBox()->viewport(), Qt::LeftButton);
    // In the editor a click in a box only places the cursor, and a letter is a plain caption;
    // neither may count as choosing an answer.
    EXPECT_EQ(options.count(), 0);
    EXPECT_EQ(question.count(), 0);
    // With no marks in this panel, both calls must do nothing instead of reaching through a null
    // pointer, and ticked() stays all false.
    s.panel.toggleTick(0); // no marks to tick
    s.panel.markRight(1);
    EXPECT_EQ(s.panel.ticked(), (std::array<bool, 5>{}));

    s.panel.questionBox()->setFocus();
    QTest::keyClicks(s.panel.questionBox(), QStringLiteral("abc"));
    // Typing goes into the box unchanged, and text() returns the plain characters.
    EXPECT_EQ(s.panel.questionBox()->text(), QStringLiteral("abc"));
}
