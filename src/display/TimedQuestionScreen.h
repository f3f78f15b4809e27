#pragma once
// The window the timed question screens (simulated test, remote exam) share: one
// question at a time in the question panel, the top line with the question's number,
// names, points and minutes, the answer row, the answer sheet of 120 number buttons with
// the hand-in and exit buttons, the hidden information panel and the minute timer. The
// screens fill it from their own rows and give the commands their meaning.
//
// Controls carry their design names as object names ("dcButton1_7", "dcButColor3",
// "lblLabels14", "ButHuiDa", ...) so that tests find them. Keys reach the window before
// its controls through an application event filter while it is open (Esc and F12 size a
// shown picture; Enter answers or moves on; End, Home and the page keys move); QDialog's
// own Esc-close and default buttons are off, and the window manager's close is the exit
// button.
#include "core/AnswerRules.h"
#include "core/QuestionSteps.h"
#include "core/ScreenBoxes.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vx {

class AnswerSheetGrid;
class QuestionPanel;

// What the window shows of the current row, as the screen's snapshot holds it.
struct TimedRowView {
    int typeCode = 0;
    QString recorded; // 考试回答
    QString correct;  // 答案
    bool questionPresent = true;

    // From any row whose text(column) reads a column as text.
    template <class Row>
    static TimedRowView of(const Row& row, int typeCode)
    {
        return {typeCode, row.text(QStringLiteral("考试回答")), row.text(QStringLiteral("答案")), row.questionPresent()};
    }
};

// Where the two screens' designs differ.
struct TimedScreenDesign {
    int pointsLabel = 12;                 // lblLabels index of the question's points
    QString pointsTip;                    // on the points and "分"
    QString timeCaption;                  // LabFen
    QString timeLeftText, timeTotalText;  // labTime1, labTime2 at design
    QString timeTip;                      // on the time display
    QString answerCaption;                // ButHuiDa at design
    QString answerTip;                    // on "你的回答：" and the answer
    QString paperIdTip;                   // lblLabels(10)
    QString sealCaption;                  // dcButMyExit at design
    std::vector<int> panelLabels;         // the hidden panel's labels, two to a line
    int panelTop = 300, panelStep = 330, panelHeight = 300; // their lines, in twips
    int panelAnswerTop = 2100;            // "正确答案：" and lblLabels(18)
    int frameHeight = 3615;               // FrameYC
};

class TimedQuestionScreen : public QDialog {
    Q_OBJECT
public:
    explicit TimedQuestionScreen(const TimedScreenDesign& design, QWidget* parent = nullptr);
    ~TimedQuestionScreen() override;

    // Commands, as the buttons, keys and the timer run them.
    virtual void cmdFirst() = 0;
    virtual void cmdPrevious() = 0;
    virtual void cmdNext() = 0;
    virtual void cmdLast() = 0;
    virtual void clickOption(int option) = 0; // letter, tick mark or box of A..E
    virtual void submitAnswer() = 0;          // ButHuiDa, Enter, a tick that completes the answer
    virtual void markQuestion() = 0;          // CmdBiaoJi
    virtual void timerTick() = 0;             // MyTimer, every second
    virtual void clickHandIn() = 0;           // dcButTiJiao
    virtual void clickExit() = 0;             // dcButMyExit
    virtual void clickSheet(int number) = 0;  // dcButton1(number), 1..120
    virtual void clickLabel(int index);       // lblLabels(index): the hidden panel, then the focus

    // Answering ("提交试卷" on the hand-in button: the mode is that caption), else review.
    bool answering() const;
    bool timerActive() const;
    int secondTicks() const { return m_minutes.seconds(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void mousePressEvent(QMouseEvent* e) override;

    // Rows to move to and answer; without them the moving keys do nothing.
    virtual bool hasRows() const = 0;
    // SetFocusNext: next when it can take the focus, else the answer button.
    void focusNext();
    // Stops the timer and closes the window, once.
    void leave();
    // AutoHuiDa: the answer goes in by itself once the ticks shown complete it for the
    // question's type.
    void submitWhenTicksComplete(int typeCode);
    // Showing the current row (ShowKaoTi): everything of the last row hidden, the row's
    // values (fillBoundValues), the exam-screen layout of its type (SetWeiZhiKaoShi) on
    // the panel, LineB and the answer row, the list names of its codes, its picture,
    // blank options C to E hidden, the recorded answer (ticks or the typed text while
    // answering; in review, ticks at the right options and crosses at the chosen wrong
    // ones), the question and paper IDs for makers, then the focus.
    void showCurrentRow();
    virtual void fillBoundValues() = 0;
    virtual TimedRowView rowView() const = 0;
    virtual bool takesPictureLayout() const = 0;
    virtual void showPicture() = 0;
    virtual void afterRowShown() {}
    // The question picture at normal size from the file written by writeFile (called
    // only when it shows; "" shows none), when the row has one and the layout shows it;
    // else the viewer is hidden and holds no file.
    void showQuestionPicture(bool rowHasPicture, const std::function<QString()>& writeFile);

    // Controls.
    QuestionPanel* m_panel = nullptr;          // RichTextBox1..6, LabA..E, LabAok..Eok, MekPicGif1
    std::array<QLabel*, 23> m_lbl{};           // lblLabels(0..22); unused indexes stay null
    std::array<QLineEdit*, 8> m_txt{};         // txtFields(3..7)
    std::unique_ptr<AnswerSheetGrid> m_sheet;  // dcButton1(1..120), the legend dcButColor(0..5)
    QLabel* m_labTime1 = nullptr;
    QLabel* m_labTime2 = nullptr;
    QLineEdit* m_textHuiDa = nullptr;
    QPushButton* m_butHuiDa = nullptr;
    QPushButton* m_cmdBiaoJi = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdFirst = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdLast = nullptr;
    QPushButton* m_butTiJiao = nullptr;
    QPushButton* m_butMyExit = nullptr;
    QGroupBox* m_frameYC = nullptr;
    QWidget* m_frameDaTi = nullptr;
    QWidget* m_lineB = nullptr;
    QTimer* m_timer = nullptr;

    // Form-level state.
    MinuteCount m_minutes;
    ScreenBoxes m_boxes; // every message box of the screen
    bool m_leaving = false;
    int m_raise = 0; // twips the lower rows stand higher on a short screen

private:
    void applyRowLayout(const TimedRowView& row, bool hasPicture);
    void showRecordedAnswer(const TimedRowView& row);
    void buildTopLine(const TimedScreenDesign& design);
    void buildAnswerRow(const TimedScreenDesign& design);
    void buildSheetFrame(const TimedScreenDesign& design);
    void buildHiddenPanel(const TimedScreenDesign& design);
    bool handleKey(int key, Qt::KeyboardModifiers mods);
};

} // namespace vx
