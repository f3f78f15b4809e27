// The study screen: its controls, opening, keys, closing, the explanation frame's
// buttons and the edit jump. Showing a question is in FrmKuanPingShow.cpp, answering,
// the countdown, dragging and zoom in FrmKuanPingAnswer.cpp.
#include "study/FrmKuanPing.h"

#include "core/AppState.h"
#include "core/Rights.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "display/QuestionScreenRun.h"
#include "display/TouMing.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "display/ScreenTwips.h"
#include "study/StudyGeometry.h"
#include "study/StudyPlan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <utility>
#include <vector>

namespace vx {
namespace {

constexpr quint32 kButtonBack = 0x00FFFF00;
constexpr quint32 kFrameBack = 0x00C0FFC0;
constexpr quint32 kLetterColour = 0x00C00000;
constexpr quint32 kMarkColour = 0x000000C0;

// The screen's buttons: never default, a hand pointer, black text on their colour.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip,
                    quint32 back = kButtonBack)
{
    QPushButton* b = ui::make<QPushButton>(parent, name)
                         .text(text)
                         .tip(tip)
                         .cursor(Qt::PointingHandCursor)
                         .fore(0x00000000)
                         .back(back);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them. Here Enter belongs to handleKey(), which submits the answer or moves to the
    // next question.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

ClickLabel* label(QWidget* parent, const QString& name, const QString& text, const QString& tip = {})
{
    return ui::make<ClickLabel>(parent, name).text(text).tip(tip);
}

// A black rule (LineA, LineB, Line4).
QWidget* rule(QWidget* parent, const QString& name)
{
    QWidget* w = ui::make<QWidget>(parent, name);
    ui::setWindowColour(w, 0x00000000);
    return w;
}

} // namespace

FrmKuanPing::FrmKuanPing(QWidget* parent)
    : QDialog(parent)
{
    setCursor(Qt::ArrowCursor);
    // No minimise or maximise; the window manager's close stays as the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::songTi(12));
    // Keys first: the window sees them before the control that has the focus.
    qApp->installEventFilter(this);
    buildControls();
}

// Detached before the base class destroys the child widgets, whose events would otherwise still
// pass through this filter.
FrmKuanPing::~FrmKuanPing() { qApp->removeEventFilter(this); }

// The order of creation matters. The panel comes first because the explanation frame is later
// handed to it, and connectFocusCaptions() comes last because it needs the labels made in both
// parts. Positions are mostly left open here, since the header and the navigation row are placed
// by the layout code.
void FrmKuanPing::buildControls()
{
    m_panel = new QuestionPanel(this, QuestionPanel::Use::Answering, QuestionPanel::MarkClicks::Ignored);
    connect(m_panel, &QuestionPanel::optionClicked, this, &FrmKuanPing::clickOption);
    connect(m_panel, &QuestionPanel::questionClicked, this, &FrmKuanPing::clickQuestionText);
    connect(m_panel, &QuestionPanel::explanationClicked, this, &FrmKuanPing::focusRoutine);

    m_gifOkErr = ui::make<ClickLabel>(this, QStringLiteral("GifOkErr")).hidden();
    m_gifOkErr->setScaledContents(true);
    m_movie = new QMovie(this);
    connect(m_gifOkErr, &ClickLabel::clicked, this, &FrmKuanPing::clickQuestionText);

    connect(m_panel->picture(0), &MekPicGif::SizeChanged, this, &FrmKuanPing::onPicture1SizeChanged);

    m_butNum = button(this, QStringLiteral("dcButNum"), QStringLiteral("0000"),
                      QStringLiteral("点击此处--设置该题为难点试题"));
    connect(m_butNum, &QPushButton::clicked, this, &FrmKuanPing::markDifficult);

    // Header labels (placed and sized with each layout).
    const auto header = [this](int index, const QString& text, const QString& tip, bool bold = false) {
        // Stores each label under its own number in m_lbl, which is sparse: this part fills 5, 6,
        // 12, 13 and 14, and buildExplanationFrame() adds the numbers that live inside its frame.
        auto l = ui::make<ClickLabel>(this, QStringLiteral("lblLabels%1").arg(index)).text(text).tip(tip);
        if (bold)
            l.font(ui::songTi(12, true)).fore(kMarkColour);
        m_lbl[index] = l;
    };
    header(5, QStringLiteral("类别:"), QStringLiteral("类别"));
    header(6, QStringLiteral("性质:"), QStringLiteral("题型"), true);
    header(14, QString(), QStringLiteral("此题的分数"), true);
    header(12, QString(), QStringLiteral("答对数/总答题数"));
    header(13, QString(), QStringLiteral("答对数/总答题数"));
    m_labelBenTi = label(this, QStringLiteral("LabelBenTi"), QStringLiteral("本题："), QStringLiteral("此题的分数"));
    m_labelFenShu = label(this, QStringLiteral("LabelFenShu"), QStringLiteral("分"), QStringLiteral("此题的分数"));
    m_labelXieGang = label(this, QStringLiteral("LabelXieGang"), QStringLiteral("/"), QStringLiteral("答对数/总答题数"));
    // The counters read "right / answers" however many digits each has.
    const std::pair<QLabel*, study::HeaderAlign> headerOrder[8] = {
        {m_lbl[12], study::HeaderAlign::EndsAtNext}, {m_labelXieGang, study::HeaderAlign::Centre},
        {m_lbl[13], study::HeaderAlign::Left},       {m_labelBenTi, study::HeaderAlign::Left},
        {m_lbl[14], study::HeaderAlign::Left},       {m_labelFenShu, study::HeaderAlign::Left},
        {m_lbl[5], study::HeaderAlign::Left},        {m_lbl[6], study::HeaderAlign::Left}};
    for (std::size_t i = 0; i < m_header.size(); ++i) {
        const auto& [l, align] = headerOrder[i];
        m_header[i] = {l, align, l->toolTip(), 0, l->text()};
        const Qt::Alignment across = align == study::HeaderAlign::EndsAtNext ? Qt::AlignRight
            : align == study::HeaderAlign::Centre                            ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
        l->setAlignment(across | Qt::AlignTop);
    }
    m_lineA = rule(this, QStringLiteral("LineA"));
    m_lineB = rule(this, QStringLiteral("LineB"));

    // Navigation row.
    const auto nav = [this](const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = button(this, name, QString(), tip, 0x00E0E0E0);
        b->setIcon(style()->standardIcon(icon));
        b->resize(ui::twipsToPixels(495), ui::twipsToPixels(375));
        return b;
    };
    m_cmdFirst = nav(QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("第一题"));
    m_cmdPrevious = nav(QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward, QStringLiteral("上一题 PageUp"));
    m_cmdNext = nav(QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral("下一题 PageDown"));
    ui::setBackColour(m_cmdNext, kFrameBack);
    m_cmdLast = nav(QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, QStringLiteral("最末题"));
    connect(m_cmdFirst, &QPushButton::clicked, this, &FrmKuanPing::cmdFirst);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmKuanPing::cmdPrevious);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmKuanPing::cmdNext);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmKuanPing::cmdLast);

    m_textJiLu = ui::make<QLineEdit>(this, QStringLiteral("TextJiLu"))
                     .tip(QStringLiteral("当前位置"))
                     .font(ui::songTi(14.25, true))
                     .twipsSize(1095, 390);
    m_textJiLu->setAlignment(Qt::AlignCenter);
    m_textJiLu->installEventFilter(this);
    m_labJiLu = ui::make<ClickLabel>(this, QStringLiteral("LabJiLu"))
                    .text(QStringLiteral("/0000"))
                    .tip(QStringLiteral("总题数 -- 跳转到下一题"))
                    .font(ui::songTi(14.25, true))
                    .twipsSize(1300, 390);
    connect(m_labJiLu, &ClickLabel::clicked, this, &FrmKuanPing::cmdNext);

    m_labPage = ui::make<ClickLabel>(this, QStringLiteral("LabPage"))
                    .text(QStringLiteral("页码"))
                    .tip(QStringLiteral("Page:页码标记"))
                    .font(ui::songTi(24, true))
                    .fore(kLetterColour)
                    .twipsSize(1800, 495);
    m_labPage->setAlignment(Qt::AlignCenter);
    m_labJiShi = ui::make<ClickLabel>(this, QStringLiteral("LabJiShi"))
                     .text(QStringLiteral("秒数"))
                     .tip(QStringLiteral("竞赛用计时秒数，点击可暂停"))
                     .font(ui::songTi(24, true))
                     .fore(kMarkColour)
                     .twipsSize(2400, 495);
    m_labJiShi->setAlignment(Qt::AlignCenter);
    connect(m_labJiShi, &ClickLabel::clicked, this, &FrmKuanPing::clickCountdown);

    m_timerMiao = new QTimer(this);
    m_timerMiao->setObjectName(QStringLiteral("TimerMiao"));
    // Two ticks a second. The timer is only configured here; syncTimer() starts it once a
    // countdown is running and no message box is open.
    m_timerMiao->setInterval(500);
    connect(m_timerMiao, &QTimer::timeout, this, &FrmKuanPing::countdownTick);

    buildAnswerFrame();
    buildExplanationFrame();
    connectFocusCaptions();
}

