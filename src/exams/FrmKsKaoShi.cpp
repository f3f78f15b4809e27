// The exam screen: its design and loading. Showing a question and moving
// are in FrmKsKaoShiShow.cpp; answering, marking, the minute count, sealing, the hand-in
// and the report in FrmKsKaoShiAnswer.cpp.
#include "exams/FrmKsKaoShi.h"

#include "core/AnswerSheet.h"
#include "core/AppState.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "display/TouMing.h"
#include "exams/ExamScreenRules.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vx {
namespace {

const QString kSealCaption = QStringLiteral("封卷再考");
const QString kLeaveCaption = QStringLiteral("退出");

TimedScreenDesign examDesign()
{
    TimedScreenDesign d;
    d.pointsLabel = 22;
    d.pointsTip = QStringLiteral("本题的分数");
    d.timeCaption = QStringLiteral("分钟：");
    d.timeTip = QStringLiteral("还剩余分钟数/测试总分钟数");
    d.answerCaption = QStringLiteral(" 回  答 ");
    d.answerTip = QStringLiteral("考生的回答内容");
    d.paperIdTip = QStringLiteral("试卷号");
    d.sealCaption = kSealCaption;
    // Marker, category, score, time, owner, row key, 表情号, level, coin value, taker,
    // picture types, position and difficulty names.
    d.panelLabels = {12, 13, 16, 19, 0, 8, 1, 2, 21, 15, 17, 20, 3, 7};
    d.panelTop = 240;
    d.panelStep = 270;
    d.panelHeight = 255;
    d.panelAnswerTop = 2190;
    d.frameHeight = 3495;
    return d;
}

} // namespace

FrmKsKaoShi::FrmKsKaoShi(QWidget* parent)
    : TimedQuestionScreen(examDesign(), parent)
{
    setWindowTitle(QStringLiteral(" 远 程 考 试"));
    // Above every window that is not topmost, for as long as it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Between the question's points and the minutes, where the top line has room.
    m_position = ui::make<QLabel>(this, QStringLiteral("LabTiWeiZhi")).font(ui::songTi(12));
    m_position->setAlignment(Qt::AlignCenter);
    ui::setForeColour(m_position, 0x000000C0);
    applyGeometry(m_position, 11460, 30, 1485, 270);
    m_position->hide();
}

FrmKsKaoShi::~FrmKsKaoShi() = default;

void FrmKsKaoShi::load()
{
    BusyPointer busy;
    m_minutes = MinuteCount();
    m_rows.clear();
    m_refetch.assign(kSheetButtons + 1, 0);
    m_pos = 0;
    m_position->hide();
    const AppState& s = app();
    const ExamineeInfo& who = s.KaoShengInfo;
    m_butTiJiao->setText(who.考毕否 ? kViewModeCaption : kExamModeCaption);
    m_butMyExit->setText(who.考毕否 ? kLeaveCaption : kSealCaption);
    setWindowTitle(examCaption(kAppTitle, who.考试人, who.姓名));
    if (!s.KaoShiJiuXu) {
        m_butTiJiao->setEnabled(false);
        m_butMyExit->setText(kLeaveCaption);
        disableRowCommands();
        m_timer->stop();
        return;
    }
    // A set that cannot be read (its message is shown) leaves nothing to time: no minute
    // is written and no hand-in forced for an exam the examinee cannot see.
    if (!readSet()) {
        m_timer->stop();
        return;
    }
    const int count = rowCount();
    if (count < 1) {
        m_boxes.inform(QStringLiteral("此考生的远程【考题库】中无相关试题，请通知管理员，重新设置考生数据！"), kAppTitle);
        for (int i = 1; i <= kSheetButtons; ++i) {
            paintNumber(i, SheetState::NoQuestion);
            m_sheet->number(i)->setEnabled(false);
        }
        m_butTiJiao->setEnabled(false);
        m_butMyExit->setText(kLeaveCaption);
        disableRowCommands();
        m_timer->stop();
        return;
    }
    for (int i = count + 1; i <= kSheetButtons; ++i) {
        paintNumber(i, SheetState::NoQuestion);
        m_sheet->number(i)->setEnabled(false);
    }
    const bool exam = examMode();
    for (int i = 1; i <= count; ++i) {
        const ExamRow& r = rowAt(i);
        paintNumber(i, exam ? openSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("标记人")))
                            : reviewSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("答案")),
                                               r.questionPresent()));
    }
    m_labTime1->setText(QString::number(minutesLeft(who.考试分钟, who.已用分钟)));
    m_labTime2->setText(QString::number(who.考试分钟));
    m_pos = 1;
    showKaoTi();
    for (int i = 0; i < 6; ++i)
        SetTouMing(*m_panel->box(i));
    m_timer->start();
}

void FrmKsKaoShi::disableRowCommands()
{
    for (QPushButton* b : {m_cmdPrevious, m_cmdFirst, m_cmdNext, m_cmdLast, m_cmdBiaoJi, m_butHuiDa})
        b->setEnabled(false);
    m_panel->hideQuestion();
    m_panel->picture(0)->hide();
}

int FrmKsKaoShi::unansweredCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const ExamRow& r) {
        return !db::sortsAfterBlank(r.text(QStringLiteral("考试回答")));
    }));
}

bool FrmKsKaoShi::refetchFlag(int position) const
{
    return position >= 1 && position < static_cast<int>(m_refetch.size()) && m_refetch[static_cast<std::size_t>(position)] > 0;
}

} // namespace vx
