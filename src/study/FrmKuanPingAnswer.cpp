// The study screen: ticking and answering with feedback and counters, the countdown,
// dragging the answer frame, zoomed pictures and the difficult mark.
#include "study/FrmKuanPing.h"

#include "core/AnswerCounters.h"
#include "core/AppState.h"
#include "core/PictureStore.h"
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "study/StudyGeometry.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QMovie>
#include <QPushButton>
#include <QTimer>

namespace vx {
namespace {

// Top comes before left, the reverse of QWidget::move, so a call reads like the layout's Top/Left
// pairs.
void placeTwips(QWidget* w, int top, int left)
{
    w->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
}

void setButtonLook(QPushButton* b, const QString& text, quint32 bgr)
{
    b->setText(text);
    ui::setButtonColour(b, bgr);
}

} // namespace

study::Ticks FrmKuanPing::ticked() const { return m_panel->ticked(); }

// Once the question is answered, a click on an option no longer changes the ticks but acts as a
// click on the question text, which brings the explanation frame back. Before that it toggles the
// tick and lets autoSubmit decide; that may answer and even move on, so the row shown can be
// another one when focusRoutine runs.
void FrmKuanPing::clickOption(int index)
{
    if (m_yiHuiDa) {
        clickQuestionText();
        return;
    }
    m_panel->toggleTick(index);
    autoSubmit();
    focusRoutine();
}

// The number of ticks and the question type together decide: answer at once, offer the frame with
// the answer button, or wait. Waiting leaves a frame that is already up where it is.
void FrmKuanPing::autoSubmit()
{
    int count = 0;
    for (bool t : ticked())
        count += t ? 1 : 0;
    switch (study::afterTick(typeCode(), count)) {
    case study::TickOutcome::Submit:
        submitAnswer();
        break;
    case study::TickOutcome::ShowAnswerFrame:
        m_frameHuiDa->show();
        m_frameHuiDa->raise();
        break;
    case study::TickOutcome::Nothing:
        break;
    }
}

// Judges what is ticked or typed now, whether an option click, the answer button or the countdown
// led here. The flags are worked out first, then the explanation frame is laid out from them, then
// come feedback and counters. Each call raises the counters once, so it must run once per
// question.
void FrmKuanPing::submitAnswer()
{
    MekPicGif* pic1 = m_panel->picture(0);
    MekPicGif* pic2 = m_panel->picture(1);
    ui::RichTextBox* box7 = m_panel->explanationBox();
    if (!pic1->isHidden())
        pic1->ZolBegin();
    m_frameHuiDa->hide();
    m_youTu2 = false;
    m_xianShiJieDa = false;
    m_yiHuiDa = true;
    m_countdown.setAnswered(true);

    const int type = typeCode();
    // Typed questions get no marks on the options, so for them the explanation frame is opened
    // even without a text or picture to explain the answer.
    if (type > 13)
        m_xianShiJieDa = true;

    const QString secondPicture = pictureType(2);
    // The row must name a picture and the layout must have a place for it. The file is written
    // before the viewer gets its path; an empty path skips the writing but still goes to the
    // viewer.
    if (study::hasPictureType(secondPicture.trimmed(), 2) && BuJu.Tu2Visible) {
        const QString file = LinShiTuPianWenJian(app().LinShiTu2, secondPicture);
        if (!file.isEmpty())
            writePicture(file, 2);
        pic2->setZolBianDa(true);
        pic2->ZolBegin();
        pic2->show();
        pic2->setZolPicFile(file);
        m_youTu2 = true;
        m_xianShiJieDa = true;
    } else {
        pic2->setZolBianDa(false);
        pic2->hide();
        pic2->setZolPicFile(QString());
    }

    // Kept apart from the layout test below: an explanation that the layout has no room for still
    // prevents the automatic move to the next question.
    const bool explanation = study::hasExplanation(box7->text());
    if (explanation && BuJu.Box7Visible) {
        box7->show();
        box7->raise();
        m_xianShiJieDa = true;
    } else {
        box7->hide();
        box7->lower();
    }
    if (m_xianShiJieDa) {
        layoutExplanationFrame(m_youTu2);
        m_frameDaAn->show();
        m_frameDaAn->raise();
    }

    // Taken once, before any marks are drawn, so that the verdict and the marks rest on the same
    // ticks.
    const study::Ticks chosen = ticked();
    const QString stored = m_row.text(QStringLiteral("答案"));
    if (study::isRight(type, stored, chosen, m_textHuiDa->text())) {
        playFeedback(m_gifOk);
        setButtonLook(m_butNext, QStringLiteral("你真棒！ =>  下一题"), 0x0040FF40);
        countAnswer(true);
        // A right answer of type 0 with no second picture and no explanation leaves nothing to
        // read, so the next question comes at once. The return matters: cmdNext has already set up
        // another question, and the closing steps below belong to this one.
        if (type == 0 && !study::hasPictureType(secondPicture.trimmed(), 2) && !explanation) {
            setCursor(Qt::ArrowCursor);
            focusRoutine();
            cmdNext();
            return;
        }
    } else {
        playFeedback(m_gifErr);
        if (type < 14) {
            // Options for which neither mark comes back stay as they are.
            const auto marks = study::marksAfterWrong(stored, chosen);
            for (int i = 0; i < 5; ++i) {
                if (marks[i] == study::Mark::Tick)
                    m_panel->markRight(i);
                else if (marks[i] == study::Mark::Cross)
                    m_panel->markWrong(i);
            }
        }
        setButtonLook(m_butNext, QStringLiteral("回答错误！ ==>  下一题"), 0x008080FF);
        countAnswer(false);
    }
    setCursor(Qt::ArrowCursor);
    focusRoutine();
}

// Uses the study's open connection when there is one, otherwise the database file and its
// password.
void FrmKuanPing::countAnswer(bool right)
{
    const QString table = QStringLiteral("总题库");
    db::DbConnection* conn = m_records.connection();
    const bool counted = conn ? ZengJia_DaTiShu(*conn, table, questionId(), right)
                              : ZengJia_DaTiShu(app().ShuJuKuWenJian, app().ShuJuKuMiMa, table, questionId(), right);
    if (counted || m_uncountedSaid)
        return;
    // The feedback stands all the same; the user learns once per opening that this
    // study's answers are not counted, instead of every answer failing unseen.
    m_uncountedSaid = true;
    // Without a connection there is no SQL error to classify, so the general fault text is used.
    const db::LocalFileFault fault =
        conn ? db::localFileFaultOf(conn->lastSqlError()) : db::LocalFileFault::Other;
    inform(QStringLiteral("答题结果无法记入数据库：") + db::localFileFaultText(fault) + QStringLiteral("\r\n\r\n")
               + QStringLiteral("本次学习的答题数和答对数都不会被统计。"),
           kAppTitle);
}

bool FrmKuanPing::writePicture(const QString& file, int which)
{
    db::DbConnection* conn = m_records.connection();
    return conn ? DuChuTuPian(*conn, questionId(), file, which) : DuChuTuPian(questionId(), file, which);
}

void FrmKuanPing::playFeedback(const QString& file)
{
    // A missing animation leaves the label as it was; it is shown all the same.
    if (QFileInfo::exists(file)) {
        // One movie object serves both animations, so it is stopped before the file changes and
        // then starts from its first frame.
        m_movie->stop();
        m_movie->setFileName(file);
        m_gifOkErr->setMovie(m_movie);
        m_movie->start();
    }
    m_gifOkErr->show();
    m_gifOkErr->lower();
}

// Without a picture the frame starts 3270 twips lower and is 3270 shorter, so its bottom edge
// stays: top 1000 and height 10000 become 4270 and 6730, both ending at 11000. Each control's two
// tops differ by the same 3270, as in 4110 and 840; change one number and the rest must follow.
// Positions come from the layout, not the present place, so repeated calls do not add up.
void FrmKuanPing::layoutExplanationFrame(bool withPicture)
{
    m_panel->picture(1)->setVisible(withPicture);
    for (auto* l : m_gaoZhi)
        l->setVisible(withPicture);
    const int shift = withPicture ? 0 : 3270;
    m_frameDaAn->move(m_frameDaAn->x(), ui::twipsToPixels(BuJu.DaAnKuang[1] + shift));
    m_frameDaAn->resize(m_frameDaAn->width(), ui::twipsToPixels(BuJu.DaAnKuang[4] - shift));
    const auto top = [](QWidget* w, int twips) { w->move(w->x(), ui::twipsToPixels(twips)); };
    top(m_panel->explanationBox(), withPicture ? 4110 : 840);
    top(m_butEdit, withPicture ? 9000 : 5730);
    top(m_butClose, withPicture ? 9000 : 5730);
    top(m_butLeft, withPicture ? 9600 : 6330);
    top(m_butRight, withPicture ? 9600 : 6330);
    top(m_labMyDaAn, withPicture ? 9060 : 5790);
    top(m_lbl[18], withPicture ? 9060 : 5790);
    top(m_butNext, withPicture ? 9480 : 6210);
}

void FrmKuanPing::clickQuestionText()
{
    if (m_yiHuiDa) {
        // Only the left edge goes back to the layout's; the top may carry the shift from
        // layoutExplanationFrame and must be kept.
        m_frameDaAn->move(ui::twipsToPixels(BuJu.DaAnKuang[2]), m_frameDaAn->y());
        if (m_xianShiJieDa) {
            m_frameDaAn->show();
            m_frameDaAn->raise();
        }
    }
    focusRoutine();
}

// Moves on to the next question whether or not the mark was stored, and counts no answer. The mark
// has to come before cmdNext, which replaces the row that questionId reads.
void FrmKuanPing::markDifficult()
{
    db::DbConnection* conn = m_records.connection();
    if (conn ? JiaRu_NanDian(*conn, questionId()) : JiaRu_NanDian(questionId())) {
        inform(QStringLiteral("已将本题设置为[难点试题]。\r\n\r\n在【难点学习】模块中,可优先复习此题！"), kAppTitle);
    } else {
        // Said, not passed over: the user would look for the question among the difficult ones.
        const db::LocalFileFault fault = conn ? db::localFileFaultOf(conn->lastSqlError()) : db::LocalFileFault::Other;
        inform(QStringLiteral("本题未能设置为[难点试题]：") + db::localFileFaultText(fault), kAppTitle);
    }
    cmdNext();
}

void FrmKuanPing::nextButton()
{
    // Stopped first, so that no tick falls due while moving on; showQuestion starts the countdown
    // anew.
    m_timerMiao->stop();
    m_countdown.stop();
    cmdNext();
}

void FrmKuanPing::clickCountdown()
{
    if (m_yiHuiDa || !m_countdownOn)
        return;
    m_countdown.togglePause();
    m_labJiShi->setText(m_countdown.label());
    syncTimer();
}

void FrmKuanPing::countdownTick()
{
    // Timers run on inside a message box's loop; the screen's own boxes hold the count.
    if (m_boxDepth > 0 || m_labJiShi->isHidden())
        return;
    const MekPicGif* pic1 = m_panel->picture(0);
    // Both sides are in twips. With 15 twips to the pixel and a ZolHeight9 of 200 the limit is
    // 2800: 186 pixels (2790) do not count as enlarged, 187 (2805) do.
    const bool enlarged = !pic1->isHidden() && pic1->height() * ui::kTwipsPerPixel > 14 * pic1->ZolHeight9();
    const bool due = m_countdown.tick(enlarged);
    m_labJiShi->setText(m_countdown.label());
    // Time running out judges the answer as it stands, even with nothing ticked or typed.
    if (due)
        submitAnswer();
}

void FrmKuanPing::onPicture1SizeChanged()
{
    // Only hidden: m_xianShiJieDa stays set, so a click on the question text can bring the frame
    // back.
    if (!m_frameDaAn->isHidden())
        m_frameDaAn->hide();
    MekPicGif* pic1 = m_panel->picture(0);
    pic1->raise();
    if (pic1->Gfd() < 2)
        placeTwips(pic1, BuJu.Tu1Top, BuJu.Tu1Left);
    else
        placeTwips(pic1, BuJu.Tu1FuJia[1], BuJu.Tu1FuJia[2]);
    // Raising the picture would otherwise leave it covering the answer frame.
    if (!m_frameHuiDa->isHidden())
        m_frameHuiDa->raise();
    focusRoutine();
}

void FrmKuanPing::onPicture2SizeChanged()
{
    MekPicGif* pic2 = m_panel->picture(1);
    pic2->raise();
    if (pic2->Gfd() < 2)
        placeTwips(pic2, BuJu.Tu2Top, BuJu.Tu2Left);
    else
        placeTwips(pic2, BuJu.Tu2FuJia[1], BuJu.Tu2FuJia[2]);
    focusRoutine();
}

void FrmKuanPing::dropAnswerFrame(QPoint windowPos)
{
    const QPoint grab = m_grab;
    // Cleared before any return, so a refused drop ends the drag too.
    m_grab = {-1, -1};
    // Drop targets: the window's surface, the question picture, the letters, marks and
    // text boxes on the window, and the frame itself; anything else leaves it in place.
    QWidget* target = childAt(windowPos);
    bool accepted = target == nullptr;
    // childAt gives the innermost widget, so the parents are tried as well: a drop on the answer
    // button counts as one on its frame. The walk ends at the explanation frame or the window,
    // neither of which is accepted as a target here.
    for (QWidget* w = target; w && !accepted; w = w->parentWidget()) {
        if (w == m_frameHuiDa || w == m_panel->picture(0))
            accepted = true;
        for (int i = 0; i < 6 && !accepted; ++i)
            accepted = w == m_panel->box(i);
        for (int i = 0; i < 5 && !accepted; ++i)
            accepted = w == m_panel->letter(i) || w == m_panel->tick(i);
        if (w == m_frameDaAn || w == this)
            break;
    }
    if (!accepted)
        return;
    const QPoint topLeft = study::dropAnswerFrame(windowPos * ui::kTwipsPerPixel, grab,
                                                  m_frameHuiDa->size() * ui::kTwipsPerPixel,
                                                  QSize(XueXiKuan, XueXiGao));
    m_frameHuiDa->move(ui::twipsToPixels(topLeft.x()), ui::twipsToPixels(topLeft.y()));
}

} // namespace vx