void FrmKuanPing::connectFocusCaptions()
{
    // Captions whose click only gives the focus back to the navigation.
    std::vector<QLabel*> captions{m_labelBenTi, m_labelDi, m_labelFenShu, m_labelTi, m_labelXieGang, m_labMyDaAn};
    captions.insert(captions.end(), m_gaoZhi.begin(), m_gaoZhi.end());
    captions.insert(captions.end(), m_lbl.begin(), m_lbl.end());
    // qobject_cast yields null for a null slot of m_lbl as well as for a label that is not a
    // ClickLabel, so both are skipped instead of being connected.
    for (QLabel* l : captions) {
        if (auto* c = qobject_cast<ClickLabel*>(l))
            connect(c, &ClickLabel::clicked, this, &FrmKuanPing::focusRoutine);
    }
}

void FrmKuanPing::buildAnswerFrame()
{
    m_frameHuiDa = ui::make<QGroupBox>(this, QStringLiteral("FrameHuiDa"))
                       .text(QStringLiteral(" 输入答案后，请点击提交 "))
                       .font(ui::songTi(15))
                       .fore(0)
                       .back(kFrameBack)
                       .twipsSize(4200, 2220);
    // Presses and releases on the frame itself drive the dragging in eventFilter(). The text box
    // and the button inside are separate widgets, so they keep their normal mouse handling.
    m_frameHuiDa->installEventFilter(this);
    m_textHuiDa = ui::make<ui::RichTextBox>(m_frameHuiDa, QStringLiteral("TextHuiDa"))
                      .tip(QStringLiteral("在此输入你的答案"))
                      .fore(0)
                      .back(0x00FFC0FF)
                      .twips(600, 480, 3135, 735);
    m_textHuiDa->setMaxLength(20);
    m_textHuiDa->setLineWrapMode(QTextEdit::NoWrap);
    m_textHuiDa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textHuiDa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textHuiDa->setBoxFont(ui::designFont(QStringLiteral("Times New Roman"), 18, true));
    // Pasted text loses its formatting, so the answer keeps the one font set for the box.
    m_textHuiDa->setAcceptRichText(false);
    m_butHuiDa = button(m_frameHuiDa, QStringLiteral("dcButHuiDa"), QStringLiteral("提 交 答 案"),
                        QStringLiteral("完成回答，提交答案"), 0x0040FF40);
    applyGeometry(m_butHuiDa, 600, 720, 3135, 645);
    connect(m_butHuiDa, &QPushButton::clicked, this, &FrmKuanPing::submitAnswer);
    // Whether this frame is hidden also decides what Enter does in handleKey(): it submits the
    // answer while the frame is shown and goes to the next question otherwise.
    m_frameHuiDa->hide();
}

