// The test screen: its controls, loading, keys, leaving and the edit jump. Showing a
// question is in FrmKaoShiShow.cpp; answering, marking, the minute count, the hand-in and
// the report in FrmKaoShiAnswer.cpp.
#include "mocktest/FrmKaoShi.h"

#include "core/AppState.h"
#include "core/Rights.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "display/QuestionScreenRun.h"
#include "display/TimedScreenKit.h"
#include "display/TouMing.h"
#include "platform/ui/BusyPointer.h"
#include "display/WrapButton.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vx {
namespace {

constexpr int kClientWidth = 15270;
constexpr int kClientHeight = 11025;
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kDarkBlue = 0x00800000;
constexpr quint32 kAnswerButtonBack = 0x00C0C000; // R 0, G 192, B 192, as cmdNext

const QString kAnsweringCaption = QStringLiteral("提交试卷");
const QString kReviewCaption = QStringLiteral("查看成绩");
const QString kSealCaption = QStringLiteral("封卷再考");
const QString kLeaveCaption = QStringLiteral("退出");

ClickLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    return ui::make<ClickLabel>(parent, name).text(text);
}

} // namespace

FrmKaoShi::FrmKaoShi(QWidget* parent)
    : QDialog(parent)
{
    setCursor(Qt::ArrowCursor);
    // A fixed dialog without a close box; the window manager's close still asks to seal.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::songTi(12));
    setFixedSize(ui::twipsToPixels(kClientWidth), ui::twipsToPixels(kClientHeight));
    qApp->installEventFilter(this);
    buildControls();
}

FrmKaoShi::~FrmKaoShi() { qApp->removeEventFilter(this); }

