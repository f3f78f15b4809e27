/*
 * Runs a fixed dialog that shows one question at a time beside a clock, an answer row and an
 * answer sheet. The constructor builds the controls from a design; after that showCurrentRow()
 * redraws everything for the current row, and clicks, keys and close requests end in a few actions
 * such as submitAnswer(), cmdNext() and clickExit(). The caption of the hand-in button decides
 * whether the screen is answering or reviewing. m_raise, worked out once, lifts everything in the
 * lower part on a short screen.
 */
#include "display/TimedQuestionScreen.h"

#include "core/AnswerRules.h"
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "core/Rights.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "display/TimedScreenKit.h"
#include "display/WrapButton.h"
#include "platform/db/SqlValues.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vx {
namespace {

constexpr int kClientWidth = 15270;
constexpr int kClientHeight = 11025;
constexpr int kSheetTop = 9220; // the answer sheet's frame: the question rows end above it
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kDarkBlue = 0x00800000;
constexpr quint32 kNextButtonBack = 0x00C0C000;  // R 0, G 192, B 192
constexpr quint32 kTypedAnswerBack = 0x00FFFFC0; // R 192, G 255, B 255

ClickLabel* label(QWidget* parent, const QString& name, const QString& text = {}, const QString& tip = {})
{
    return ui::make<ClickLabel>(parent, name).text(text).tip(tip);
}

} // namespace

TimedQuestionScreen::TimedQuestionScreen(const TimedScreenDesign& design, QWidget* parent)
    : QDialog(parent)
{
    setCursor(Qt::ArrowCursor);
    // A fixed dialog without a close box; the window manager's close is the exit button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::songTi(12));
    // Has to come before the build calls below, which subtract m_raise from the tops of the answer
    // row and the sheet frame.
    if (const QScreen* where = screen())
        m_raise = shortScreenRaiseTwips(where->geometry().height());
    // The window loses as much height as the lower controls move up, so they keep their distance
    // from its bottom edge.
    setFixedSize(ui::twipsToPixels(kClientWidth), ui::twipsToPixels(kClientHeight - m_raise));
    // A filter on the application sees a key before the focused control does, so the shortcuts
    // work wherever the focus is, the answer field included.
    qApp->installEventFilter(this);

    m_panel = new QuestionPanel(this, QuestionPanel::Use::Answering, QuestionPanel::MarkClicks::Option);
    connect(m_panel, &QuestionPanel::optionClicked, this, [this](int option) { clickOption(option); });
    connect(m_panel, &QuestionPanel::questionClicked, this, &TimedQuestionScreen::focusNext);
    connect(m_panel->picture(0), &MekPicGif::SizeChanged, this, [this] {
        placeViewerAfterResize(m_panel->picture(0));
        focusNext();
    });
    m_lineB = ui::make<QWidget>(this, QStringLiteral("LineB"));
    ui::setWindowColour(m_lineB, 0x00000000);
    buildTopLine(design);
    buildAnswerRow(design);
    buildSheetFrame(design);
    buildHiddenPanel(design);
    // Runs after the four build calls, because they fill m_lbl. For an empty slot qobject_cast
    // gives null and the slot is passed over.
    for (QLabel* l : m_lbl) {
        if (auto* c = qobject_cast<ClickLabel*>(l)) {
            // The number is read from the object name: mid(9) drops the nine characters of
            // lblLabels, so lblLabels14 gives 14. Renaming these labels would break their clicks.
            const int index = l->objectName().mid(9).toInt();
            connect(c, &ClickLabel::clicked, this, [this, index] { clickLabel(index); });
        }
    }
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("MyTimer"));
    // One tick a second. The timer is only prepared here, not started.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { timerTick(); });
}

// Takes back the filter the constructor put on the application.
TimedQuestionScreen::~TimedQuestionScreen() { qApp->removeEventFilter(this); }

