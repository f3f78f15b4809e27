// The exam screen: its controls, loading, keys and leaving. Showing a question and moving
// are in FrmKsKaoShiShow.cpp; answering, marking, the minute count, sealing, the hand-in
// and the report in FrmKsKaoShiAnswer.cpp.
#include "exams/FrmKsKaoShi.h"

#include "core/AnswerSheet.h"
#include "core/AppState.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "display/TimedScreenKit.h"
#include "display/TouMing.h"
#include "display/WrapButton.h"
#include "exams/ExamScreenRules.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vx {
namespace {

constexpr int kClientWidth = 15270;
constexpr int kClientHeight = 11025;
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kDarkBlue = 0x00800000;
constexpr quint32 kNextButtonBack = 0x00C0C000; // R 0, G 192, B 192
constexpr quint32 kTypedAnswerBack = 0x00FFFFC0; // R 192, G 255, B 255

const QString kSealCaption = QStringLiteral("封卷再考");
const QString kLeaveCaption = QStringLiteral("退出");

ClickLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    return ui::make<ClickLabel>(parent, name).text(text);
}

} // namespace

FrmKsKaoShi::FrmKsKaoShi(QWidget* parent)
    : QDialog(parent)
{
    setCursor(Qt::ArrowCursor);
    setWindowTitle(QStringLiteral(" 远 程 考 试"));
    // A fixed, topmost dialog without a close box; the window manager's close is the exit
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFont(ui::songTi(12));
    setFixedSize(ui::twipsToPixels(kClientWidth), ui::twipsToPixels(kClientHeight));
    qApp->installEventFilter(this);
    buildControls();
}

FrmKsKaoShi::~FrmKsKaoShi() { qApp->removeEventFilter(this); }

