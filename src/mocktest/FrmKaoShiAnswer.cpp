// The test screen: ticking and answering with the score and the counters, marking, the
// minute count, the hand-in (by button or when the time is up) and the score report.
#include "mocktest/FrmKaoShi.h"

#include "core/AnswerRules.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/CurrentPaper.h"
#include "display/QuestionPanel.h"
#include "mocktest/TestReport.h"
#include "mocktest/TestRows.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vx {

void FrmKaoShi::clickOption(int option)
{
    if (answering() && m_rows.onRow()) {
        m_panel->toggleTick(option);
        submitWhenTicksComplete(typeCode());
    }
    focusNext();
}

QString FrmKaoShi::writeFailureCause() const
{
    return db::localFileFaultText(db::localFileFaultOf(m_rows.writeError()));
}

void FrmKaoShi::submitAnswer()
{
    if (!m_rows.onRow())
        return;
    if (!answering()) {
        cmdNext();
        return;
    }
    const UserInfo& user = app().MyUserInfo;
    const TestScreenRow& r = row();
    if (r.text(QStringLiteral("考试人")) != user.用户号) {
        inform(QStringLiteral("你不能回答{其它用户}保存的测试题！"), kAppTitle);
        focusNext();
        return;
    }
    const int type = typeCode();
    TestAnswerWrite write;
    write.answer = takesTypedAnswer(type) ? typedAnswer(m_textHuiDa->text()) : tickedLetters(m_panel->ticked());
    const AnswerScore score = scoreAnswer(type, r.text(QStringLiteral("答案")), write.answer,
                                          r.value(QStringLiteral("得分数")).toDouble(), user.得分选项, r.questionPresent());
    write.points = score.points;
    write.right = score.right;
    write.time = db::dateTimeText(now());
    // A failed write changes nothing: the sheet, the row and the position stay.
    if (!m_rows.writeAnswer(write)) {
        inform(QStringLiteral("无法保存此题的回答！") + writeFailureCause() + QStringLiteral("\r\n\r\n请检查数据库后再回答。"),
               QStringLiteral("数据库错误："));
        focusNext();
        return;
    }
    m_lbl[14]->setText(write.answer);
    paintSheet(m_rows.position(), SheetState::Answered);
    cmdNext();
    focusNext();
}

void FrmKaoShi::markQuestion()
{
    if (answering() && m_rows.onRow()) {
        if (m_rows.writeMark(app().MyUserInfo.用户号))
            paintSheet(m_rows.position(), SheetState::Marked);
        else
            inform(QStringLiteral("无法保存此题的标记！") + writeFailureCause() + QStringLiteral("\r\n\r\n请检查数据库。"),
                   QStringLiteral("数据库错误："));
    }
    focusNext();
}

void FrmKaoShi::timerTick()
{
    if (!answering() || !m_minutes.tick())
        return;
    UserInfo& user = app().MyUserInfo;
    ++user.已用分钟;
    // A minute that cannot be stored is still counted here.
    GengXin_YiYongFenZhong(user.已用分钟);
    m_labTime1->setText(QString::number(user.考试分钟 - user.已用分钟));
    m_labTime2->setText(QString::number(user.考试分钟));
    if (!testTimeUp(user.已用分钟, user.考试分钟))
        return;
    // Never behind a message box: the hand-in waits until the box has closed.
    m_boxes.whenClosed([this] { forcedHandIn(); });
}

void FrmKaoShi::forcedHandIn()
{
    if (!answering())
        return;
    handIn();
    m_timer->stop();
    inform(QStringLiteral("考试时间已用完，已完成强制交卷！"), kAppTitle);
}

void FrmKaoShi::clickHandIn()
{
    if (!answering()) {
        showReport();
        return;
    }
    // The time may have run out while the question was up: the test is handed in once.
    if (askYesNo(QStringLiteral("请确认是否【提交所有回案】，完成本次模拟测试？"), QStringLiteral("要交卷吗？")) && answering())
        handIn();
}

void FrmKaoShi::handIn()
{
    m_butTiJiao->setText(QStringLiteral("查看成绩"));
    m_butMyExit->setText(QStringLiteral("退出"));
    const bool stored = SheZhi_KaoTiHao(QString());
    if (!stored) // what is stored decides how the test opens next time
        app().MyUserInfo.考题号 = kOpenTestMarker;
    showReport();
    if (!stored)
        inform(QStringLiteral("交卷结果未能保存到数据库！下次打开时，本次测试仍可继续答题。"), QStringLiteral("数据库错误："));
}

void FrmKaoShi::showReport()
{
    const int count = m_rows.count();
    if (count < 1)
        return;
    ScoreSums sums;
    for (int i = 1; i <= count; ++i) {
        const TestScreenRow& r = m_rows.at(i);
        sums.add(r.value(QStringLiteral("得分数")).toDouble(), r.value(QStringLiteral("考试得分")).toDouble());
        paintSheet(i, reviewSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("答案")),
                                       r.questionPresent()));
    }
    goTo(count);
    inform(scoreReportText(sums), kReportTitle);
    focusNext();
}

} // namespace vx