void FrmKuanPing::buildExplanationFrame()
{
    m_frameDaAn = ui::make<QGroupBox>(this, QStringLiteral("FrameDaAn"))
                      .text(QStringLiteral(" 解 答  ---  当隐藏解答后，再次点击[问题]或[选项]，可重现解答画面。"));
    // The frame lies over the question panel. Without a filled background the group box would let
    // the question beneath show through its empty areas.
    m_frameDaAn->setAutoFillBackground(true);
    QWidget* f = m_frameDaAn;
    const auto at = [](QWidget* w, int l, int t, int wd, int h) { applyGeometry(w, l, t, wd, h); };

    const QFont sequenceFont = ui::songTi(15.75, true);
    m_labelDi = ui::make<ClickLabel>(f, QStringLiteral("LabelDi"))
                    .text(QStringLiteral("第"))
                    .tip(QStringLiteral("剩余显示秒数"))
                    .font(sequenceFont)
                    .twips(360, 360, 495, 330);
    m_labelTi = ui::make<ClickLabel>(f, QStringLiteral("LabelTi"))
                    .text(QStringLiteral("题"))
                    .tip(QStringLiteral("剩余显示秒数"))
                    .font(sequenceFont)
                    .twips(1680, 360, 495, 330);
    m_lbl[11] = ui::make<ClickLabel>(f, QStringLiteral("lblLabels11"))
                    .text(QStringLiteral("001"))
                    .tip(QStringLiteral("顺序号"))
                    .font(sequenceFont)
                    .fore(kMarkColour)
                    .twips(840, 360, 855, 330);
    const std::pair<int, const char*> names[] = {{3, "位置:"}, {4, "阶段:"}, {7, "难度:"}};
    const int nameGeom[3][3] = {{2820, 420, 2055}, {4860, 420, 2055}, {7020, 420, 1320}};
    for (int i = 0; i < 3; ++i) {
        auto* l = label(f, QStringLiteral("lblLabels%1").arg(names[i].first), QString::fromUtf8(names[i].second));
        at(l, nameGeom[i][0], nameGeom[i][1], nameGeom[i][2], 255);
        m_lbl[names[i].first] = l;
    }
    ui::setForeColour(m_lbl[4], kLetterColour);
    // The hidden information line: owner, paper and question IDs are shown to privileged users.
    const int infoIndex[7] = {0, 1, 2, 8, 21, 10, 9};
    const int infoLeft[7] = {1080, 240, 3240, 4080, 5040, 5880, 8160};
    const int infoWidth[7] = {2055, 720, 720, 855, 840, 2175, 2055};
    for (int i = 0; i < 7; ++i) {
        m_lbl[infoIndex[i]] = ui::make<ClickLabel>(f, QStringLiteral("lblLabels%1").arg(infoIndex[i]))
                                  .font(ui::songTi(9))
                                  .twips(infoLeft[i], 230, infoWidth[i], 240)
                                  .hidden();
    }
    auto* line4 = rule(f, QStringLiteral("Line4"));
    applyLine(line4, 240, 10080, 720, 720);

    const char* const gaoZhi[4] = {"如何缩放图片： （支持动画）", "1、图片的右上角有加号按钮时，点击加号，可最大化图片。　",
                                   "2、静态图片，多次点击加号，可显微放大，鼠标可拖动视野位置。",
                                   "3、图片右上角的减号按钮，可缩小图片至默认位置。"};
    const int gaoZhiTop[4] = {960, 1440, 2280, 3120};
    for (int i = 0; i < 4; ++i) {
        auto* l = label(f, QStringLiteral("LabelGaoZhi%1").arg(i), QString::fromUtf8(gaoZhi[i]));
        l->setWordWrap(true);
        at(l, 5040, gaoZhiTop[i], 4800, 480);
        m_gaoZhi[i] = l;
    }
    // Has to come before the next line: the panel is given the explanation frame here, and only
    // then is its second picture, picture(1), connected. The first picture was already connected
    // in buildControls().
    m_panel->addExplanation(f);
    connect(m_panel->picture(1), &MekPicGif::SizeChanged, this, &FrmKuanPing::onPicture2SizeChanged);

    m_labMyDaAn = ui::make<ClickLabel>(f, QStringLiteral("LabMyDaAn"))
                      .text(QStringLiteral("正确答案:"))
                      .font(ui::songTi(15, true))
                      .fore(0x00808000)
                      .twips(2880, 9060, 1695, 420);
    m_lbl[18] = ui::make<ClickLabel>(f, QStringLiteral("lblLabels18"))
                    .tip(QStringLiteral("正确答案"))
                    .font(ui::songTi(15, true))
                    .fore(0x00800000)
                    .twips(4440, 9060, 3255, 420);
    m_lbl[18]->setAlignment(Qt::AlignCenter);

    m_butEdit = button(f, QStringLiteral("dcButEdit"), QStringLiteral("编辑此题"), QStringLiteral("跳转 -- 修改此试题，等效于 F10 键。"));
    m_butClose = button(f, QStringLiteral("dcButClose"), QStringLiteral("隐 藏 "), QStringLiteral("隐藏后，点击‘问题’或‘选项’可再次显示。"));
    m_butLeft = button(f, QStringLiteral("dcButLeft"), QStringLiteral("左 移"), QStringLiteral("向左移动此信息"));
    m_butRight = button(f, QStringLiteral("dcButRight"), QStringLiteral("右 移"), QStringLiteral("向右移动此信息"));
    m_butNext = button(f, QStringLiteral("dcButNext"), QStringLiteral("下 一 题"), QStringLiteral("转到下一题 PageDown"));
    at(m_butEdit, 600, 9000, 1575, 480);
    at(m_butClose, 8040, 9000, 1575, 480);
    at(m_butLeft, 600, 9600, 1575, 480);
    at(m_butRight, 8040, 9600, 1575, 480);
    at(m_butNext, 2760, 9480, 4695, 600);
    connect(m_butEdit, &QPushButton::clicked, this, &FrmKuanPing::editJump);
    // The focus is given back explicitly, because the button just clicked disappears together with
    // its frame.
    connect(m_butClose, &QPushButton::clicked, this, [this] {
        m_frameDaAn->hide();
        focusRoutine();
    });
    connect(m_butLeft, &QPushButton::clicked, this, [this] { moveExplanationFrame(true); });
    connect(m_butRight, &QPushButton::clicked, this, [this] { moveExplanationFrame(false); });
    connect(m_butNext, &QPushButton::clicked, this, &FrmKuanPing::nextButton);
    // Starts hidden, so the explanation does not cover the question when the screen opens. Escape,
    // F12 and the hide button return to this state.
    m_frameDaAn->hide();
}