// Nothing here uses m_raise: the top line stays where it is on a short screen.
void TimedQuestionScreen::buildTopLine(const TimedScreenDesign& design)
{
    m_lbl[11] = label(this, QStringLiteral("lblLabels11"), QStringLiteral("0"));
    m_lbl[11]->setFont(ui::songTi(18, true));
    ui::setForeColour(m_lbl[11], kDarkRed);
    m_lbl[11]->setAlignment(Qt::AlignCenter);
    applyGeometry(m_lbl[11], 120, 0, 1455, 360);
    m_lbl[4] = label(this, QStringLiteral("lblLabels4"));
    applyGeometry(m_lbl[4], 1800, 30, 2055, 270);
    m_lbl[5] = label(this, QStringLiteral("lblLabels5"));
    applyGeometry(m_lbl[5], 3960, 30, 2655, 270);
    m_lbl[6] = label(this, QStringLiteral("lblLabels6"));
    m_lbl[6]->setFont(ui::songTi(12, true));
    ui::setForeColour(m_lbl[6], kDarkRed);
    applyGeometry(m_lbl[6], 6720, 30, 3255, 270);
    auto* benTi = label(this, QStringLiteral("Label本题"), QStringLiteral("该题："));
    applyGeometry(benTi, 10080, 30, 615, 270);
    // The design chooses the slot, and the object name follows it. The number must not be that of
    // another label, or the later one would replace the earlier pointer in m_lbl.
    const auto points = static_cast<std::size_t>(design.pointsLabel);
    m_lbl[points] = label(this, QStringLiteral("lblLabels%1").arg(design.pointsLabel), {}, design.pointsTip);
    m_lbl[points]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyGeometry(m_lbl[points], 10680, 30, 495, 270);
    auto* fenShu = label(this, QStringLiteral("Label分数"), QStringLiteral("分"), design.pointsTip);
    applyGeometry(fenShu, 11190, 30, 255, 270);
    auto* labFen = label(this, QStringLiteral("LabFen"), design.timeCaption, design.timeTip);
    applyGeometry(labFen, 12960, 30, 615, 270);
    auto* timeLeft = label(this, QStringLiteral("labTime1"), design.timeLeftText, design.timeTip);
    timeLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyGeometry(timeLeft, 13635, 30, 615, 270);
    auto* slash = label(this, QStringLiteral("Line3"), QStringLiteral("/"));
    applyGeometry(slash, 14280, 30, 180, 270);
    auto* timeTotal = label(this, QStringLiteral("labTime2"), design.timeTotalText, design.timeTip);
    applyGeometry(timeTotal, 14475, 30, 615, 270);
    m_labTime1 = timeLeft;
    m_labTime2 = timeTotal;
    // These labels are not in m_lbl, so the constructor's loop does not reach them and they are
    // connected here.
    for (ClickLabel* c : {benTi, fenShu, labFen, timeLeft, slash, timeTotal})
        connect(c, &ClickLabel::clicked, this, &TimedQuestionScreen::focusNext);
    auto* lineA = ui::make<QWidget>(this, QStringLiteral("LineA")).get();
    ui::setWindowColour(lineA, 0x00000000);
    applyLine(lineA, 840, 15075, 330, 330);
}