void FrmKaoShi::buildControls()
{
    m_panel = new QuestionPanel(this, QuestionPanel::Use::Answering, QuestionPanel::MarkClicks::Option);
    connect(m_panel, &QuestionPanel::optionClicked, this, &FrmKaoShi::clickOption);
    connect(m_panel, &QuestionPanel::questionClicked, this, &FrmKaoShi::focusNext);
    connect(m_panel->picture(0), &MekPicGif::SizeChanged, this, [this] {
        placeViewerAfterResize(m_panel->picture(0));
        focusNext();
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
    connect(m_timer, &QTimer::timeout, this, &FrmKaoShi::timerTick);
}

void FrmKaoShi::buildTopLine()
{
    m_lbl[11] = label(this, QStringLiteral("lblLabels11"), QStringLiteral("0"));
    m_lbl[11]->setFont(ui::songTi(18, true));
    ui::setForeColour(m_lbl[11], kDarkRed);
    m_lbl[11]->setAlignment(Qt::AlignCenter);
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
    m_lbl[12] = label(this, QStringLiteral("lblLabels12"));
    m_lbl[12]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyGeometry(m_lbl[12], 10680, 30, 495, 270);
    auto* fenShu = label(this, QStringLiteral("Label分数"), QStringLiteral("分"));
    applyGeometry(fenShu, 11190, 30, 255, 270);
    auto* labFen = label(this, QStringLiteral("LabFen"), QStringLiteral("时间："));
    applyGeometry(labFen, 12960, 30, 615, 270);
    m_labTime1 = label(this, QStringLiteral("labTime1"), QStringLiteral("剩余"));
    m_labTime1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyGeometry(m_labTime1, 13635, 30, 615, 270);
    auto* slash = label(this, QStringLiteral("Line3"), QStringLiteral("/"));
    applyGeometry(slash, 14280, 30, 180, 270);
    m_labTime2 = label(this, QStringLiteral("labTime2"), QStringLiteral("总数"));
    applyGeometry(m_labTime2, 14475, 30, 615, 270);
    for (ClickLabel* c : {benTi, fenShu, labFen, qobject_cast<ClickLabel*>(m_labTime1), slash,
                          qobject_cast<ClickLabel*>(m_labTime2)})
        connect(c, &ClickLabel::clicked, this, &FrmKaoShi::focusNext);
    auto* lineA = ui::make<QWidget>(this, QStringLiteral("LineA")).get();
    ui::setWindowColour(lineA, 0x00000000);
    applyLine(lineA, 840, 15075, 330, 330);
}

void FrmKaoShi::buildAnswerRow()
{
    m_textHuiDa = ui::make<QLineEdit>(this, QStringLiteral("TextHuiDa"))
                      .tip(QStringLiteral("在此输入你的答案"))
                      .font(ui::designFont(QStringLiteral("Times New Roman"), 18, true))
                      .back(0x00FFFFC0)
                      .twips(1800, 8280, 3050, 600)
                      .hidden();
    m_textHuiDa->setMaxLength(20);
    m_butHuiDa = screenButton(this, QStringLiteral("ButHuiDa"), QStringLiteral("提 交 回 答"));
    ui::setButtonColour(m_butHuiDa, kAnswerButtonBack);
    applyGeometry(m_butHuiDa, 11880, 8280, 3150, 585);
    connect(m_butHuiDa, &QPushButton::clicked, this, &FrmKaoShi::submitAnswer);
    auto* huiDa = label(this, QStringLiteral("LabelHuiDa"), QStringLiteral("你的回答："));
    huiDa->setFont(ui::songTi(12, true));
    ui::setForeColour(huiDa, kDarkBlue);
    applyGeometry(huiDa, 8160, 8880, 1575, 300);
    connect(huiDa, &ClickLabel::clicked, this, &FrmKaoShi::focusNext);
    m_lbl[14] = label(this, QStringLiteral("lblLabels14"));
    m_lbl[14]->setFont(ui::songTi(12, true));
    ui::setForeColour(m_lbl[14], kDarkBlue);
    applyGeometry(m_lbl[14], 9720, 8880, 2055, 300);
    m_cmdBiaoJi = screenButton(this, QStringLiteral("CmdBiaoJi"), QStringLiteral("临时标记"),
                         QStringLiteral("给本题做标记，以便下次再检查"));
    applyGeometry(m_cmdBiaoJi, 11880, 8880, 1695, 330);
    connect(m_cmdBiaoJi, &QPushButton::clicked, this, &FrmKaoShi::markQuestion);
    m_cmdNext = screenButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一题"), QStringLiteral("下一题 PageDown"));
    ui::setButtonColour(m_cmdNext, kAnswerButtonBack);
    applyGeometry(m_cmdNext, 13680, 8880, 1335, 330);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmKaoShi::cmdNext);
}

void FrmKaoShi::buildSheetFrame()
{
    m_frameDaTi = ui::make<QWidget>(this, QStringLiteral("FrameDaTi")).twips(-60, 9220, 15360, 2040);
    QWidget* f = m_frameDaTi;
    m_sheet = std::make_unique<AnswerSheetGrid>(f, [this](int i) { clickSheet(i); });
    m_butTiJiao = screenButton<WrapButton>(f, QStringLiteral("dcButTiJiao"), kAnsweringCaption);
    m_butTiJiao->setFont(ui::songTi(12, true));
    applyGeometry(m_butTiJiao, 14550, 80, 750, 660);
    connect(m_butTiJiao, &QPushButton::clicked, this, &FrmKaoShi::clickHandIn);
    m_butMyExit = screenButton<WrapButton>(f, QStringLiteral("dcButMyExit"), kSealCaption);
    m_butMyExit->setFont(ui::songTi(12, true));
    applyGeometry(m_butMyExit, 14550, 800, 750, 660);
    connect(m_butMyExit, &QPushButton::clicked, this, &FrmKaoShi::clickExit);
    connect(m_sheet->legendCaption(), &ClickLabel::clicked, this, &FrmKaoShi::focusNext);
    m_butEdit = screenButton(f, QStringLiteral("dcButEdit"), QStringLiteral("修改"), QStringLiteral("修改此试题"));
    applyGeometry(m_butEdit, 10080, 1500, 855, 315);
    connect(m_butEdit, &QPushButton::clicked, this, &FrmKaoShi::editJump);
    m_lbl[10] = label(f, QStringLiteral("lblLabels10"));
    applyGeometry(m_lbl[10], 11160, 1530, 1935, 270);
    m_lbl[10]->hide();
    m_lbl[9] = label(f, QStringLiteral("lblLabels9"));
    m_lbl[9]->setToolTip(QStringLiteral("试题号"));
    applyGeometry(m_lbl[9], 13200, 1530, 2055, 270);
    m_lbl[9]->hide();
}

void FrmKaoShi::buildHiddenPanel()
{
    m_frameYC = ui::make<QGroupBox>(this, QStringLiteral("FrameYC")).text(QStringLiteral(" 隐藏信息 ")).twips(11220, 3840, 3975, 3615);
    m_frameYC->setAutoFillBackground(true);
    QWidget* f = m_frameYC;
    // The five codes: shown, never edited (the screen writes nothing but answers and marks).
    for (int i = 3; i <= 7; ++i) {
        QLineEdit* t = ui::make<QLineEdit>(f, QStringLiteral("txtFields%1").arg(i)).font(ui::songTi(9));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        applyGeometry(t, 120, 300 + 330 * (i - 3), 975, 300);
        m_txt[static_cast<std::size_t>(i)] = t;
    }
    // Owner, 表情号, level, row key, coin value, taker, picture types, position and
    // difficulty names.
    const int infoIndex[10] = {0, 1, 2, 8, 21, 15, 17, 20, 3, 7};
    for (int k = 0; k < 10; ++k) {
        const int index = infoIndex[k];
        m_lbl[static_cast<std::size_t>(index)] = ui::make<ClickLabel>(f, QStringLiteral("lblLabels%1").arg(index)).font(ui::songTi(9));
        applyGeometry(m_lbl[static_cast<std::size_t>(index)], 1200 + 1380 * (k % 2), 300 + 330 * (k / 2), 1335, 300);
    }
    auto* daAn = label(f, QStringLiteral("LabMyDaAn"), QStringLiteral("正确答案："));
    applyGeometry(daAn, 120, 2100, 1335, 300);
    m_lbl[18] = label(f, QStringLiteral("lblLabels18"));
    applyGeometry(m_lbl[18], 1500, 2100, 2355, 300);
    m_cmdFirst = screenButton(f, QStringLiteral("cmdFirst"), QStringLiteral("|<"), QStringLiteral("第一题"));
    m_cmdPrevious = screenButton(f, QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("上一题 PageUp"));
    m_cmdLast = screenButton(f, QStringLiteral("cmdLast"), QStringLiteral(">|"), QStringLiteral("最末题"));
    applyGeometry(m_cmdFirst, 240, 2880, 1095, 420);
    applyGeometry(m_cmdPrevious, 1440, 2880, 1095, 420);
    applyGeometry(m_cmdLast, 2640, 2880, 1095, 420);
    connect(m_cmdFirst, &QPushButton::clicked, this, &FrmKaoShi::cmdFirst);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmKaoShi::cmdPrevious);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmKaoShi::cmdLast);
    m_frameYC->hide();
}