// Prepares the screen before it is shown: window size, countdown mode, titles and pictures, then
// the rows and the first question. False means that the user has already been told why, and that
// no question was displayed.
bool FrmKuanPing::load()
{
    setCursor(Qt::ArrowCursor);
    fitFrame();
    // Only mode 1 uses the countdown; in the other modes its label is hidden as well, so there is
    // nothing to click for a pause.
    m_countdownOn = PingMuMoShi == 1;
    m_labJiShi->setVisible(m_countdownOn);
    m_biaoTi = app().XueXi_BiaoTi;
    setWindowTitle(m_biaoTi);
    m_gifOk = app().ShiTiTuMuLu + QStringLiteral("ZolOk.gif");
    m_gifErr = app().ShiTiTuMuLu + QStringLiteral("ZolErr.gif");

    // The rows are a snapshot of their keys; an unreadable or empty set is never shown.
    if (!m_records.open(app().CnnLocal, app().XueXi_Sql, app().XueXi_SqlValues)) {
        msgBox(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
        return false;
    }
    if (m_records.count() < 1) {
        msgBox(kNoStudyRowsMessage);
        return false;
    }
    m_labJiLu->setText(QStringLiteral("/") + QString::number(m_records.count()));
    // The header is measured before the first question is shown. The fitFrame() call above came
    // too early to place it, but later calls see the measured widths and lay the header out again.
    measureHeader();
    m_records.moveFirst();
    showQuestion();
    // The seven boxes of the panel are treated only after showQuestion() has filled the screen for
    // the first time.
    for (int i = 0; i < 7; ++i)
        SetTouMing(*m_panel->box(i));
    setCursor(Qt::ArrowCursor);
    return true;
}

void FrmKuanPing::fitFrame()
{
    // Before the window is shown, and without a window manager, the frame is unknown
    // (or none): the client area is the whole size until the frame shows up.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    // This also ends the recursion. setFixedSize() and move() below can raise a Move event, which
    // leads back here through event(); the second call finds the margins already stored and
    // returns. For that reason they are stored before the window is touched.
    if (frame == m_frameMargins)
        return;
    m_frameMargins = frame;
    const QSize outer(ui::twipsToPixels(XueXiKuan), ui::twipsToPixels(XueXiGao));
    const QScreen* where = screen();
    // The window is placed according to the screen it is on; without a screen it goes to the top
    // left corner with its full size.
    const QRect place = where ? study::studyWindowFrame(outer, where->availableGeometry(), where->geometry())
                              : QRect(QPoint(0, 0), outer);
    // XueXiKuan and XueXiGao describe the outer size, so a frame takes its room from the client
    // area and does not make the window larger.
    setFixedSize(study::clientSizeInFrame(outer, frame));
    move(place.topLeft()); // a window's position is its frame's
    if (m_header[0].widest > 0) { // once measured: the header's room ends at the client area's edge
        placeHeader();
        fitHeaderTexts();
    }
}

bool FrmKuanPing::event(QEvent* e)
{
    // The base class handles the event first, so fitFrame() works with the state that the event
    // has brought about.
    const bool handled = QDialog::event(e);
    // The window manager frames the window after it is shown and reports the frame
    // with the moves that follow; its frame extents may come after the last move, but
    // always before it activates the framed window, so activation fits it again.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &FrmKuanPing::fitFrame);
    else if (e->type() == QEvent::Move && isVisible())
        fitFrame();
    return handled;
}

// Receives the events of the whole application, hence the tests for this window. Returning true
// swallows an event, and false lets it travel on to its receiver.
bool FrmKuanPing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key press arrives at the native window object before it reaches a widget. That object
        // is no QWidget, so the cast gives null and the press passes on, to be handled once it
        // comes to the focused widget.
        auto* w = qobject_cast<QWidget*>(watched);
        if (isVisible() && w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (handleKey(k->key(), k->modifiers()))
                return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == m_textJiLu)
        setCursor(Qt::ArrowCursor);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == m_frameHuiDa) {
            // The grab point is kept in twips relative to the frame, not in pixels relative to the
            // window.
            const QPoint twips = me->position().toPoint() * ui::kTwipsPerPixel;
            if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
                m_grab = twips;
                m_frameHuiDa->setCursor(Qt::SizeAllCursor);
            } else if (event->type() == QEvent::MouseButtonRelease && m_grab.x() >= 0) {
                m_frameHuiDa->unsetCursor();
                dropAnswerFrame(m_frameHuiDa->mapTo(this, me->position().toPoint()));
            }
            // Swallowed for both buttons and both event types, so a click on the frame does not
            // reach mousePressEvent() of the window, which would take the focus away from the
            // answer box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true for a key that is used up here, even if it had no effect, such as F10 without the
