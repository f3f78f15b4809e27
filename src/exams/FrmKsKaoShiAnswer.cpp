// The exam screen: ticking and answering (each answer written to the server at once; the
// server scores it), marking, the minute count with the forced hand-in, sealing and leaving, the
// hand-in and the report again.
#include "exams/FrmKsKaoShi.h"

#include "core/AnswerRules.h"
#include "core/AnswerSheet.h"
#include "core/AppState.h"
#include "core/MekSqlKaoShi.h"
#include "display/AnswerSheetGrid.h"
#include "display/QuestionPanel.h"
#include "exams/ExamScreenRules.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vx {
namespace {

const QString kPositionMessage = QStringLiteral("数据位置异常！无法进行数据存储！");

} // namespace

void FrmKsKaoShi::paintNumber(int position, SheetState state)
{
    // Rows beyond the 120 buttons have no button to paint.
    if (position >= 1 && position <= kSheetButtons)
        m_sheet->paint(position, state);
}

void FrmKsKaoShi::clickOption(int option)
{
    if (examMode() && onRow()) {
        m_panel->toggleTick(option);
        autoHuiDa();
    }
    focusNext();
}

void FrmKsKaoShi::autoHuiDa()
{
    submitWhenTicksComplete(typeCode());
}

void FrmKsKaoShi::submitAnswer()
{
    if (!examMode()) {
        cmdNext();
        return;
    }
    if (!onRow()) {
        m_boxes.inform(kPositionMessage, kAppTitle);
        return;
    }
    BusyPointer busy;
    const ExamineeInfo& who = app().KaoShengInfo;
    ExamRow& r = m_rows[static_cast<std::size_t>(m_pos - 1)];
    if (r.text(QStringLiteral("考试人")) != who.考试人) {
        m_boxes.inform(QStringLiteral("你不能回答{其它考生}的测试题！"), kAppTitle);
        focusNext();
        return;
    }
    const int type = typeCode();
    const QString answer = takesTypedAnswer(type) ? typedAnswer(m_textHuiDa->text()) : tickedLetters(m_panel->ticked());
    const int position = m_pos;
    ExamState state = ExamState::Open;
    if (!HuiDa_KaoTi(r, answer, &state)) {
        if (state != ExamState::Open) {
            closedByServer(state); // no answer is taken any more: the examinee is told why
            return;
        }
        // The row on the server is not what was read (or the server is gone): the
        // position is read again before it is shown, so the next answer starts from what
        // the server holds rather than failing the same way for good.
        m_refetch[static_cast<std::size_t>(position)] = 1;
        m_boxes.inform(QStringLiteral("考试过程中，因多次修改同一道试题的数据，现需要重新提取远程数据！"),
                       QStringLiteral("重新提取数据"));
        reFetchKaoTi(position);
        return;
    }
    // The server scores the answer; its points show in the review after the hand-in.
    m_lbl[14]->setText(answer);
    m_lbl[12]->clear();
    m_lbl[16]->clear();
    m_lbl[19]->setText(db::toDateTime(r.value(QStringLiteral("考试时间"))).toString(QStringLiteral("yyyy-M-d")));
    paintNumber(position, SheetState::Answered);
    m_refetch[static_cast<std::size_t>(position)] = 1;
    cmdNext();
}

void FrmKsKaoShi::markQuestion()
{
    // The mark lives on the screen only, until the question is answered or the window
    // closes.
    if (examMode() && rowCount() > 0)
        paintNumber(std::max(m_pos, 1), SheetState::Marked);
    focusNext();
}

void FrmKsKaoShi::timerTick()
{
    // A stopped timer (not ready, no rows, a set that could not be read) counts nothing.
    if (!m_timer->isActive() || !examMode() || !m_minutes.tick())
        return;
    // Never behind a message box: the count (and a hand-in it brings) waits until the box
    // has closed. The minutes are the server's: its clock ran meanwhile.
    m_boxes.whenClosed([this] {
        if (!examMode())
            return;
        BusyPointer busy;
        const auto clock = SaveUsedMinutes();
        if (!clock)
            return; // its message was shown; the server's clock runs on all the same
        if (clock->state != ExamState::Open) {
            closedByServer(clock->state);
            return;
        }
        ExamineeInfo& who = app().KaoShengInfo;
        who.已用分钟 = clock->usedMinutes;
        m_labTime1->setText(QString::number(minutesLeft(who.考试分钟, who.已用分钟)));
        m_labTime2->setText(QString::number(who.考试分钟));
        if (testTimeUp(who.已用分钟, who.考试分钟))
            forcedHandIn();
    });
}