void TimedQuestionScreen::buildAnswerRow(const TimedScreenDesign& design)
{
    m_textHuiDa = ui::make<QLineEdit>(this, QStringLiteral("TextHuiDa"))
                      .tip(QStringLiteral("在此输入你的答案"))
                      .font(ui::designFont(QStringLiteral("Times New Roman"), 18, true))
                      .back(kTypedAnswerBack)
                      .twips(1800, 8280 - m_raise, 3050, 600)
                      .hidden();
    // Typing stops at 20 characters, and QLineEdit also cuts longer text that code puts in.
    m_textHuiDa->setMaxLength(20);
    m_butHuiDa = screenButton(this, QStringLiteral("ButHuiDa"), design.answerCaption);
    ui::setButtonColour(m_butHuiDa, kNextButtonBack);
    applyGeometry(m_butHuiDa, 11880, 8280 - m_raise, 3150, 585);
    connect(m_butHuiDa, &QPushButton::clicked, this, [this] { submitAnswer(); });
    auto* huiDa = label(this, QStringLiteral("LabelHuiDa"), QStringLiteral("你的回答："), design.answerTip);
    huiDa->setFont(ui::songTi(12, true));
    ui::setForeColour(huiDa, kDarkBlue);
    applyGeometry(huiDa, 8160, 8880 - m_raise, 1575, 300);
    connect(huiDa, &ClickLabel::clicked, this, &TimedQuestionScreen::focusNext);
    m_lbl[14] = label(this, QStringLiteral("lblLabels14"), {}, design.answerTip);
    m_lbl[14]->setFont(ui::songTi(12, true));
    ui::setForeColour(m_lbl[14], kDarkBlue);
    applyGeometry(m_lbl[14], 9720, 8880 - m_raise, 2055, 300);
    m_cmdBiaoJi = screenButton(this, QStringLiteral("CmdBiaoJi"), QStringLiteral("临时标记"),
                               QStringLiteral("给本题做标记，以便下次再检查"));
    applyGeometry(m_cmdBiaoJi, 11880, 8880 - m_raise, 1695, 330);
    connect(m_cmdBiaoJi, &QPushButton::clicked, this, [this] { markQuestion(); });
    m_cmdNext = screenButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一题"), QStringLiteral("下一题 PageDown"));
    ui::setButtonColour(m_cmdNext, kNextButtonBack);
    applyGeometry(m_cmdNext, 13680, 8880 - m_raise, 1335, 330);
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { cmdNext(); });
}

void TimedQuestionScreen::buildSheetFrame(const TimedScreenDesign& design)
{
    // The frame is larger than the window on purpose of its numbers: it runs from -60 to 15300
    // while the client area ends at 15270, and its bottom, 11260, lies below 11025. Its side and
    // bottom edges therefore fall outside.
    m_frameDaTi = ui::make<QWidget>(this, QStringLiteral("FrameDaTi")).twips(-60, kSheetTop - m_raise, 15360, 2040);
    QWidget* f = m_frameDaTi;
    m_sheet = std::make_unique<AnswerSheetGrid>(f, [this](int i) { clickSheet(i); });
    connect(m_sheet->legendCaption(), &ClickLabel::clicked, this, &TimedQuestionScreen::focusNext);
    m_butTiJiao = screenButton<WrapButton>(f, QStringLiteral("dcButTiJiao"), QStringLiteral("提交试卷"));
    m_butTiJiao->setFont(ui::songTi(12, true));
    // Places in here are relative to the frame, which already carries m_raise, so it is not
    // subtracted again.
    applyGeometry(m_butTiJiao, 14550, 80, 750, 660);
    connect(m_butTiJiao, &QPushButton::clicked, this, [this] { clickHandIn(); });
    m_butMyExit = screenButton<WrapButton>(f, QStringLiteral("dcButMyExit"), design.sealCaption);
    m_butMyExit->setFont(ui::songTi(12, true));
    applyGeometry(m_butMyExit, 14550, 800, 750, 660);
    connect(m_butMyExit, &QPushButton::clicked, this, [this] { clickExit(); });
    m_lbl[10] = label(f, QStringLiteral("lblLabels10"), {}, design.paperIdTip);
    applyGeometry(m_lbl[10], 11160, 1530, 1935, 270);
    // This label and lblLabels9 stay hidden until showCurrentRow() finds that the user has maker
    // rights.
    m_lbl[10]->hide();
    m_lbl[9] = label(f, QStringLiteral("lblLabels9"), {}, QStringLiteral("试题号"));
    applyGeometry(m_lbl[9], 13200, 1530, 2055, 270);
    m_lbl[9]->hide();
}