// right to edit. These keys therefore never reach the focused control: Home and End change the
// question instead of moving a text cursor, and Escape does not close the dialog.
bool FrmKuanPing::handleKey(int key, Qt::KeyboardModifiers mods)
{
    // Other modifiers, such as the keypad flag, are masked out, so Ctrl with PageUp on the keypad
    // still goes to the first question. Ctrl+Shift+PageUp is not Ctrl alone and only goes back by
    // one.
    const bool ctrlOnly = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        m_frameDaAn->hide();
        if (!m_panel->picture(0)->isHidden())
            m_panel->picture(0)->ZolBegin();
        return true;
    case Qt::Key_F12:
        m_frameDaAn->hide();
        if (!m_panel->picture(0)->isHidden())
            m_panel->picture(0)->ZolBigPic();
        return true;
    case Qt::Key_F11:
        // isHidden() looks at the widget's own flag and not at its parents. F11 therefore still
        // enlarges this picture while the explanation frame around it is hidden.
        if (!m_panel->picture(1)->isHidden())
            m_panel->picture(1)->ZolBigPic();
        return true;
    case Qt::Key_F10:
        // Without the right to edit the key does nothing, whereas the edit button leads to the
        // message in editJump(). The right depends on the owner of the question on display, so it
        // is asked again on each press.
        if (YouQuanXiuGai(ownerId()))
            editJump();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_frameHuiDa->isHidden())
            submitAnswer();
        else
            cmdNext();
        return true;
    case Qt::Key_End:
        cmdLast();
        return true;
    case Qt::Key_Home:
        cmdFirst();
        return true;
    case Qt::Key_PageUp:
        ctrlOnly ? cmdFirst() : cmdPrevious();
        return true;
    case Qt::Key_PageDown:
        ctrlOnly ? cmdLast() : cmdNext();
        return true;
    default:
        return false;
    }
}