void FrmKsKaoShi::buildControls()
{
    m_panel = new QuestionPanel(this, QuestionPanel::Use::Answering, QuestionPanel::MarkClicks::Option);
    connect(m_panel, &QuestionPanel::optionClicked, this, &FrmKsKaoShi::clickOption);
    connect(m_panel, &QuestionPanel::questionClicked, this, &FrmKsKaoShi::setFocusNext);
    connect(m_panel->picture(0), &MekPicGif::SizeChanged, this, [this] {
        placeViewerAfterResize(m_panel->picture(0));
        setFocusNext();
    });
    m_lineB = ui::make<QWidget>(this, QStringLiteral("LineB"));
    ui::setWindowColour(m_lineB, 0x00000000);
    buildTopLine();
    buildAnswerRow();
    buildSheetFrame();
    buildHiddenPanel();
    for (QLabel* l : m_lbl) {
        if (auto* c = qobject_cast<ClickLabel*>(l)) {
            const int index = l->objectName().mid(9).toInt();
            connect(c, &ClickLabel::clicked, this, [this, index] { clickLabel(index); });
        }
    }
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("MyTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &FrmKsKaoShi::timerTick);
}

void FrmKsKaoShi::buildTopLine()
{
    m_lbl[11] = label(this, QStringLiteral("lblLabels11"), QStringLiteral("0"));
    m_lbl[11]->setFont(ui::songTi(18, true));
    ui::setForeColour(m_lbl[11], kDarkRed);
    m_lbl[11]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyGeometry(m_lbl[11], 120, 0, 1455, 360);
    m_lbl[4] = label(this, QStringLiteral("lblLabels4"));
    applyGeometry(m_lbl[4], 1800, 30, 2055, 270);
    m_lbl[5] = label(this, QStringLiteral("lblLabels5"));
    applyGeometry(m_lbl[5], 3960, 30, 2655, 270);
    m_lbl[6] = label(this, QStringLiteral("lblLabels6"));
    m_lbl[6]->setFont(ui::songTi(12, true));
    ui::setForeColour(m_lbl[6], kDarkRed);
    applyGeometry(m_lbl[6], 6720, 30, 3255, 270);
    auto* benTi = label(this, QStringLiteral("Label本题"), QStringLiteral("该题："));
    applyGeometry(benTi, 10080, 30, 615, 270);
    m_lbl[22] = label(this, QStringLiteral("lblLabels22"));
    m_lbl[22]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lbl[22]->setToolTip(QStringLiteral("本题的分数"));
    applyGeometry(m_lbl[22], 10680, 30, 495, 270);
    auto* fenShu = label(this, QStringLiteral("Label分数"), QStringLiteral("分"));
    fenShu->setToolTip(QStringLiteral("本题的分数"));
    applyGeometry(fenShu, 11190, 30, 255, 270);
    const QString timeTip = QStringLiteral("还剩余分钟数/测试总分钟数");
    auto* labFen = label(this, QStringLiteral("LabFen"), QStringLiteral("分钟："));
    labFen->setToolTip(timeTip);
    applyGeometry(labFen, 12960, 30, 615, 270);
    m_labTime1 = label(this, QStringLiteral("labTime1"));
    m_labTime1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labTime1->setToolTip(timeTip);
    applyGeometry(m_labTime1, 13635, 30, 615, 270);
    auto* slash = label(this, QStringLiteral("Line3"), QStringLiteral("/"));
    applyGeometry(slash, 14280, 30, 180, 270);
    m_labTime2 = label(this, QStringLiteral("labTime2"));
    m_labTime2->setToolTip(timeTip);
    applyGeometry(m_labTime2, 14475, 30, 615, 270);
    for (QLabel* l : {static_cast<QLabel*>(benTi), static_cast<QLabel*>(fenShu), static_cast<QLabel*>(labFen),
                      m_labTime1, static_cast<QLabel*>(slash), m_labTime2})
        connect(qobject_cast<ClickLabel*>(l), &ClickLabel::clicked, this, &FrmKsKaoShi::setFocusNext);
    auto* lineA = ui::make<QWidget>(this, QStringLiteral("LineA")).get();
    ui::setWindowColour(lineA, 0x00000000);
    applyLine(lineA, 840, 15075, 330, 330);
}

void FrmKsKaoShi::buildAnswerRow()
{
    m_textHuiDa = ui::make<QLineEdit>(this, QStringLiteral("TextHuiDa"))
                      .tip(QStringLiteral("在此输入你的答案"))
                      .font(ui::designFont(QStringLiteral("Times New Roman"), 18, true))
                      .back(kTypedAnswerBack)
                      .twips(1800, 8280, 3050, 600)
                      .hidden();
    m_textHuiDa->setMaxLength(20);
    m_butHuiDa = screenButton(this, QStringLiteral("ButHuiDa"), QStringLiteral(" 回  答 "));
    ui::setButtonColour(m_butHuiDa, kNextButtonBack);
    applyGeometry(m_butHuiDa, 11880, 8280, 3150, 585);
    connect(m_butHuiDa, &QPushButton::clicked, this, &FrmKsKaoShi::clickHuiDa);
    auto* huiDa = label(this, QStringLiteral("LabelHuiDa"), QStringLiteral("你的回答："));
    huiDa->setFont(ui::songTi(12, true));
    ui::setForeColour(huiDa, kDarkBlue);
    huiDa->setToolTip(QStringLiteral("考生的回答内容"));
    applyGeometry(huiDa, 8160, 8880, 1575, 300);
    connect(huiDa, &ClickLabel::clicked, this, &FrmKsKaoShi::setFocusNext);
    m_lbl[14] = label(this, QStringLiteral("lblLabels14"));
    m_lbl[14]->setFont(ui::songTi(12, true));
    ui::setForeColour(m_lbl[14], kDarkBlue);
    m_lbl[14]->setToolTip(QStringLiteral("考生的回答内容"));
    applyGeometry(m_lbl[14], 9720, 8880, 2055, 300);
    m_cmdBiaoJi = screenButton(this, QStringLiteral("CmdBiaoJi"), QStringLiteral("临时标记"),
                               QStringLiteral("给本题做标记，以便下次再检查"));
    applyGeometry(m_cmdBiaoJi, 11880, 8880, 1695, 330);
    connect(m_cmdBiaoJi, &QPushButton::clicked, this, &FrmKsKaoShi::clickBiaoJi);
    m_cmdNext = screenButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一题"), QStringLiteral("下一题 PageDown"));
    ui::setButtonColour(m_cmdNext, kNextButtonBack);
    applyGeometry(m_cmdNext, 13680, 8880, 1335, 330);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmKsKaoShi::cmdNext);
}

void FrmKsKaoShi::buildSheetFrame()
{
    QWidget* f = ui::make<QWidget>(this, QStringLiteral("FrameDaTi")).twips(-60, 9220, 15360, 2040);
    m_sheet = std::make_unique<AnswerSheetGrid>(f, [this](int i) { clickNumber(i); });
    connect(m_sheet->legendCaption(), &ClickLabel::clicked, this, &FrmKsKaoShi::setFocusNext);
    m_butTiJiao = screenButton<WrapButton>(f, QStringLiteral("dcButTiJiao"), kExamModeCaption);
    m_butTiJiao->setFont(ui::songTi(12, true));
    applyGeometry(m_butTiJiao, 14550, 80, 750, 660);
    connect(m_butTiJiao, &QPushButton::clicked, this, &FrmKsKaoShi::clickTiJiao);
    m_butMyExit = screenButton<WrapButton>(f, QStringLiteral("dcButMyExit"), kSealCaption);
    m_butMyExit->setFont(ui::songTi(12, true));
    applyGeometry(m_butMyExit, 14550, 800, 750, 660);
    connect(m_butMyExit, &QPushButton::clicked, this, &FrmKsKaoShi::clickMyExit);
    m_lbl[10] = label(f, QStringLiteral("lblLabels10"));
    m_lbl[10]->setToolTip(QStringLiteral("试卷号"));
    applyGeometry(m_lbl[10], 11160, 1530, 1935, 270);
    m_lbl[10]->hide();
    m_lbl[9] = label(f, QStringLiteral("lblLabels9"));
    m_lbl[9]->setToolTip(QStringLiteral("试题号"));
    applyGeometry(m_lbl[9], 13200, 1530, 2055, 270);
    m_lbl[9]->hide();
}