void TimedQuestionScreen::buildHiddenPanel(const TimedScreenDesign& design)
{
    m_frameYC = ui::make<QGroupBox>(this, QStringLiteral("FrameYC"))
                    .text(QStringLiteral(" 隐藏信息 "))
                    .twips(11220, 3840, 3975, design.frameHeight);
    // A group box does not paint its background by itself; without the fill, the question controls
    // beneath would show through.
    m_frameYC->setAutoFillBackground(true);
    QWidget* f = m_frameYC;
    // The five codes: shown, never edited.
    for (int i = 3; i <= 7; ++i) {
        QLineEdit* t = ui::make<QLineEdit>(f, QStringLiteral("txtFields%1").arg(i)).font(ui::songTi(9));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        // Rows are 330 twips apart: field 3 stands at 300 and field 7 at 1620.
        applyGeometry(t, 120, 300 + 330 * (i - 3), 975, 300);
        m_txt[static_cast<std::size_t>(i)] = t;
    }
    for (std::size_t k = 0; k < design.panelLabels.size(); ++k) {
        const int index = design.panelLabels[k];
        QLabel* l = ui::make<ClickLabel>(f, QStringLiteral("lblLabels%1").arg(index)).font(ui::songTi(9));
        // Fills two columns row by row: even k goes left at 1200, odd k right at 2580. For k = 3
        // that is the right column, one panelStep below panelTop.
        applyGeometry(l, 1200 + 1380 * static_cast<int>(k % 2), design.panelTop + design.panelStep * static_cast<int>(k / 2),
                      1335, design.panelHeight);
        m_lbl[static_cast<std::size_t>(index)] = l;
    }
    auto* daAn = label(f, QStringLiteral("LabMyDaAn"), QStringLiteral("正确答案："));
    applyGeometry(daAn, 120, design.panelAnswerTop, 1335, 300);
    m_lbl[18] = label(f, QStringLiteral("lblLabels18"));
    applyGeometry(m_lbl[18], 1500, design.panelAnswerTop, 2355, 300);
    // These three buttons can be reached only while the panel is open, but the keys call the same
    // actions without it.
    m_cmdFirst = screenButton(f, QStringLiteral("cmdFirst"), QStringLiteral("|<"), QStringLiteral("第一题"));
    m_cmdPrevious = screenButton(f, QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("上一题 PageUp"));
    m_cmdLast = screenButton(f, QStringLiteral("cmdLast"), QStringLiteral(">|"), QStringLiteral("最末题"));
    applyGeometry(m_cmdFirst, 240, 2880, 1095, 420);
    applyGeometry(m_cmdPrevious, 1440, 2880, 1095, 420);
    applyGeometry(m_cmdLast, 2640, 2880, 1095, 420);
    connect(m_cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst(); });
    connect(m_cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious(); });
    connect(m_cmdLast, &QPushButton::clicked, this, [this] { cmdLast(); });
    m_frameYC->hide();
}