void FrmKuanPing::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    focusRoutine();
}

void FrmKuanPing::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // This event is sent both when the window becomes active and when it stops being so; the focus
    // is only set in the first case.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        focusRoutine();
}

void FrmKuanPing::closeEvent(QCloseEvent* e)
{
    // Keeps ticks from arriving for a window that is already closed. The edit jump leaves through
    // done() and stops the timer itself.
    m_timerMiao->stop();
    QDialog::closeEvent(e);
}

void FrmKuanPing::moveExplanationFrame(bool toLeft)
{
    const int left = study::explanationFrameLeft(toLeft, XueXiKuan, BuJu.DaAnKuang[3]);
    // Only the horizontal position changes. raise() then keeps the frame above the sibling widgets
    // it has been moved over.
    m_frameDaAn->move(ui::twipsToPixels(left), m_frameDaAn->y());
    m_frameDaAn->raise();
    focusRoutine();
}

// Three conditions in turn: a large enough screen, the right to edit this question, and the user's
// consent. Each refusal leaves the study screen open, and the first two also take the button out
// of use.
void FrmKuanPing::editJump()
{
    const QSize screen = screenTwips();
    // Sizes are in twips, 15 to the pixel: 18600 / 15 = 1240 and 10800 / 15 = 720, the resolution
    // named in the message. A screen of exactly that size passes.
    if (screen.width() < 18600 || screen.height() < 10800) {
        inform(QStringLiteral("编辑试题时，屏幕分辨率需大于1240*720。请调整屏幕分辨率！"), QStringLiteral("注意屏幕分辨率："));
        m_butEdit->setEnabled(false);
        m_editDisabled = true;
        focusRoutine();
        return;
    }
    if (!YouQuanXiuGai(ownerId())) {
        inform(QStringLiteral("权限不足，无法跳转！"), QStringLiteral("退出？"));
        m_butEdit->hide();
        focusRoutine();
        return;
    }
    if (!askYesNo(QStringLiteral("是否退出学习界面，跳转编辑此试题？"), QStringLiteral("退出？")))
        return;
    // The question's ID and the jump flag must be set before done(), because done() ends the
    // dialog and hands control back to whoever opened it.
    app().ChuanDi_FaBiaoHao = questionId();
    m_editJump = true;
    // Needed although askYesNo() stopped the timer: its syncTimer() call starts it again after the
    // box closes if the countdown is still running.
    m_timerMiao->stop();
    done(QDialog::Accepted);
}

