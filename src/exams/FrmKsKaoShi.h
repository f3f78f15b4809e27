#pragma once
// The exam screen: the examinee's drawn questions one at a time, laid out by type, with
// the answer sheet of 120 number buttons (a set larger than the sheet, made before draws
// were held to it, shows "第n/N题" in the top line, the unanswered count as its tip and
// in the hand-in question). In exam mode every answer goes to the server at
// once with its score, the minutes count down and are stored every minute, and at the
// limit the exam is handed in by force; after the hand-in, or for a finished exam, the
// same screen shows every question right or wrong. Modal; the exam login opens it
// through openExamScreen() with KaoLeiInfo, KaoShengInfo and KaoShiJiuXu set.
//
// The window is the timed question screen's (display/TimedQuestionScreen.h), topmost.
// The set is a snapshot read at once (core/MekSqlKaoShiSet.h); a position whose row was written
// since the last read is read again before it is shown.
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiSet.h"
#include "display/TimedQuestionScreen.h"

#include <optional>
#include <vector>

namespace vx {

enum class SheetState;

class FrmKsKaoShi : public TimedQuestionScreen {
    Q_OBJECT
public:
    explicit FrmKsKaoShi(QWidget* parent = nullptr);
    ~FrmKsKaoShi() override;

    // LoadKaoTi: mode, caption, the set read and the first question shown. A failure
    // has shown its message and leaves the window as far as it was set up, timer stopped.
    void load();
    // Exam mode, else view mode.
    bool examMode() const { return answering(); }

    void cmdFirst() override;
    void cmdPrevious() override;
    void cmdNext() override;
    void cmdLast() override;
    void clickOption(int option) override;
    void submitAnswer() override; // ButHuiDa: the answer written at once, or next in view mode
    void markQuestion() override;
    void timerTick() override;
    void clickHandIn() override;  // JiaoJuan after the question, or ChaKanChengJi
    void clickExit() override;    // seal and leave, or leave
    void clickSheet(int number) override;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int position() const { return m_pos; }
    const ExamRow& rowAt(int position) const { return m_rows.at(static_cast<std::size_t>(position - 1)); }
    bool refetchFlag(int position) const;
    // Rows whose answer is still blank.
    int unansweredCount() const;

protected:
    bool hasRows() const override { return rowCount() > 0; }

private:
    void disableRowCommands();

    // Reading and showing (FrmKsKaoShiShow.cpp).
    bool readSet();
    void showKaoTi();
    void fillBoundValues() override;
    TimedRowView rowView() const override;
    bool takesPictureLayout() const override;
    void showPicture() override;
    void afterRowShown() override; // the position in a set beyond the sheet
    void reFetchKaoTi(int position);
    void moveTo(int position);

    // Answering and handing in (FrmKsKaoShiAnswer.cpp).
    void autoHuiDa();
    void paintNumber(int position, SheetState state);
    // The hand-in; the state the server found when it holds the exam handed in (its
    // message shown unless Open), none when it took nothing (its failure shown).
    std::optional<ExamState> jiaoJuan();
    // View mode for an exam the server holds handed in: the set read again, the answer
    // sheet right or wrong, the report, and the remembered position shown.
    void showHandIn(int remembered);
    // The server found the exam closed and handed it in: the result, then why.
    void closedByServer(ExamState state);
    void chaKanChengJi();
    void forcedHandIn();

    bool onRow() const { return m_pos >= 1 && m_pos <= rowCount(); }
    const ExamRow& row() const { return rowAt(m_pos); }
    int typeCode() const;

    QLabel* m_position = nullptr; // "LabTiWeiZhi": shown only for a set beyond the sheet

    // RsSql and the form-level state.
    std::vector<ExamRow> m_rows;
    int m_pos = 0;              // 1-based; 0 before the first row, count + 1 after the last
    std::vector<int> m_refetch; // by position, 1..max(120, count)
};

} // namespace vx