void FrmKsKaoShi::buildHiddenPanel()
{
    m_frameYC = ui::make<QGroupBox>(this, QStringLiteral("FrameYC")).text(QStringLiteral(" 隐藏信息 ")).twips(11220, 3840, 3975, 3495);
    m_frameYC->setAutoFillBackground(true);
    QWidget* f = m_frameYC;
    // The five codes: shown, never edited (the screen writes nothing but answers).
    for (int i = 3; i <= 7; ++i) {
        QLineEdit* t = ui::make<QLineEdit>(f, QStringLiteral("txtFields%1").arg(i)).font(ui::songTi(9));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        applyGeometry(t, 120, 300 + 330 * (i - 3), 975, 300);
        m_txt[static_cast<std::size_t>(i)] = t;
    }
    // Marker, category, score, time, owner, row key, 表情号, level, coin value, taker,
    // picture types, position and difficulty names, two to a line.
    const int infoIndex[14] = {12, 13, 16, 19, 0, 8, 1, 2, 21, 15, 17, 20, 3, 7};
    for (int k = 0; k < 14; ++k) {
        const auto index = static_cast<std::size_t>(infoIndex[k]);
        m_lbl[index] = ui::make<ClickLabel>(f, QStringLiteral("lblLabels%1").arg(infoIndex[k])).font(ui::songTi(9));
        applyGeometry(m_lbl[index], 1200 + 1380 * (k % 2), 240 + 270 * (k / 2), 1335, 255);
    }
    auto* daAn = label(f, QStringLiteral("LabMyDaAn"), QStringLiteral("正确答案："));
    applyGeometry(daAn, 120, 2190, 1335, 300);
    m_lbl[18] = label(f, QStringLiteral("lblLabels18"));
    applyGeometry(m_lbl[18], 1500, 2190, 2355, 300);
    m_cmdFirst = screenButton(f, QStringLiteral("cmdFirst"), QStringLiteral("|<"), QStringLiteral("第一题"));
    m_cmdPrevious = screenButton(f, QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("上一题 PageUp"));
    m_cmdLast = screenButton(f, QStringLiteral("cmdLast"), QStringLiteral(">|"), QStringLiteral("最末题"));
    applyGeometry(m_cmdFirst, 240, 2880, 1095, 420);
    applyGeometry(m_cmdPrevious, 1440, 2880, 1095, 420);
    applyGeometry(m_cmdLast, 2640, 2880, 1095, 420);
    connect(m_cmdFirst, &QPushButton::clicked, this, &FrmKsKaoShi::cmdFirst);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmKsKaoShi::cmdPrevious);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmKsKaoShi::cmdLast);
    m_frameYC->hide();
}

void FrmKsKaoShi::load()
{
    BusyPointer busy;
    m_minutes = MinuteCount();
    m_rows.clear();
    m_refetch.assign(kSheetButtons + 1, 0);
    m_pos = 0;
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

bool FrmKsKaoShi::examMode() const { return m_butTiJiao->text() == kExamModeCaption; }

bool FrmKsKaoShi::refetchFlag(int position) const
{
    return position >= 1 && position < static_cast<int>(m_refetch.size()) && m_refetch[static_cast<std::size_t>(position)] > 0;
}

bool FrmKsKaoShi::timerActive() const { return m_timer->isActive(); }

bool FrmKsKaoShi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (isVisible() && w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(event);
            return handleKey(k->key(), k->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FrmKsKaoShi::handleKey(int key, Qt::KeyboardModifiers mods)
{
    MekPicGif* picture = m_panel->picture(0);
    switch (timedScreenKey(key, mods)) {
    case ScreenKey::None:
        return false;
    case ScreenKey::PictureNormal:
        if (!picture->isHidden())
            picture->ZolBegin();
        return true;
    case ScreenKey::PictureBig:
        if (!picture->isHidden())
            picture->ZolBigPic();
        return true;
    case ScreenKey::Enter:
        if (!m_butHuiDa->isHidden() && m_butHuiDa->isEnabled())
            clickHuiDa();
        else
            cmdNext();
        return true;
    case ScreenKey::First:
        cmdFirst();
        return true;
    case ScreenKey::Previous:
        cmdPrevious();
        return true;
    case ScreenKey::Next:
        cmdNext();
        return true;
    case ScreenKey::Last:
        cmdLast();
        return true;
    }
    return false;
}

void FrmKsKaoShi::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    setFocusNext();
}

void FrmKsKaoShi::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the exit button: in exam mode it asks to seal.
    e->ignore();
    if (!m_leaving)
        clickMyExit();
}

void FrmKsKaoShi::reject()
{
    if (!m_leaving)
        clickMyExit();
}

void FrmKsKaoShi::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer->stop();
    done(QDialog::Accepted);
}

} // namespace vx
