// The test screen: its design, loading, leaving and the edit jump. Showing a
// question is in FrmKaoShiShow.cpp; answering, marking, the minute count, the hand-in and
// the report in FrmKaoShiAnswer.cpp.
#include "mocktest/FrmKaoShi.h"

#include "core/AppState.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "display/QuestionScreenRun.h"
#include "display/TimedScreenKit.h"
#include "display/TouMing.h"
#include "platform/ui/BusyPointer.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ShortScreenPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace vx {
namespace {

const QString kAnsweringCaption = QStringLiteral("提交试卷");
const QString kReviewCaption = QStringLiteral("查看成绩");
const QString kSealCaption = QStringLiteral("封卷再考");
// This caption is also state: clickExit() compares the button's text with it to decide whether to
// ask. handIn() writes the same text, and the one for viewing the score, as literals of its own,
// so both places must change together.
const QString kLeaveCaption = QStringLiteral("退出");

// Runs before the base class is constructed, so it must not depend on any member of the screen.
TimedScreenDesign testDesign()
{
    TimedScreenDesign d;
    d.pointsLabel = 12;
    d.timeCaption = QStringLiteral("时间：");
    d.timeLeftText = QStringLiteral("剩余");
    d.timeTotalText = QStringLiteral("总数");
    d.answerCaption = QStringLiteral("提 交 回 答");
    d.sealCaption = kSealCaption;
    // Owner, 表情号, level, row key, coin value, taker, picture types, position and
    // difficulty names.
    d.panelLabels = {0, 1, 2, 8, 21, 15, 17, 20, 3, 7};
    return d;
}

} // namespace

FrmKaoShi::FrmKaoShi(QWidget* parent)
    : TimedQuestionScreen(testDesign(), parent)
{
    m_butEdit = screenButton(m_frameDaTi, QStringLiteral("dcButEdit"), QStringLiteral("修改"), QStringLiteral("修改此试题"));
    applyGeometry(m_butEdit, 10080, 1500, 855, 315);
    connect(m_butEdit, &QPushButton::clicked, this, &FrmKaoShi::editJump);
    // Short screens: the window goes to the top (on the shortest it is shorter and fits).
    ui::placeOnShortScreen(this);
}

FrmKaoShi::~FrmKaoShi() = default;

// False is returned only when the rows cannot be opened. A test with no rows returns true and
// shows an inert window.
bool FrmKaoShi::load()
{
    BusyPointer busy;
    m_minutes = MinuteCount();
    const AppState& s = app();
    // A 考题号 that sorts after blank means the test still takes answers. handIn() stores an empty
    // one, so the next load opens for review.
    const bool open = db::sortsAfterBlank(s.MyUserInfo.考题号);
    m_butTiJiao->setText(open ? kAnsweringCaption : kReviewCaption);
    m_butMyExit->setText(open ? kSealCaption : kLeaveCaption);
    setWindowTitle(db::sortsAfterBlank(s.MyUserInfo.试卷号)
                       ? kAppTitle + QStringLiteral(" --- 当前试卷集 ：《 ") + s.DangQianShiJuan.名称 + QStringLiteral(" 》")
                       : kAppTitle + QStringLiteral(" --- 根据用户自定义的选择条件进行模拟测试"));

    // A test that cannot be read is never shown half-loaded.
    if (!m_rows.open(s.CnnLocal, s.MyUserInfo.用户号)) {
        msgBox(QStringLiteral("无法读取本地数据库中的测试题！请检查数据库！"), QStringLiteral("数据库错误："));
        return false;
    }
    const int count = m_rows.count();
    // Buttons past the last row are switched off before the check for an empty test, so with 50
    // rows numbers 51 and up go dead, and with none the whole sheet does.
    for (int i = count + 1; i <= kSheetButtons; ++i) {
        paintSheet(i, SheetState::NoQuestion);
        m_sheet->number(i)->setEnabled(false);
    }
    if (count < 1) {
        msgBox(QStringLiteral("根据您设置的条件，【考题库】中无相关试题，请重新设置测试条件！"));
        m_butTiJiao->setEnabled(false);
        // With this caption clickExit() leaves without asking, as there is nothing to seal.
        // Returning early also means the timer is never started and no row is made current.
        m_butMyExit->setText(kLeaveCaption);
        m_cmdNext->hide();
        m_cmdBiaoJi->hide();
        m_butHuiDa->setEnabled(false);
        m_butEdit->setEnabled(false);
        m_panel->hideQuestion();
        m_panel->picture(0)->hide();
        return true;
    }
    if (open) {
        paintOpenSheet();
    } else {
        // A finished test is painted by comparing each answer with 答案, whereas the open sheet
        // shows only answers and marks and does not give away what is right.
        for (int i = 1; i <= count; ++i) {
            const TestScreenRow& r = m_rows.at(i);
            paintSheet(i, reviewSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("答案")),
                                           r.questionPresent()));
        }
    }
    // Minutes left are the total less those used: 60 with 15 used shows 45. timerTick() refreshes
    // both labels by the same sum.
    m_labTime1->setText(QString::number(s.MyUserInfo.考试分钟 - s.MyUserInfo.已用分钟));
    m_labTime2->setText(QString::number(s.MyUserInfo.考试分钟));
    // Rows count from 1. The position is set before showing because row() returns the current row.
    m_rows.moveTo(1);
    showQuestion();
    for (int i = 0; i < 6; ++i)
        SetTouMing(*m_panel->box(i));
    // Started last, once the rows and labels are ready. It also runs in review, where timerTick()
    // returns at once because the screen is not answering.
    m_timer->start();
    return true;
}

void FrmKaoShi::paintOpenSheet()
{
    for (int i = 1; i <= m_rows.count(); ++i) {
        const TestScreenRow& r = m_rows.at(i);
        paintSheet(i, openSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("标记人"))));
    }
}

void FrmKaoShi::paintSheet(int number, SheetState state) { m_sheet->paint(number, state); }

// Only an open test asks first, and a refusal keeps the screen up. After a hand-in the caption has
// changed, so the same button leaves directly.
void FrmKaoShi::clickExit()
{
    if (m_butMyExit->text() != kLeaveCaption
        && !askYesNo(QStringLiteral("确认是否要封卷，等有时间再测试？"), QStringLiteral("封卷：")))
        return;
    leave();
}

// The question's 发表号 and the flag are both set before leave(), because the caller acts on them
// once the window has closed. It needs a current row, which is why load() disables the button for
// an empty test.
void FrmKaoShi::editJump()
{
    app().ChuanDi_FaBiaoHao = row().text(QStringLiteral("发表号"));
    m_editJump = true;
    leave();
}

void runTestScreen() { runQuestionScreen<FrmKaoShi>(); }

} // namespace vx
