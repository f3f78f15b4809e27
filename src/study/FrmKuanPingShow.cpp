// The study screen: showing the current question (XianShi_ShiTi), laying the controls
// out for it (ShiYong_BuJu) and moving between questions.
#include "study/FrmKuanPing.h"

#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "core/PictureStore.h"
#include "core/Rights.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichTextBox.h"
#include "study/StudyNavigation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vx {
namespace {

// An index outside the list, negative ones included, gives an empty name, so an unknown code shows
// as blank.
QString lookupName(const LookupList& list, int index)
{
    return index >= 0 && index < list.names.size() ? list.names.at(index) : QString();
}

} // namespace

// Narrowed to 16 bits, the width the layout call is given too: a stored 65550 would come out as
// 14. It is read from m_row on each call and so changes with the row.
int FrmKuanPing::typeCode() const { return static_cast<qint16>(study::leadingInt(m_row.text(QStringLiteral("性质")))); }

QString FrmKuanPing::ownerId() const { return m_row.text(QStringLiteral("用户号")).trimmed(); }

QString FrmKuanPing::questionId() const { return m_row.text(QStringLiteral("发表号")); }

// Any number other than 1 means the second picture.
QString FrmKuanPing::pictureType(int which) const
{
    return m_row.text(which == 1 ? QStringLiteral("图片") : QStringLiteral("图片2"));
}