// Redraws the screen for the current row. The order matters: old controls are hidden first, then
// values, layout, names, picture, blank options and marks follow, since each step relies on what
// the earlier ones have set.
void TimedQuestionScreen::showCurrentRow()
{
    BusyPointer busy;
    m_panel->hideQuestion();
    m_panel->clearTicks();
    m_textHuiDa->hide();
    m_butHuiDa->hide();
    // Has to come first among the filling steps: the marking caption reads lblLabels11 and the
    // name lookup reads the five code fields.
    fillBoundValues();
    m_cmdBiaoJi->setText(QStringLiteral("标记 ") + m_lbl[11]->text());

    const TimedRowView view = rowView();
    applyRowLayout(view, takesPictureLayout());
    // The name for code field 3 goes to label 3, and so on up to 7. Labels 3 and 7 exist only if
    // the design lists them as points label or panel label, so a design has to name both.
    const auto names = lookupNames({m_txt[3]->text(), m_txt[4]->text(), m_txt[5]->text(), m_txt[6]->text(), m_txt[7]->text()});
    for (std::size_t i = 0; i < 5; ++i)
        m_lbl[i + 3]->setText(names[i]);
    // Comes after the layout, because showQuestionPicture() asks the block whether this type has
    // room for a picture.
    showPicture();
    // Only C, D and E can be dropped; A and B stay even when blank. A step before the layout would
    // be undone, as the layout sets the visibility of boxes and letters again.
    for (int i = 2; i < 5; ++i) {
        if (hidesBlankOption(view.typeCode, i, m_panel->optionBox(i)->text()))
            m_panel->hideOption(i);
    }
    // The layout has hidden the marks, so they can be shown only now.
    showRecordedAnswer(view);
    afterRowShown();
    const bool seesIds = hasMakerRights(app().MyUserInfo);
    m_lbl[9]->setVisible(seesIds);
    m_lbl[10]->setVisible(seesIds);
    // Done last, when it is settled which buttons are visible and enabled.
    focusNext();
}

void TimedQuestionScreen::applyRowLayout(const TimedRowView& row, bool hasPicture)
{
    // Refills the global block for each row, so the shift made by the next call starts from table
    // values and does not add up from row to row.
    SetWeiZhiKaoShi(static_cast<qint16>(row.typeCode), hasPicture);
    // The limit moves with the sheet: a raise of 600 twips would bring it from 9220 to 8620.
    fitQuestionRowsAbove(BuJu, kSheetTop - m_raise);
    m_panel->applyLayout(BuJu);
    const auto& x = BuJu.XinXiLan;
    applyLine(m_lineB, x[17], x[18], x[19], x[20]);
    layoutAnswerRow({m_textHuiDa, m_butHuiDa, m_cmdNext, m_cmdBiaoJi, m_raise}, *m_sheet, answering(), row.typeCode,
                    viewAnswerButton(row.recorded, row.correct, row.questionPresent));
}

void TimedQuestionScreen::showRecordedAnswer(const TimedRowView& row)
{
    if (answering()) {
        // Types from 14 up are answered by typing, so their recorded answer returns to the field.
        // For other types, or a blank answer, the field is emptied, so that the previous row's
        // text does not stay.
        m_textHuiDa->setText(row.typeCode > 13 && db::sortsAfterBlank(row.recorded) ? row.recorded : QString());
        showOptionMarks(*m_panel, answeringMarks(row.typeCode, row.recorded));
    } else {
        // In review the marks also depend on the correct answer, and the text field is left as it
        // is.
        showOptionMarks(*m_panel, reviewMarks(row.typeCode, row.correct, row.recorded));
    }
}

void TimedQuestionScreen::showQuestionPicture(bool rowHasPicture, const std::function<QString()>& writeFile)
{
    MekPicGif* viewer = m_panel->picture(0);
    // Both must hold: the row has a picture and the layout has a place for it. writeFile runs only
    // then, so other rows cause no file to be written.
    if (rowHasPicture && BuJu.Tu1Visible) {
        const QString file = writeFile();
        // Puts the viewer back to its normal size, as the PictureNormal key does, before the new
        // file arrives; an enlarged previous picture does not carry over.
        viewer->ZolBegin();
        viewer->show();
        viewer->setZolPicFile(file);
    } else {
        viewer->hide();
        viewer->setZolPicFile(QString());
    }
}

// The caption is the state: whoever changes it switches the screen to review. The text here must
// match the one buildSheetFrame() gives the button.
bool TimedQuestionScreen::answering() const { return m_butTiJiao->text() == QStringLiteral("提交试卷"); }

bool TimedQuestionScreen::timerActive() const { return m_timer->isActive(); }