void FrmKuanPing::inform(const QString& text, const QString& title)
{
    // A message box runs its own event loop, in which the countdown would go on ticking. A depth
    // is counted instead of setting a flag, so that closing an inner box (2 to 1) does not restart
    // the timer while an outer one is still open.
    ++m_boxDepth;
    m_timerMiao->stop();
    msgBox(text, title);
    --m_boxDepth;
    syncTimer();
}

// Same pause as in inform(). The answer is held back until the timer has been brought in line
// again.
bool FrmKuanPing::askYesNo(const QString& text, const QString& title)
{
    ++m_boxDepth;
    m_timerMiao->stop();
    const bool yes = msgYesNo(text, title);
    --m_boxDepth;
    syncTimer();
    return yes;
}

void FrmKuanPing::syncTimer()
{
    // The timer follows from two facts, a running countdown and no open box, so this may be called
    // at any time and as often as wanted. Calling start() on an active QTimer would begin its 500
    // ms afresh and delay the tick, hence the isActive() test.
    const bool run = m_countdown.running() && m_boxDepth == 0;
    if (run && !m_timerMiao->isActive())
        m_timerMiao->start();
    else if (!run && m_timerMiao->isActive())
        m_timerMiao->stop();
}

bool FrmKuanPing::countdownTimerActive() const { return m_timerMiao->isActive(); }

void runStudyScreen() { runQuestionScreen<FrmKuanPing>(); }

} // namespace vx