// Puts the screen into the unanswered state for the current row. The old question is hidden and
// the timer stopped before m_row changes, because the type, the IDs and the answer are all read
// from m_row, and the message below runs an event loop in which a tick could otherwise arrive. The
// countdown starts last, once everything is in place.
void FrmKuanPing::showQuestion()
{
    m_panel->hideQuestion();
    m_frameHuiDa->hide();
    m_youTu2 = false;
    m_frameDaAn->hide();
    m_timerMiao->stop();
    m_gifOkErr->hide();
    setCursor(Qt::BusyCursor);

    m_row = m_records.readCurrent();
    if (m_row.isEmpty()) // a row gone or unreadable since the screen opened: say so, show it empty
        inform(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
    showBoundValues();
    m_panel->showRow(m_row);
    const int type = typeCode();
    const bool firstPicture = study::hasPictureType(pictureType(1), 1);
    m_labPage->setText(study::pageCaption(study::leadingInt(m_row.text(QStringLiteral("下载数")))));

    // The order counts: placing the header gives its labels their widths, and showLookupNames then
    // cuts the texts to those widths. It also collects the counters and points that
    // showBoundValues has written.
    applyLayout(type, firstPicture);
    showLookupNames();

    // The first picture is written out afresh; a picture that cannot be written leaves
    // no file behind, so the viewer says "无图片" rather than show an earlier picture.
    MekPicGif* pic1 = m_panel->picture(0);
    MekPicGif* pic2 = m_panel->picture(1);
    if (study::hasPictureType(pictureType(1), 2) && BuJu.Tu1Visible) {
        const QString file = LinShiTuPianWenJian(app().LinShiTu1, pictureType(1));
        if (!file.isEmpty())
            writePicture(file, 1);
        pic1->ZolBegin();
        pic1->show();
        pic1->setZolPicFile(file);
    } else {
        pic1->hide();
        pic1->setZolPicFile(QString());
    }
    // The second picture belongs to the answer and stays hidden until submitAnswer shows it.
    pic2->hide();
    pic2->setZolPicFile(QString());

    m_panel->clearTicks();
    m_textHuiDa->setText(QString());
    m_yiHuiDa = false;
    if (!m_frameHuiDa->isHidden())
        m_frameHuiDa->raise();
    // Only options C to E are tested; A and B stay even when empty. With texts for A to C alone,
    // indexes 3 and 4 are hidden.
    if (type >= 2 && type <= 13) {
        for (int i = 2; i < 5; ++i) {
            if (study::isEmptyOption(m_panel->optionBox(i)->text()))
                m_panel->hideOption(i);
        }
    }
    // Depends on the owner of this row, so it is decided again for each question.
    m_butEdit->setVisible(YouQuanXiuGai(ownerId()));
    const bool seesIds = hasMakerRights(app().MyUserInfo);
    for (int i : {0, 9, 10})
        m_lbl[i]->setVisible(seesIds);

    // Also called with the countdown off, so that no state of the previous question remains. The
    // timer was stopped above, and syncTimer decides whether it runs again.
    m_countdown.start(m_countdownOn, app().JingSaiMiaoShu);
    if (m_countdownOn)
        m_labJiShi->setText(m_countdown.label());
    syncTimer();
    setCursor(Qt::ArrowCursor);
    focusRoutine();
}

// Fills the labels by their index. The counters are those read with the row; countAnswer does not
// rewrite them on the screen.
void FrmKuanPing::showBoundValues()
{
    const StudyRow& r = m_row;
    const auto set = [this, &r](int index, const QString& column) {
        // Unused indexes in m_lbl are null.
        if (m_lbl[index])
            m_lbl[index]->setText(r.text(column));
    };
    set(0, QStringLiteral("用户号"));
    set(1, QStringLiteral("表情号"));
    set(2, QStringLiteral("信誉度"));
    set(8, QStringLiteral("排序"));
    set(9, QStringLiteral("发表号"));
    set(10, QStringLiteral("试卷号"));
    set(12, QStringLiteral("答对数"));
    set(13, QStringLiteral("答题数"));
    set(18, QStringLiteral("答案"));
    set(21, QStringLiteral("虚拟金"));
    const QVariant points = r.value(QStringLiteral("得分数"));
    // A missing value stays blank, while a stored one gets one decimal: 2 shows as "2.0".
    m_lbl[14]->setText(points.isNull() ? QString() : QString::number(points.toDouble(), 'f', 1));
    writePosition();
}

// Positions count from 1. This also overwrites whatever was typed in the record box, which cmdNext
// passes on when it picks the next question.
void FrmKuanPing::writePosition()
{
    const QString position = QString::number(m_records.position());
    m_textJiLu->setText(position);
    m_lbl[11]->setText(position);
    m_butNum->setText(position);
}

void FrmKuanPing::showLookupNames()
{
    const AppState& s = app();
    const QString codes[5] = {m_row.text(QStringLiteral("位置")), m_row.text(QStringLiteral("阶段")),
                              m_row.text(QStringLiteral("类别")), m_row.text(QStringLiteral("性质")),
                              m_row.text(QStringLiteral("难度"))};
    m_lbl[3]->setText(lookupName(s.LieWeiZhi, SuoYin_WeiZhiBianHao(codes[0])));
    m_lbl[4]->setText(lookupName(s.LieJieDuan, SuoYin_JieDuanBianHao(codes[1])));
    m_lbl[5]->setText(lookupName(s.LieLeiBie, SuoYin_LeiBieBianHao(codes[2])));
    m_lbl[6]->setText(lookupName(s.LieXingZhi, SuoYin_XingZhiBianHao(codes[3])));
    m_lbl[7]->setText(lookupName(s.LieNanDu, SuoYin_NanDuBianHao(codes[4])));
    // Built from the category and stage names just written, so both labels must be filled first.
    m_lbl[5]->setText(study::categoryCaption(m_lbl[5]->text(), m_lbl[4]->text(), codes[1]));
    for (HeaderLabel& h : m_header)
        h.text = h.label->text();
    fitHeaderTexts();
}

// Finds the widest text each header label may need in this study, so that places need not shift
// from question to question. The widths start at 0, so this must run before placeHeader uses them.
void FrmKuanPing::measureHeader()
{
    const AppState& s = app();
    for (HeaderLabel& h : m_header) {
        const QFontMetrics fm = h.label->fontMetrics();
        if (h.label == m_lbl[12] || h.label == m_lbl[13])
            h.widest = study::counterWidth(fm);
        else if (h.label == m_lbl[14])
            h.widest = study::pointsWidth(fm);
        else if (h.label == m_lbl[5])
            h.widest = std::max(study::textWidth(fm, h.label->text()),
                                study::categoryWidth(fm, s.LieLeiBie.names, s.LieJieDuan.names));
        else if (h.label == m_lbl[6])
            h.widest = std::max(study::textWidth(fm, h.label->text()), study::widestText(fm, s.LieXingZhi.names));
        else
            h.widest = study::textWidth(fm, h.label->text());
    }
}

void FrmKuanPing::placeHeader()
{
    const auto& x = BuJu.XinXiLan;
    // Left and Top fields of each header label, in m_header's order.
    const int fields[8][2] = {{2, 1}, {3, 1}, {4, 1}, {6, 5}, {7, 5}, {8, 5}, {10, 9}, {12, 11}};
    QList<study::HeaderSlot> places;
    for (std::size_t i = 0; i < m_header.size(); ++i) {
        study::HeaderSlot slot;
        slot.left = ui::twipsToPixels(x[static_cast<std::size_t>(fields[i][0])]);
        slot.top = ui::twipsToPixels(x[static_cast<std::size_t>(fields[i][1])]);
        slot.width = m_header[i].widest;
        slot.height = m_header[i].label->fontMetrics().height();
        slot.align = m_header[i].align;
        places.append(slot);
    }
    // All labels are placed in one call, and the result is read by index: one rectangle per slot,
    // in the same order.
    const QList<QRect> rects = study::placeHeader(places, width());
    for (std::size_t i = 0; i < m_header.size(); ++i)
        m_header[i].label->setGeometry(rects[static_cast<qsizetype>(i)]);
}

void FrmKuanPing::fitHeaderTexts()
{
    // Only a stored name longer than the layout leaves room for is cut: it ends in "…"
    // and shows whole in the tip.
    for (const HeaderLabel& h : m_header) {
        // A text that fits comes back unchanged, so comparing the two tells whether it was cut.
        const QString shown = h.label->fontMetrics().elidedText(h.text, Qt::ElideRight, h.label->width());
        h.label->setText(shown);
        h.label->setToolTip(shown == h.text ? h.tip : h.text);
    }
}

// SetWeiZhiXueXi must come first: the positions below, and those used later when answering or
// zooming, are read from the shared BuJu.
void FrmKuanPing::applyLayout(int type, bool firstPicture)
{
    SetWeiZhiXueXi(static_cast<qint16>(type), firstPicture);
    const BuJuBlock& b = BuJu;
    m_yiHuiDa = false;
    m_timerMiao->stop();

    m_panel->applyLayout(b);

    applyGeometry(m_frameDaAn, b.DaAnKuang[2], b.DaAnKuang[1], b.DaAnKuang[3], b.DaAnKuang[4]);
    m_frameHuiDa->move(ui::twipsToPixels(b.HuiDaKuang[2]), ui::twipsToPixels(b.HuiDaKuang[1]));
    m_frameHuiDa->resize(ui::twipsToPixels(b.HuiDaKuang[3]), m_frameHuiDa->height());

    applyGeometry(m_butNum, b.BiaoJiLeft, b.BiaoJiTop, b.BiaoJiWidth, b.BiaoJiHeight);
    m_frameDaAn->hide();
    m_butNum->setVisible(b.BiaoJiVisible);

    // The same border as in submitAnswer: 14 and up are typed. Their frame opens at once, as the
    // text box is where the answer goes; for ticked types it stays hidden until autoSubmit asks
    // for it, lower in height and with the button moved up.
    const bool typed = type >= 14;
    m_frameHuiDa->setTitle(typed ? QStringLiteral(" 请在文本框中输入你的回答 ") : QStringLiteral(" 选择多个选项后，提交答案 "));
    m_textHuiDa->setVisible(typed);
    m_butHuiDa->move(m_butHuiDa->x(), ui::twipsToPixels(typed ? 1380 : 720));
    m_frameHuiDa->resize(m_frameHuiDa->width(), ui::twipsToPixels(typed ? b.HuiDaKuang[4] : 1860));
    if (typed) {
        m_frameHuiDa->show();
        m_frameHuiDa->raise();
    } else {
        m_frameHuiDa->hide();
        m_frameHuiDa->lower();
    }

    // The header, the two rules and the navigation row (XinXiLan).
    placeHeader();
    const auto& x = b.XinXiLan;
    const auto place = [](QWidget* w, int left, int top) {
        w->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    };
    applyLine(m_lineA, x[13], x[14], x[15], x[16]);
    applyLine(m_lineB, x[17], x[18], x[19], x[20]);
    place(m_cmdFirst, x[22], x[21]);
    place(m_cmdPrevious, x[23], x[21]);
    place(m_cmdNext, x[24], x[21]);
    place(m_cmdLast, x[25], x[21]);
    place(m_textJiLu, x[27], x[26]);
    place(m_labJiLu, x[29], x[28]);

    m_gifOkErr->hide();
    applyGeometry(m_gifOkErr, b.OkErrLeft, b.OkErrTop, b.OkErrWidth, b.OkErrHeight);
    m_gifOkErr->lower();

    // Outside mode 2 both captions follow the Last button: with x[25] = 5000 and x[21] = 9000 the
    // page caption goes to 6500, 8970 and the countdown to 8720, 8970.
    if (PingMuMoShi == 2)
        place(m_labPage, 16800, 9600);
    else
        place(m_labPage, x[25] + 1500, x[21] - 30);
    place(m_labJiShi, x[25] + 3720, x[21] - 30);
}

// Does not check the range itself; callers pass 1, the count or a position from the step
// functions.
void FrmKuanPing::goTo(int position)
{
    m_records.moveTo(position);
    showQuestion();
    focusRoutine();
    setCursor(Qt::ArrowCursor);
}

void FrmKuanPing::cmdFirst() { goTo(1); }

void FrmKuanPing::cmdLast() { goTo(m_records.count()); }

// At the end of the set the message comes first, and the move to the position in step still
// follows once it is closed.
void FrmKuanPing::cmdNext()
{
    const study::NavStep step = study::nextStep(m_records.position(), m_records.count(), m_textJiLu->text());
    if (step.endMessage) {
        notifier().beep();
        inform(study::kEndOfSetMessage, kAppTitle);
    }
    goTo(step.position);
}

void FrmKuanPing::cmdPrevious()
{
    const study::NavStep step = study::previousStep(m_records.position(), m_records.count());
    if (step.beep)
        notifier().beep();
    goTo(step.position);
}

void FrmKuanPing::focusRoutine()
{
    // isHidden, unlike isVisible, does not depend on the window being open, so the choice also
    // works before the screen is shown. If neither button qualifies, the focus stays where it is.
    if (!m_cmdNext->isHidden() && m_cmdNext->isEnabled())
        m_cmdNext->setFocus();
    else if (!m_butNum->isHidden())
        m_butNum->setFocus();
}

} // namespace vx