void TimedQuestionScreen::clickLabel(int index)
{
    // A click on the question number opens or closes the hidden panel for users with maker rights.
    // A click on the other labels just returns the focus.
    if (index == 9 && hasMakerRights(app().MyUserInfo)) {
        m_frameYC->setVisible(m_frameYC->isHidden());
        // Brought to the front, so that no sibling control covers it.
        if (!m_frameYC->isHidden())
            m_frameYC->raise();
    }
    focusNext();
}

bool TimedQuestionScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter hears keys from the whole application; this test leaves those of other
        // windows, such as a message box over this one, alone.
        if (isVisible() && w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(event);
            // True swallows the key. A key that is no shortcut gives false and goes on to the
            // focused control, so the answer field can be typed in.
            return handleKey(k->key(), k->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Picture keys are dealt with first and work without rows; the moves and Enter need a row. A
// recognised key counts as handled even when it has nothing to act on.
bool TimedQuestionScreen::handleKey(int key, Qt::KeyboardModifiers mods)
{
    MekPicGif* picture = m_panel->picture(0);
    const ScreenKey action = timedScreenKey(key, mods);
    switch (action) {
    case ScreenKey::None:
        return false;
    case ScreenKey::PictureNormal:
        if (!picture->isHidden())
            picture->ZolBegin();
        return true;
    case ScreenKey::PictureBig:
        if (!picture->isHidden())
            picture->ZolBigPic();
        return true;
    default:
        break;
    }
    // Without rows there is nothing to move to or answer.
    if (!hasRows())
        return true;
    switch (action) {
    case ScreenKey::Enter:
        // Enter submits while the answer button can be used and otherwise moves on, so repeated
        // presses answer a question and then go to the next.
        if (!m_butHuiDa->isHidden() && m_butHuiDa->isEnabled())
            submitAnswer();
        else
            cmdNext();
        break;
    case ScreenKey::Last:
        cmdLast();
        break;
    case ScreenKey::First:
        cmdFirst();
        break;
    case ScreenKey::Previous:
        cmdPrevious();
        break;
    // Takes the forward key, and would also take a new ScreenKey value that has no case of its
    // own.
    default:
        cmdNext();
        break;
    }
    return true;
}

void TimedQuestionScreen::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    // A press on the bare surface gives the focus back to the buttons, as a click on a label does.
    focusNext();
}

// The request is refused in each case and handed to clickExit(); the dialog ends through leave().
// While leaving, the flag keeps the exit from being started a second time.
void TimedQuestionScreen::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (!m_leaving)
        clickExit();
}

// Qt calls this for Escape. The base version is not called, so the dialog stays open unless
// clickExit() ends it.
void TimedQuestionScreen::reject()
{
    if (!m_leaving)
        clickExit();
}

void TimedQuestionScreen::leave()
{
    if (m_leaving)
        return;
    // Set before done(), so that a close or reject arriving meanwhile does not call clickExit()
    // again. A second call to leave() returns at the top.
    m_leaving = true;
    // Stopped before the dialog ends, so that no further tick acts on a screen that is leaving.
    m_timer->stop();
    done(QDialog::Accepted);
}

// Counts the visible marks and lets tickSubmits() decide by type and number: with A and C ticked
// it gets 2. To be called after the click has changed the marks, or the count is one step behind.
void TimedQuestionScreen::submitWhenTicksComplete(int typeCode)
{
    BusyPointer busy;
    const std::array<bool, 5> ticks = m_panel->ticked();
    if (tickSubmits(typeCode, static_cast<int>(std::count(ticks.begin(), ticks.end(), true))))
        submitAnswer();
}

// Prefers the next button and takes the answer button only when the first is hidden or disabled.
// If neither can be used, the focus stays where it is.
void TimedQuestionScreen::focusNext()
{
    if (!m_cmdNext->isHidden() && m_cmdNext->isEnabled())
        m_cmdNext->setFocus();
    else if (!m_butHuiDa->isHidden() && m_butHuiDa->isEnabled())
        m_butHuiDa->setFocus();
}

} // namespace vx
