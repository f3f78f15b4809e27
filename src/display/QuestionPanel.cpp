/*
 * Builds the controls that show one question, places them from a layout block, fills them with
 * texts and turns clicks on them into signals. One numbering runs through it: box 0 holds the
 * question, boxes 1 to 5 the options and box 6 the explanation, while letters and marks count the
 * options from 0. Each layout hides the tick marks, so a screen lays the question out first and
 * marks it afterwards. Visibility is the only record of which options are ticked; no separate flag
 * is kept.
 */
#include "display/QuestionPanel.h"

#include "display/ApplyGeometry.h"
#include "display/BuJuPlaces.h"
#include "display/MekPicGif.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QFontMetricsF>
#include <QMouseEvent>

#include <cmath>

namespace vx {

namespace {

constexpr quint32 kLetterColour = 0x00C00000; // dark blue
constexpr quint32 kTickColour = 0x000000C0;   // dark red
const QString kTick = QStringLiteral("√");
const QString kCross = QStringLiteral("Χ"); // Greek capital chi, as the marks have always shown it

// Option 0 gives A and option 4 gives E. There is no range check, so callers pass 0 to 4.
QString letterOf(int option) { return QString(QChar(u'A' + option)); }

} // namespace

QuestionPanel::QuestionPanel(QWidget* surface, Use use, MarkClicks markClicks)
    : QObject(surface)
    , m_use(use)
{
    // Qt stacks later siblings above earlier ones: the boxes are made first, so that the letters
    // and marks lie over them and the picture, made last, over both.
    for (int i = 0; i < 6; ++i)
        m_box[static_cast<std::size_t>(i)] = makeBox(surface, i);
    const bool answering = use == Use::Answering;
    for (int i = 0; i < 5; ++i) {
        const QString letter = letterOf(i);
        auto l = ui::make<ClickLabel>(surface, QStringLiteral("Lab") + letter)
                     .text(letter + QLatin1Char(':'))
                     .tip(QStringLiteral("选项 ") + letter)
                     .font(ui::designFont(QStringLiteral("新宋体"), 21.75, true))
                     .fore(kLetterColour);
        // Letters and marks stand at the top of their places, level with the first line
        // of their option; their places are taller than the text.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_letter[static_cast<std::size_t>(i)] = l;
        // When editing, the slots of m_tick stay null and the letters get no click handler. Code
        // that uses tick() has to test for null.
        if (!answering)
            continue;
        l.cursor(Qt::PointingHandCursor);
        connect(l.get(), &ClickLabel::clicked, this, [this, i] { emit optionClicked(i); });
        ClickLabel* mark = ui::make<ClickLabel>(surface, QStringLiteral("Lab%1ok").arg(letter))
                               .text(kTick)
                               .font(ui::songTi(26.25, true))
                               .fore(kTickColour)
                               .hidden();
        mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A mark takes its clicks either way, so that they never reach the window.
        if (markClicks == MarkClicks::Option)
            connect(mark, &ClickLabel::clicked, this, [this, i] { emit optionClicked(i); });
        m_tick[static_cast<std::size_t>(i)] = mark;
    }
    // Only the question picture is made here; slot 1 stays null until addExplanation().
    m_picture[0] = makePicture(surface, 0);
}

// The new box and picture get their places and texts from the next applyLayout() and showTexts(),
// so this call belongs before those two.
void QuestionPanel::addExplanation(QWidget* frame)
{
    m_box[6] = makeBox(frame, 6);
    m_picture[1] = makePicture(frame, 1);
}

ui::RichTextBox* QuestionPanel::makeBox(QWidget* parent, int index)
{
    // Names count from 1 and indexes from 0: index 2, option B, becomes RichTextBox3.
    auto box = ui::make<ui::RichTextBox>(parent, QStringLiteral("RichTextBox%1").arg(index + 1));
    box->setFrameShape(QFrame::NoFrame);
    box->setBoxFont(ui::designFont(QStringLiteral("Times New Roman"), 20.25));
    // Leaving here keeps the editor's boxes unlocked and without the event filter, so clicks in
    // them place the cursor and emit no signal.
    if (m_use == Use::Editing)
        return box;
    // Answering: the boxes are read, and a click on one is a click on its option.
    box.tip(index == 0 ? QStringLiteral("问题？") : QStringLiteral("点击选择此条目"));
    box.cursor(Qt::PointingHandCursor);
    box->setLocked(true);
    // A question longer than its box (the picture layouts give it three lines) keeps a
    // scroll bar to the rest of its text; the options' rows stay bare.
    box->setVerticalScrollBarPolicy(index == 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->viewport()->setCursor(Qt::PointingHandCursor);
    // Without focus the box cannot take the keyboard away from the screen's buttons when it is
    // clicked.
    box->setFocusPolicy(Qt::NoFocus);
    // In a Qt scroll area the mouse events arrive at the viewport, not at the box, so the filter
    // sits there and eventFilter() compares against the viewport.
    box->viewport()->installEventFilter(this);
    return box;
}

MekPicGif* QuestionPanel::makePicture(QWidget* parent, int index)
{
    return ui::make<MekPicGif>(parent, QStringLiteral("MekPicGif%1").arg(index + 1));
}

void QuestionPanel::applyLayout(const BuJuBlock& b)
{
    const bool editing = m_use == Use::Editing;
    for (int i = 0; i < kBuJuBoxes; ++i) {
        const BuJuPlace p = boxPlace(b, i);
        // Only the question and option boxes grow when editing; the explanation box, index 6,
        // keeps the height of the block in both uses.
        const int extraHeight = editing && i < 6 ? 30 : 0;
        applyGeometry(box(i), p.left, p.top, p.width, p.height + extraHeight);
    }
    for (int i = 0; i < kBuJuBoxes; ++i) {
        if (box(i))
            box(i)->setVisible(boxPlace(b, i).visible);
    }
    for (int i = 0; i < 2; ++i) {
        MekPicGif* viewer = picture(i);
        if (!viewer)
            continue;
        const BuJuPlace p = picturePlace(b, i);
        const auto& enlarged = pictureEnlarged(b, i);
        applyGeometry(viewer, p.left, p.top, p.width, p.height);
        viewer->setZolWidth(ui::twipsToPixels(p.width));
        viewer->setZolHeight(ui::twipsToPixels(p.height));
        viewer->setVisible(p.visible);
        // Entries 3 and 4 of the enlarged place are used as its width and height. Like the normal
        // size, they are twips in the block and pixels in the viewer.
        viewer->setZolWidth9(ui::twipsToPixels(enlarged[3]));
        viewer->setZolHeight9(ui::twipsToPixels(enlarged[4]));
    }
    const int extraTop = editing ? 60 : 0;
    for (int i = 0; i < 5; ++i) {
        const BuJuPlace p = letterPlace(b, i);
        applyGeometry(letter(i), p.left, p.top + extraTop, p.width, p.height, p.visible);
    }
    for (int i = 0; i < 5; ++i) {
        if (!tick(i))
            continue;
        const BuJuPlace p = tickPlace(b, i);
        // The last argument hides the mark whatever it showed before, so marks have to be set
        // again after each layout.
        applyGeometry(tick(i), p.left + tickShift(b, i), p.top, p.width, p.height, false);
    }
}

int QuestionPanel::tickShift(const BuJuBlock& b, int option) const
{
    // A mark placed where its letter stands would be drawn over the letter: it stands just
    // past the letter itself, over the colon, so that the chosen letter stays readable.
    if (tickPlace(b, option).left != letterPlace(b, option).left)
        return 0;
    // Measures the bare letter, without its colon, in the label's own font. Rounding up keeps the
    // mark clear of the last partly covered pixel: 14.2 pixels count as 15, which is 225 twips.
    const QFontMetricsF metrics(letter(option)->font());
    return ui::pixelsToTwips(static_cast<int>(std::ceil(metrics.horizontalAdvance(letterOf(option)))));
}

// Sets texts only. Hidden boxes are filled too and stay hidden.
void QuestionPanel::showTexts(const QuestionTexts& texts)
{
    questionBox()->setTextRtf(texts.question);
    for (int i = 0; i < 5; ++i)
        optionBox(i)->setTextRtf(texts.options[static_cast<std::size_t>(i)]);
    if (explanationBox())
        explanationBox()->setTextRtf(texts.explanation);
}

// The picture viewers are left alone; the screen has to hide or show them itself.
void QuestionPanel::hideQuestion()
{
    for (ui::RichTextBox* b : m_box) {
        if (b)
            b->hide();
    }
    for (int i = 0; i < 5; ++i) {
        letter(i)->hide();
        if (tick(i))
            tick(i)->hide();
    }
}

// The option's tick mark is not touched; after a layout it is hidden already.
void QuestionPanel::hideOption(int option)
{
    letter(option)->hide();
    optionBox(option)->hide();
}

std::array<bool, 5> QuestionPanel::ticked() const
{
    std::array<bool, 5> t{};
    // isHidden() looks at the mark's own flag, so the result is right even while the whole screen
    // is not yet shown. The text is not looked at: a visible cross counts as ticked too.
    for (int i = 0; i < 5; ++i)
        t[static_cast<std::size_t>(i)] = tick(i) && !tick(i)->isHidden();
    return t;
}

// Only the visibility changes. The mark shows whatever text it last had, which is why clearTicks()
// puts the tick back.
void QuestionPanel::toggleTick(int option)
{
    if (ClickLabel* mark = tick(option))
        mark->setVisible(mark->isHidden());
}

void QuestionPanel::markRight(int option)
{
    if (ClickLabel* mark = tick(option)) {
        mark->setText(kTick);
        mark->show();
    }
}

void QuestionPanel::markWrong(int option)
{
    if (ClickLabel* mark = tick(option)) {
        mark->setText(kCross);
        mark->show();
    }
}

void QuestionPanel::clearTicks()
{
    for (ClickLabel* mark : m_tick) {
        if (mark) {
            mark->setText(kTick);
            mark->hide();
        }
    }
}

bool QuestionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks count on release of the left button; other events go on to the box, so the wheel
    // still scrolls a long question.
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    for (int i = 0; i < kBuJuBoxes; ++i) {
        // Box 6 may be null, so the pointer is tested before its viewport is asked for. Box 3
        // reports option 2, which is C.
        if (!box(i) || watched != box(i)->viewport())
            continue;
        if (i == 0)
            emit questionClicked();
        else if (i < 6)
            emit optionClicked(i - 1);
        else
            emit explanationClicked();
        // Reporting the release as handled keeps it from the box.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vx