bool FrmKaoShi::load()
{
    BusyPointer busy;
    m_minutes = MinuteCount();
    const AppState& s = app();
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
    for (int i = count + 1; i <= kSheetButtons; ++i) {
        paintSheet(i, SheetState::NoQuestion);
        m_sheet->number(i)->setEnabled(false);
    }
    if (count < 1) {
        msgBox(QStringLiteral("根据您设置的条件，【考题库】中无相关试题，请重新设置测试条件！"));
        m_butTiJiao->setEnabled(false);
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
        for (int i = 1; i <= count; ++i) {
            const TestScreenRow& r = m_rows.at(i);
            paintSheet(i, reviewSheetState(r.text(QStringLiteral("考试回答")), r.text(QStringLiteral("答案")),
                                           r.questionPresent()));
        }
    }
    m_labTime1->setText(QString::number(s.MyUserInfo.考试分钟 - s.MyUserInfo.已用分钟));
    m_labTime2->setText(QString::number(s.MyUserInfo.考试分钟));
    m_rows.moveTo(1);
    showQuestion();
    for (int i = 0; i < 6; ++i)
        SetTouMing(*m_panel->box(i));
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

bool FrmKaoShi::answering() const { return m_butTiJiao->text() == kAnsweringCaption; }

bool FrmKaoShi::timerActive() const { return m_timer->isActive(); }

bool FrmKaoShi::eventFilter(QObject* watched, QEvent* event)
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

bool FrmKaoShi::handleKey(int key, Qt::KeyboardModifiers mods)
{
    MekPicGif* picture = m_panel->picture(0);
    const ScreenKey action = timedScreenKey(key, mods);
    switch (action) {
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
    default:
        break;
    }
    // Without rows there is nothing to move to or answer.
    if (m_rows.count() < 1)
        return true;
    switch (action) {
    case ScreenKey::Enter:
        if (!m_butHuiDa->isHidden() && m_butHuiDa->isEnabled())
            submitAnswer();
        else
            cmdNext();
        break;
    case ScreenKey::Last:
        cmdLast();
        break;
    case ScreenKey::First:
        cmdFirst();
        break;
    case ScreenKey::Previous:
        cmdPrevious();
        break;
    default:
        cmdNext();
        break;
    }
    return true;
}

void FrmKaoShi::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Small screens: the window goes to the top, on the smallest a little above it.
    const QScreen* where = screen();
    if (!where)
        return;
    if (const auto top = testScreenTop(where->geometry().height()))
        move(x(), *top);
}

void FrmKaoShi::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    focusNext();
}

void FrmKaoShi::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the exit button: it asks before sealing.
    e->ignore();
    if (!m_leaving)
        clickExit();
}

void FrmKaoShi::reject()
{
    if (!m_leaving)
        clickExit();
}

void FrmKaoShi::clickExit()
{
    if (m_butMyExit->text() != kLeaveCaption
        && !askYesNo(QStringLiteral("确认是否要封卷，等有时间再测试？"), QStringLiteral("封卷：")))
        return;
    leave();
}

void FrmKaoShi::editJump()
{
    app().ChuanDi_FaBiaoHao = row().text(QStringLiteral("发表号"));
    m_editJump = true;
    leave();
}

void FrmKaoShi::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer->stop();
    done(QDialog::Accepted);
}

void FrmKaoShi::inform(const QString& text, const QString& title) { m_boxes.inform(text, title); }

bool FrmKaoShi::askYesNo(const QString& text, const QString& title) { return m_boxes.ask(text, title); }

void runTestScreen() { runQuestionScreen<FrmKaoShi>(); }

} // namespace vx