void FrmKsKaoShi::forcedHandIn()
{
    if (!examMode())
        return;
    // Said only when it happened: a failed hand-in stays in exam mode and the next minute
    // tries again; a hand-in the server found closed has said why already.
    if (jiaoJuan() == ExamState::Open)
        m_boxes.inform(kTimeUpMessage, kAppTitle);
}

void FrmKsKaoShi::clickHandIn()
{
    if (!examMode()) {
        chaKanChengJi();
    } else if (m_boxes.ask(handInQuestion(rowCount(), unansweredCount()), QStringLiteral("是要交卷吗？"))
               && examMode()) {
        // The time may have run out while the question was up: the exam is handed in once.
        jiaoJuan();
    }
    focusNext();
}

std::optional<ExamState> FrmKsKaoShi::jiaoJuan()
{
    if (!onRow()) {
        m_boxes.inform(kPositionMessage, kAppTitle);
        return std::nullopt;
    }
    BusyPointer busy;
    const int remembered = m_pos;
    // The server takes the hand-in with its own minutes and scores the stored answers. A
    // hand-in it did not take (its failure was shown) leaves the exam open here: no
    // report is shown for it, and it can be handed in again.
    const auto handIn = FinishKaoShi();
    if (!handIn)
        return std::nullopt;
    ExamineeInfo& who = app().KaoShengInfo;
    who.百分分 = handIn->percentage;
    who.已用分钟 = handIn->usedMinutes;
    showHandIn(remembered);
    if (handIn->state != ExamState::Open)
        m_boxes.inform(closedExamMessage(handIn->state), kAppTitle);
    return handIn->state;
}

void FrmKsKaoShi::closedByServer(ExamState state)
{
    showHandIn(std::max(m_pos, 1));
    m_boxes.inform(closedExamMessage(state), kAppTitle);
}

void FrmKsKaoShi::showHandIn(int remembered)
{
    ExamineeInfo& who = app().KaoShengInfo;
    who.考毕否 = true;
    // View mode before any box shows: a minute falling due behind a box finds the exam
    // handed in.
    m_cmdNext->hide();
    m_cmdBiaoJi->hide();
    m_timer->stop();
    m_butTiJiao->setText(kViewModeCaption);
    m_butMyExit->setText(QStringLiteral("退出"));
    if (readSet()) {
        for (int i = 1; i <= rowCount(); ++i) {
            const ExamRow& r = rowAt(i);
            paintNumber(i, reviewSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("答案")),
                                            r.questionPresent()));
        }
    }
    if (rowCount() < 1)
        return;
    m_pos = rowCount();
    showKaoTi();
    // The server holds the exam handed in: a report that cannot be read now is shown by
    // "查看成绩" later.
    const QString report = TongJi_KaoShi(who.考试人, app().KaoLeiInfo.考类);
    m_boxes.inform(db::sortsAfterBlank(report) ? report : QStringLiteral("网络出错误了！"), kAppTitle);
    m_refetch[static_cast<std::size_t>(std::min(remembered, rowCount()))] = 1;
    moveTo(std::min(remembered, rowCount()));
}

void FrmKsKaoShi::chaKanChengJi()
{
    const QString examinee = app().KaoShengInfo.考试人;
    const QString category = app().KaoLeiInfo.考类;
    if (!db::sortsAfterBlank(category) || !db::sortsAfterBlank(examinee)) {
        m_boxes.inform(QStringLiteral("[考试人]、[考类]为空，不能查看此考生的考试成绩！"), kAppTitle);
        return;
    }
    BusyPointer busy;
    const QString report = TongJi_KaoShi(examinee, category);
    m_boxes.inform(db::sortsAfterBlank(report) ? report : QStringLiteral("网络出现异常了！"), kAppTitle);
}

void FrmKsKaoShi::clickExit()
{
    if (m_butMyExit->text() == QStringLiteral("退出")) {
        leave();
        return;
    }
    if (!m_boxes.ask(QStringLiteral("请确认，是否要封卷，有时间再来考试？"), QStringLiteral("封卷")))
        return;
    // Handed in by force while the question was up: nothing left to seal.
    if (examMode()) {
        std::optional<ExamClock> clock;
        {
            BusyPointer busy;
            clock = SaveUsedMinutes(true); // the server's clock stops until the next login
        }
        // Found over on the server: handed in as it holds it, which the examinee is told.
        if (clock && clock->state != ExamState::Open)
            m_boxes.inform(closedExamMessage(clock->state), kAppTitle);
    }
    leave();
}

} // namespace vx
