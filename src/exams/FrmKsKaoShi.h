#pragma once
// The exam screen: the examinee's drawn questions one at a time, laid out by type, with
// the answer sheet of 120 number buttons. In exam mode every answer goes to the server at
// once with its score, the minutes count down and are stored every minute, and at the
// limit the exam is handed in by force; after the hand-in, or for a finished exam, the
// same screen shows every question right or wrong. Modal; the exam login opens it
// through openExamScreen() with KaoLeiInfo, KaoShengInfo and KaoShiJiuXu set.
//
// The set is a snapshot read at once (core/ExamSet.h); a position whose row was written
// since the last read is read again before it is shown. Controls carry their design
// names as object names ("dcButton1_7", "lblLabels14", "ButHuiDa", ...) for the tests;
// the question's boxes, letters, marks and viewer are the question panel's. Keys reach
// the window before its controls through an event filter while it is open.
#include "core/ExamSet.h"
#include "core/QuestionSteps.h"
#include "core/ScreenBoxes.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vx {

class AnswerSheetGrid;
class ClickLabel;
class QuestionPanel;
enum class SheetState;

class FrmKsKaoShi : public QDialog {
    Q_OBJECT
public:
    explicit FrmKsKaoShi(QWidget* parent = nullptr);
    ~FrmKsKaoShi() override;

    // LoadKaoTi: mode, caption, the set read and the first question shown. A failure
    // has shown its message and leaves the window as far as it was set up, timer stopped.
    void load();
    // Exam mode ("提交试卷" on the hand-in button), else view mode.
    bool examMode() const;

    // Commands, as the buttons, keys and the timer run them.
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void clickOption(int option); // letter, tick mark or box of A..E
    void clickHuiDa();            // ButHuiDa, Enter, AutoHuiDa
    void clickBiaoJi();           // CmdBiaoJi
    void timerTick();             // MyTimer, every second
    void clickTiJiao();           // dcButTiJiao
    void clickMyExit();           // dcButMyExit
    void clickNumber(int number); // dcButton1(number), 1..120
    void clickLabel(int index);   // lblLabels(index)

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int position() const { return m_pos; }
    const ExamRow& rowAt(int position) const { return m_rows.at(static_cast<std::size_t>(position - 1)); }
    bool refetchFlag(int position) const;
    bool timerActive() const;
    int secondTicks() const { return m_minutes.seconds(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    void disableRowCommands();

    // Reading and showing (FrmKsKaoShiShow.cpp).
    bool readSet();
    void showKaoTi();
    void applyKaoTiLayout(int typeCode, bool hasPicture);
    void showBoundValues();
    void showPicture();
    void showAnswerMarks(int typeCode);
    void reFetchKaoTi(int position);
    void moveTo(int position);
    void setFocusNext();

    // Answering and handing in (FrmKsKaoShiAnswer.cpp).
    void autoHuiDa();
    void paintNumber(int position, SheetState state);
    void jiaoJuan();
    void chaKanChengJi();
    void forcedHandIn();
    void leave();

    bool onRow() const { return m_pos >= 1 && m_pos <= rowCount(); }
    const ExamRow& row() const { return rowAt(m_pos); }
    int typeCode() const;

    // Controls.
    QuestionPanel* m_panel = nullptr;  // RichTextBox1..6, LabA..E, LabAok..Eok, MekPicGif1
    std::array<QLabel*, 23> m_lbl{};   // lblLabels(0..22)
    std::array<QLineEdit*, 8> m_txt{}; // txtFields(3..7)
    std::unique_ptr<AnswerSheetGrid> m_sheet;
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
    QWidget* m_lineB = nullptr;
    QTimer* m_timer = nullptr;

    // RsSql and the form-level state.
    std::vector<ExamRow> m_rows;
    int m_pos = 0;               // 1-based; 0 before the first row, count + 1 after the last
    std::vector<int> m_refetch;  // by position, 1..max(120, count)
    MinuteCount m_minutes;
    ScreenBoxes m_boxes;
    bool m_leaving = false;
};

} // namespace vx
