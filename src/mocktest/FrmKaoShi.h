#pragma once
// The test screen: the current user's simulated test, one question at a time, with the
// answer sheet of 120 number buttons, the minute count, the hand-in and the score
// report, after which the same screen shows every row right or wrong. Modal; the test
// settings window opens it through runTestScreen().
//
// Controls carry their design names as object names ("dcButton1_7", "dcButColor3",
// "lblLabels14", "ButHuiDa", ...) so that tests find them; the question's boxes,
// letters, marks and viewer are the question panel's. The screen reads IDs, answers and
// types from its row snapshot, never back from a label. Keys reach the window before
// its controls through an application event filter while it is open.
#include "core/AnswerSheet.h"
#include "core/ScreenBoxes.h"
#include "mocktest/TestClockRules.h"
#include "mocktest/TestScreenRows.h"

#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vx {

class AnswerSheetGrid;
class ClickLabel;
class QuestionPanel;

class FrmKaoShi : public QDialog {
    Q_OBJECT
public:
    explicit FrmKaoShi(QWidget* parent = nullptr);
    ~FrmKaoShi() override;

    // The loading. False when the rows cannot be read: the message has been shown and
    // the window must not be shown. A test without rows loads (inert, with its message).
    bool load();
    // The edit jump closed the window: the caller opens the question editor.
    bool editJumpRequested() const { return m_editJump; }
    // Open for answering ("提交试卷" on the hand-in button), else review.
    bool answering() const;

    // Commands, as the buttons, keys and the timer run them.
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void clickOption(int option); // letter, mark or box of A..E
    void submitAnswer();          // ButHuiDa, Enter, a tick that completes the answer
    void markQuestion();          // CmdBiaoJi
    void timerTick();             // MyTimer, every second
    void clickHandIn();           // dcButTiJiao
    void clickExit();             // dcButMyExit
    void editJump();              // dcButEdit
    void clickSheet(int number);  // dcButton1(number), 1..120
    void clickLabel(int index);   // lblLabels(index)

    const TestScreenRows& rows() const { return m_rows; }
    bool timerActive() const;
    int secondTicks() const { return m_minutes.seconds(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void buildControls();
    void buildTopLine();
    void buildAnswerRow();
    void buildSheetFrame();
    void buildHiddenPanel();
    bool handleKey(int key, Qt::KeyboardModifiers mods);

    // Showing (ShowKaoShiTi, ApplyKaoShiTiLayout, the bound fields).
    void showQuestion();
    void applyTestLayout(int typeCode, bool hasPicture);
    void showBoundValues();
    void showLookupNames();
    void showPicture();
    void showAnswerMarks(int typeCode);

    // The answer sheet.
    void paintSheet(int number, SheetState state);
    void paintOpenSheet();

    // Moving: to a row, shown, then the focus.
    void goTo(int position);
    void focusNext(); // SetFocusNext

    // Hand-in and report.
    void handIn();      // JiaoJuan
    void showReport();  // ChaKanChengJi
    void forcedHandIn();
    void leave();

    // A message box from the screen: a forced hand-in that falls due while one is up
    // waits until it has closed.
    void inform(const QString& text, const QString& title);
    bool askYesNo(const QString& text, const QString& title);

    const TestScreenRow& row() const { return m_rows.current(); }
    int typeCode() const;

    // Controls.
    QuestionPanel* m_panel = nullptr;   // RichTextBox1..6, LabA..E, LabAok..Eok, MekPicGif1
    std::array<QLabel*, 22> m_lbl{};    // lblLabels(0..21); unused indexes stay null
    std::array<QLineEdit*, 8> m_txt{};  // txtFields(3..7)
    std::unique_ptr<AnswerSheetGrid> m_sheet; // dcButton1(1..120), the legend dcButColor(0..5)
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
    QPushButton* m_butEdit = nullptr;
    QGroupBox* m_frameYC = nullptr;
    QWidget* m_frameDaTi = nullptr;
    QWidget* m_lineB = nullptr;
    QTimer* m_timer = nullptr;

    // Form-level state.
    TestScreenRows m_rows;
    MinuteCount m_minutes;
    ScreenBoxes m_boxes;
    bool m_leaving = false;
    bool m_editJump = false;
};

// Opens the test screen on the current user's test; returns when it has closed (and,
// after the edit jump, the question editor too).
void runTestScreen();

} // namespace vx
