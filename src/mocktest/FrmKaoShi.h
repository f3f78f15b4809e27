#pragma once
// The test screen: the current user's simulated test, one question at a time, with the
// answer sheet of 120 number buttons, the minute count, the hand-in and the score
// report, after which the same screen shows every row right or wrong. Modal; the test
// settings window opens it through runTestScreen().
//
// The window is the timed question screen's (display/TimedQuestionScreen.h); the screen
// reads IDs, answers and types from its row snapshot, never back from a label.
#include "core/AnswerSheet.h"
#include "display/TimedQuestionScreen.h"
#include "core/QuestionSteps.h"
#include "mocktest/TestScreenRows.h"

namespace vx {

class FrmKaoShi : public TimedQuestionScreen {
    Q_OBJECT
public:
    explicit FrmKaoShi(QWidget* parent = nullptr);
    ~FrmKaoShi() override;

    // The loading. False when the rows cannot be read: the message has been shown and
    // the window must not be shown. A test without rows loads (inert, with its message).
    bool load();
    // The edit jump closed the window: the caller opens the question editor.
    bool editJumpRequested() const { return m_editJump; }

    void cmdFirst() override;
    void cmdPrevious() override;
    void cmdNext() override;
    void cmdLast() override;
    void clickOption(int option) override;
    void submitAnswer() override;
    void markQuestion() override;
    void timerTick() override;
    void clickHandIn() override;
    void clickExit() override;
    void clickSheet(int number) override;
    void editJump(); // dcButEdit

    const TestScreenRows& rows() const { return m_rows; }

protected:
    bool hasRows() const override { return m_rows.count() > 0; }

private:
    // Showing (ShowKaoShiTi, the bound fields).
    void showQuestion();
    void fillBoundValues() override;
    TimedRowView rowView() const override;
    bool takesPictureLayout() const override;
    void showPicture() override;
    void afterRowShown() override;

    // The answer sheet.
    void paintSheet(int number, SheetState state);
    void paintOpenSheet();

    // Moving: to a row, shown, then the focus.
    void goTo(int position);

    // Hand-in and report.
    void handIn();      // JiaoJuan
    void showReport();  // ChaKanChengJi
    void forcedHandIn();

    void inform(const QString& text, const QString& title) { m_boxes.inform(text, title); }
    bool askYesNo(const QString& text, const QString& title) { return m_boxes.ask(text, title); }

    const TestScreenRow& row() const { return m_rows.current(); }
    int typeCode() const;
    // Why the last answer or mark could not be stored, in the user's words.
    QString writeFailureCause() const;

    QPushButton* m_butEdit = nullptr;
    TestScreenRows m_rows;
    bool m_editJump = false;
};

// Opens the test screen on the current user's test; returns when it has closed (and,
// after the edit jump, the question editor too).
void runTestScreen();

} // namespace vx
