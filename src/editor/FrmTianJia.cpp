// The question editor: its controls, opening, activation, keys and closing.
#include "editor/FrmTianJia.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/MekMain.h"
#include "core/PaperCounts.h"
#include "core/Rights.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "display/WrapButton.h"
#include "editor/EditorFields.h"
#include "editor/EditorLookups.h"
#include "editor/EditorScope.h"
#include "editor/EditorTypes.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ShortScreenPlacement.h"
#include "platform/ui/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <tuple>

namespace vx {
namespace {

// The window inside its frame, in twips.
constexpr int kWidth = 18495;
constexpr int kHeight = 10110;
constexpr int kRow = 285;      // height of a text box or list
constexpr int kArrow = 300;    // the part of a drop-down list left uncovered by its text box
constexpr int kRightColumn = 15368;
constexpr int kColumnWidth = 3120;

const QString kDropTip = QStringLiteral("请点击下拉列表，输入相关数据");
const QString kPictureTip = QStringLiteral("自动生成的文件名，点击此处可清空图片。");
const QString kRichTip = QStringLiteral("RTF输入，可输入上标、下标、粗体、斜体等格式文本。");

// Buttons never press on Enter: the window gives keys its own meaning.
template <typename Button = QPushButton>
Button* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {})
{
    Button* b = ui::make<Button>(parent, name).text(text).tip(tip);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QComboBox* dropDown(QWidget* parent, const QString& name, int left, int top, int width)
{
    QComboBox* c = ui::make<QComboBox>(parent, name).twips(left, top, width, kRow);
    c->setMaxVisibleItems(20);
    return c;
}

// A locked text box laid over a drop-down list's text part, so that only the arrow shows.
void layOver(QLineEdit* box, QComboBox* list)
{
    // The list needs its final geometry before this call, because the box copies it once and does
    // not follow later moves. Both must share a parent, or the copied coordinates would mean
    // different places.
    box->setGeometry(list->x(), list->y(), list->width() - ui::twipsToPixels(kArrow), list->height());
    box->raise();
}

} // namespace

FrmTianJia::FrmTianJia(QWidget* parent)
    : QDialog(parent)
{
    // No minimise or maximise and no task-bar entry; the window manager's close stays
    // as a way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kHeight));
    ui::placeOnShortScreen(this);
    setFont(ui::songTi(9));
    // Filtering on the application lets this window see a key before the focused control does. The
    // price is that events of other windows pass through eventFilter too, so it has to check whose
    // they are.
    qApp->installEventFilter(this);
    buildControls();
}

FrmTianJia::~FrmTianJia() { qApp->removeEventFilter(this); }

// Makes the box for one field number, read-only until a caller unlocks it, and files it in m_txt
// under that number. A hidden box works like a shown one, so code can keep a row's values in it.
QLineEdit* FrmTianJia::makeField(QWidget* parent, int index, int left, int top, int width, bool shown)
{
    auto box = ui::make<QLineEdit>(parent, QStringLiteral("txtFields%1").arg(index)).twips(left, top, width, kRow);
    box->setReadOnly(true);
    if (!shown)
        box->hide();
    m_txt[static_cast<std::size_t>(index)] = box;
    if (!editor::boundColumn(index).isEmpty()) {
        // textChanged also fires when code sets the text, so a value picked from a list marks its
        // column as changed just as typing does. Filling boxes from a row must therefore run with
        // m_binding set, or the columns would count as changed.
        connect(box.get(), &QLineEdit::textChanged, this, [this, index] {
            if (!m_binding)
                m_changedBound.insert(index);
        });
    }
    return box;
}

ClickLabel* FrmTianJia::makeLabel(QWidget* parent, int index, const QString& text, int left, int top, int width)
{
    // The caption is 30 twips lower in height than its row and starts 15 below the row's top,
    // which centres it: a row at 240 with height 285 gets a caption from 255 to 510.
    ClickLabel* l = ui::make<ClickLabel>(parent, QStringLiteral("lblLabels%1").arg(index))
                        .text(text)
                        .twips(left, top + 15, width, kRow - 30);
    m_lbl[static_cast<std::size_t>(index)] = l;
    connect(l, &ClickLabel::clicked, this, [this, index] { lblLabelsClick(index); });
    return l;
}

void FrmTianJia::buildControls()
{
    buildRecordStrip();
    buildDropStrip();

    // The panel has to exist before buildExplanationFrame, which hands it the frame for the
    // explanation. The loop over its seven boxes further down runs after both steps.
    m_panel = new QuestionPanel(this, QuestionPanel::Use::Editing);
    for (int i = 0; i < 5; ++i)
        m_panel->letter(i)->setText(QStringLiteral(" %1:").arg(QChar(u'A' + i)));

    buildRightColumn();
    buildExplanationFrame();
    buildButtonBar();

    // The codes and the hidden columns of the row: kept in boxes the save reads.
    for (int i : {7, 8, 9, 10, 11, 13, 18, 29, 30, 31, 32, 34})
        makeField(this, i, 0, 0, 1200, false);

    for (int i = 0; i < 7; ++i) {
        ui::RichTextBox* box = m_panel->box(i);
        box->setToolTip(kRichTip);
        // The first and last boxes take up to 500 characters, the five between them 100 each.
        box->setMaxLength(i == 0 || i == 6 ? 500 : 100);
    }
    connect(m_panel->picture(0), &MekPicGif::SizeChanged, this, &FrmTianJia::onPicture1SizeChanged);
    connect(m_panel->picture(1), &MekPicGif::SizeChanged, this, &FrmTianJia::onPicture2SizeChanged);
}

void FrmTianJia::buildRecordStrip()
{
    struct Item {
        int index;
        const char* label;
        int boxWidth;
        const char* longest; // the longest text the box shows; none: the design's width
    };
    const Item items[] = {{0, "用户号", 1380, nullptr},
                          {1, "表情", 540, nullptr},
                          {2, "信誉", 420, nullptr},
                          {3, "发表日", 1440, "2026-12-01 08:00:00"},
                          {4, "修改日", 1440, "2026-12-01 08:00:00"},
                          {5, "发表号", 2520, "单机用户K26C00010001"},
                          {12, "试卷号", 2520, "单机用户K26C0001"}};
    // One row from the left edge to the buttons: the design's widths were made for other
    // fonts, so the captions and the boxes of dates and IDs take what their texts need in
    // the fonts installed here.
    int left = 120;
    // Each pass measures its caption and box and moves left past both plus a gap of 90. If the
    // first caption measures 600, its box of 1380 starts at 720 and the next caption at 2190. The
    // widgets are created first and resized afterwards because measuring needs the finished
    // widget.
    for (const Item& it : items) {
        ClickLabel* label = makeLabel(this, it.index, QString::fromUtf8(it.label), left, 30, 0);
        const int labelWidth = ui::labelWidthTwips(label, 0);
        label->resize(ui::twipsToPixels(labelWidth), label->height());
        QLineEdit* box = makeField(this, it.index, left + labelWidth, 30, it.boxWidth);
        const int boxWidth = it.longest ? ui::lineEditWidthTwips(box, QString::fromUtf8(it.longest), 0) : it.boxWidth;
        box->resize(ui::twipsToPixels(boxWidth), box->height());
        left += labelWidth + boxWidth + 90;
    }
    m_comManSetup = button(this, QStringLiteral("ComManSetup"), QStringLiteral("管理试卷"),
                           QStringLiteral("关闭此窗口，转到试卷管理"));
    applyGeometry(m_comManSetup, 15420, 15, 1500, 300);
    connect(m_comManSetup, &QPushButton::clicked, this, &FrmTianJia::comManSetup);
    // Two lines in a tall narrow button, as designed: on one line the caption is cut.
    m_butXianShiJieDa = button<WrapButton>(this, QStringLiteral("dcBut显示解答"), QStringLiteral("显 示 解 答 信 息"),
                                           QStringLiteral("当有解答信息时，出现此按钮，提示查看解答。"));
    m_butXianShiJieDa->setBalancedLines(true);
    applyGeometry(m_butXianShiJieDa, 17040, 15, 1380, 570);
    connect(m_butXianShiJieDa, &QPushButton::clicked, this, &FrmTianJia::butXianShiJieDa);
}

void FrmTianJia::buildDropStrip()
{
    // Raising kDropLists without adding a caption here still compiles: the extra entries are null
    // pointers and show as empty captions.
    const char* const captions[editor::kDropLists] = {"位置：", "阶段：", "类别：", "题型：", "辅助："};
    for (int k = 1; k <= editor::kDropLists; ++k) {
        // Each group is 2760 wide: caption 600, list 2100, gap 60. The second caption starts at
        // 2880 and its list runs from 3480 to 5580.
        const int left = 120 + (k - 1) * 2760;
        ui::make<ClickLabel>(this, QStringLiteral("LabDrop%1").arg(k))
            .text(QString::fromUtf8(captions[k - 1]))
            .twips(left, 330, 600, kRow - 30);
        QComboBox* list = dropDown(this, QStringLiteral("ComboDrop%1").arg(k), left + 600, 315, 2100);
        QLineEdit* name = ui::make<QLineEdit>(this, QStringLiteral("TextDrop%1").arg(k)).tip(kDropTip);
        name->setReadOnly(true);
        layOver(name, list);
        // Filed under k, which counts from 1, so both arrays need one element more than there are
        // lists.
        m_comboDrop[static_cast<std::size_t>(k)] = list;
        m_textDrop[static_cast<std::size_t>(k)] = name;
        // activated fires when the user picks an item, even the one already current, and not when
        // code fills the list or changes its index. Loading a row therefore does not run
        // comboDropClick.
        connect(list, &QComboBox::activated, this, [this, k, list] { comboDropClick(k, list->currentText()); });
    }
    m_checkPic = ui::make<QCheckBox>(this, QStringLiteral("CheckPic")).text(QStringLiteral("插入图片")).twips(13980, 315, 1320, kRow);
    // Ticked before the signal is connected, so building the window does not run checkPicClick.
    m_checkPic->setChecked(true);
    connect(m_checkPic, &QCheckBox::toggled, this, &FrmTianJia::checkPicClick);
    m_commXianShi = button(this, QStringLiteral("CommXianShi"), QStringLiteral("编 辑 解 答"));
    applyGeometry(m_commXianShi, 15420, 315, 1500, 285);
    connect(m_commXianShi, &QPushButton::clicked, this, &FrmTianJia::commXianShi);
}

void FrmTianJia::buildRightColumn()
{
    // The rich-text palette.
    m_frame8 = ui::make<QGroupBox>(this, QStringLiteral("Frame8"))
                   .text(QStringLiteral("编辑Rich文本"))
                   .twips(kRightColumn, 720, kColumnWidth, 4155);
    buildPalette();

    m_frameTu1 = ui::make<QGroupBox>(this, QStringLiteral("FrameTu1"))
                     .text(QStringLiteral(" 提问图片 "))
                     .twips(kRightColumn, 4920, kColumnWidth, 900);
    makeLabel(m_frameTu1, 15, QStringLiteral("提问图的格式"), 120, 240, 1320);
    makeField(m_frameTu1, 15, 1440, 240, 1560)->setToolTip(kPictureTip);
    m_comUpLoad1 = button(m_frameTu1, QStringLiteral("ComUpLoad1"), QStringLiteral("从 本 地 加 载 图 片"));
    applyGeometry(m_comUpLoad1, 120, 555, 2880, 300);
    connect(m_comUpLoad1, &QPushButton::clicked, this, [this] { comUpLoad(1); });

    auto* answer = ui::make<QGroupBox>(this, QStringLiteral("FrameZhengQueDaAn")).twips(kRightColumn, 5880, kColumnWidth, 660).get();
    ui::make<ClickLabel>(answer, QStringLiteral("LabZhengQueDaAn")).text(QStringLiteral("正确答案")).twips(120, 255, 960, kRow - 30);
    m_comboDaAn = dropDown(answer, QStringLiteral("ComboDaAn"), 1080, 240, 1920);
    m_comboDaAn->setToolTip(QStringLiteral("如为[填空题]，可手工录入答案。"));
    m_rtxtBox14 = ui::make<ui::RichTextBox>(answer, QStringLiteral("RtxtBox14"));
    m_rtxtBox14->setMaxLength(20);
    // The answer is a short code or text on one line: pasted formatting is dropped, and wrapping
    // and scroll bars are off because the box is only as high as the list it covers.
    m_rtxtBox14->setAcceptRichText(false);
    m_rtxtBox14->setLineWrapMode(QTextEdit::NoWrap);
    m_rtxtBox14->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rtxtBox14->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rtxtBox14->setFrameShape(QFrame::NoFrame);
    m_rtxtBox14->setBoxFont(ui::designFont(QStringLiteral("Times New Roman"), 10.5, true));
    // Same idea as layOver, but inset by two pixels so that the list's border stays visible.
    // Taking the 2 off the width as well puts the right edge exactly kArrow before the list's,
    // leaving the arrow free to click.
    m_rtxtBox14->setGeometry(m_comboDaAn->x() + 2, m_comboDaAn->y() + 2,
                             m_comboDaAn->width() - ui::twipsToPixels(kArrow) - 2, m_comboDaAn->height() - 4);
    m_rtxtBox14->raise();
    connect(m_comboDaAn, &QComboBox::activated, this, [this] { comboDaAnClick(m_comboDaAn->currentText()); });

    auto* values = ui::make<QGroupBox>(this, QStringLiteral("FrameShuZhi")).twips(kRightColumn, 6600, kColumnWidth, 1500).get();
    struct Value {
        int index;
        const char* label;
        QComboBox* FrmTianJia::*list;
        const char* listName;
        const QStringList* items;
    };
    // Each row names a field, its caption and, where values are picked, the member that will hold
    // the list. A null member means a plain box without a list, as for the order.
    const Value rows[] = {
        {24, "答题秒数", &FrmTianJia::m_comboSeconds, "Combo答题秒数", &editor::secondsItems()},
        {28, "得分数", &FrmTianJia::m_comboPoints, "Combo得分数", &editor::pointsItems()},
        {6, "顺序", nullptr, nullptr, nullptr},
        {33, "虚拟金", &FrmTianJia::m_comboCoins, "Combo虚拟金", &editor::coinItems()},
    };
    for (int r = 0; r < 4; ++r) {
        const Value& v = rows[r];
        const int top = 240 + r * 315;
        makeLabel(values, v.index, QString::fromUtf8(v.label), 120, top, 1080);
        QLineEdit* box = makeField(values, v.index, 1200, top, 1200);
        if (!v.list)
            continue;
        // The list is wider than the box by the arrow's width. layOver takes that width off again,
        // so the box keeps its 1200 twips, give or take a pixel of rounding, and the arrow stands
        // to its right.
        QComboBox* list = dropDown(values, QString::fromUtf8(v.listName), 1200, top, 1200 + kArrow);
        list->addItems(*v.items);
        // The lists start hidden, leaving just the read-only box on view; load decides about the
        // coin list by the user's level.
        list->hide();
        this->*v.list = list;
        layOver(box, list);
    }
    // The order and the page are the two boxes a user types in.
    m_txt[6]->setMaxLength(10);
    // makeField locked this box, so it is opened here. Ten characters can hold far more than
    // kMaxOrder, so the length limit does not replace the range check when saving.
    m_txt[6]->setReadOnly(false);
    // These connections use the three list members, so they must come after the loop that sets
    // them.
    connect(m_comboSeconds, &QComboBox::activated, this, [this] { comboSecondsClick(m_comboSeconds->currentText()); });
    connect(m_comboPoints, &QComboBox::activated, this, [this] { comboPointsClick(m_comboPoints->currentText()); });
    connect(m_comboCoins, &QComboBox::activated, this, [this] { comboCoinsClick(m_comboCoins->currentText()); });

    auto* counters = ui::make<QGroupBox>(this, QStringLiteral("FrameJiShu")).twips(kRightColumn, 8160, kColumnWidth, 1260).get();
    const std::tuple<int, const char*, int, int> counts[] = {{25, "修改数:", 120, 240}, {26, "答题数:", 1560, 240},
                                                             {27, "答对数:", 120, 555}, {16, "上传数", 1560, 555},
                                                             {17, "页码", 120, 870}};
    for (const auto& [index, label, left, top] : counts) {
        makeLabel(counters, index, QString::fromUtf8(label), left, top, 720);
        makeField(counters, index, left + 720, top, index == 17 ? 1200 : 720);
    }
    m_txt[17]->setMaxLength(10);
    m_txt[17]->setReadOnly(false);
}

void FrmTianJia::buildExplanationFrame()
{
    m_frameDaAn = ui::make<QGroupBox>(this, QStringLiteral("FrameDaAn")).text(QStringLiteral(" 解 答 ")).hidden();
    // The frame lies over other controls when shown. A group box paints no background of its own,
    // so without this the controls beneath would show through.
    m_frameDaAn->setAutoFillBackground(true);
    m_panel->addExplanation(m_frameDaAn);

    m_frameTu2 = ui::make<QGroupBox>(m_frameDaAn, QStringLiteral("FrameTu2"))
                     .text(QStringLiteral(" 解答图片 "))
                     .twips(6840, 840, kColumnWidth, 900);
    // Caption 22 belongs to field 19. Elsewhere in this window a caption and its box share one
    // number, so code that goes from a clicked caption to its field must treat this pair apart.
    makeLabel(m_frameTu2, 22, QStringLiteral("解答图格式"), 120, 240, 1320);
    makeField(m_frameTu2, 19, 1440, 240, 1560)->setToolTip(kPictureTip);
    m_comUpLoad2 = button(m_frameTu2, QStringLiteral("ComUpLoad2"), QStringLiteral("从 本 地 加 载 图 片"));
    applyGeometry(m_comUpLoad2, 120, 555, 2880, 300);
    connect(m_comUpLoad2, &QPushButton::clicked, this, [this] { comUpLoad(2); });

    m_commYingCang = button(m_frameDaAn, QStringLiteral("CommYingCang"), QStringLiteral("隐 藏 解 答 控 件"));
    applyGeometry(m_commYingCang, 3000, 9000, 4200, 450);
    connect(m_commYingCang, &QPushButton::clicked, this, &FrmTianJia::commYingCang);
}

void FrmTianJia::buildButtonBar()
{
    // The bar starts at 9480 and is 630 high, which ends exactly at kHeight (10110). A change to
    // either number has to keep that sum.
    m_picButtons = ui::make<QWidget>(this, QStringLiteral("picButtons")).twips(0, 9480, kWidth, 630);
    m_picButtons->installEventFilter(this);
    QWidget* bar = m_picButtons;
    const auto at = [](QWidget* w, int left, int width) { applyGeometry(w, left, 90, width, 450); };

    m_cmdAdd = button(bar, QStringLiteral("cmdAdd"), QStringLiteral("添加(&A)"));
    m_cmdEdit = button(bar, QStringLiteral("cmdEdit"), QStringLiteral("编辑(&E)"));
    m_cmdUpdate = button(bar, QStringLiteral("cmdUpdate"), QStringLiteral("更新(&U)"));
    m_cmdDelete = button(bar, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"));
    m_cmdCancel = button(bar, QStringLiteral("cmdCancel"), QStringLiteral("取消(&C)"));
    at(m_cmdAdd, 120, 1200);
    at(m_cmdEdit, 1440, 1200);
    // Update lies on the place of Edit, and Cancel on that of Delete. Just one of each pair may be
    // visible at a time, so whatever switches between browsing and editing has to show and hide
    // them together.
    at(m_cmdUpdate, 1440, 1200);
    at(m_cmdDelete, 2760, 1200);
    at(m_cmdCancel, 2760, 1200);
    m_cmdUpdate->hide();
    m_cmdCancel->hide();

    const auto nav = [this, bar](const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
        QPushButton* b = button(bar, name, QString(), tip);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    m_cmdFirst = nav(QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("第一题 Home"));
    m_cmdPrevious = nav(QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward, QStringLiteral("上一题 PageUp"));
    m_cmdNext = nav(QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral("下一题 PageDown"));
    m_cmdLast = nav(QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, QStringLiteral("最末题 End"));
    m_labZong = ui::make<ClickLabel>(bar, QStringLiteral("LabZong")).text(QStringLiteral("总：")).font(ui::songTi(10.5, true));
    m_labJiLu = ui::make<ClickLabel>(bar, QStringLiteral("LabJiLu")).text(QStringLiteral("0")).font(ui::songTi(10.5, true));
    m_textJiLu = ui::make<QLineEdit>(bar, QStringLiteral("TextJiLu")).tip(QStringLiteral("当前位置，可输入跳转的位置")).font(ui::songTi(10.5, true));
    m_textJiLu->setMaxLength(20);
    m_textJiLu->setAlignment(Qt::AlignCenter);
    m_cmdRefresh = button(bar, QStringLiteral("cmdRefresh"), QStringLiteral("Go(&G)"), QStringLiteral("跳转到输入的位置"));
    m_cmdClose = button(bar, QStringLiteral("cmdClose"), QStringLiteral("关 闭"));
    at(m_cmdFirst, 4800, 600);
    at(m_cmdPrevious, 5460, 600);
    at(m_labZong, 6180, 480);
    at(m_labJiLu, 6660, 900);
    at(m_textJiLu, 7620, 900);
    at(m_cmdRefresh, 8580, 900);
    at(m_cmdNext, 9540, 600);
    at(m_cmdLast, 10200, 600);
    at(m_cmdClose, 16800, 1500);

    connect(m_cmdAdd, &QPushButton::clicked, this, &FrmTianJia::cmdAdd);
    connect(m_cmdEdit, &QPushButton::clicked, this, &FrmTianJia::cmdEdit);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &FrmTianJia::cmdUpdate);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmTianJia::cmdDelete);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FrmTianJia::cmdCancel);
    connect(m_cmdFirst, &QPushButton::clicked, this, &FrmTianJia::cmdFirst);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmTianJia::cmdPrevious);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmTianJia::cmdNext);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmTianJia::cmdLast);
    connect(m_cmdRefresh, &QPushButton::clicked, this, &FrmTianJia::cmdRefresh);
    // Closing a visible dialog leads through reject() to done(), so this button runs the same
    // closing steps as the title bar's close.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// Prepares the window for one opening: fills the lists, settles the scope, opens the keys and
// shows the first question, or starts an add when there is none. Returns false when the keys
// cannot be read; the records are then not open and the window has nothing to show.
bool FrmTianJia::load()
{
    BusyPointer busy;
    moveToScreenTop();
    loadDropLists();
    InitMoRenDeFen();
    m_addFlag = false;
    m_typeChosen = false;
    m_muBiaoKuang = m_panel->questionBox();

    AppState& s = app();
    const bool single = db::sortsAfterBlank(s.ChuanDi_FaBiaoHao);
    // Has to run before the scope is built, because the caption takes the current paper's name
    // from what this call refreshes. With a hand-over ID the name is not used, and the paper is
    // read further down from the question itself.
    if (!single)
        DuRu_DangQianShiJuan(s.MyUserInfo.试卷号);
    const editor::EditorScope scope = editor::editorScope(s.ChuanDi_FaBiaoHao, s.MyUserInfo.试卷号, s.DangQianShiJuan.名称);
    m_singleQuestion = scope.singleQuestion;
    setWindowTitle(scope.caption);
    if (m_singleQuestion) {
        // This removes the button and not the ability: cmdAdd is still called below when the
        // handed-over ID matches no row.
        m_cmdAdd->hide();
        m_cmdAdd->setEnabled(false);
        for (QPushButton* b : {m_cmdFirst, m_cmdPrevious, m_cmdNext, m_cmdLast})
            b->hide();
    }

    if (!m_records.open(s.CnnLocal, scope.keysStatement, scope.values)) {
        msgBox(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
        s.ChuanDi_FaBiaoHao.clear();
        // Marks the closing steps as done, so a later done() does not recount a paper for an
        // opening that failed. The hand-over ID is cleared as well, or the next opening would
        // again look for that single question.
        m_closed = true;
        return false;
    }
    if (m_records.count() == 0) {
        m_labJiLu->setText(QStringLiteral("0"));
        cmdAdd();
        // cmdAdd reports through m_addFlag whether it began an add. The flag was reset above, so a
        // value left from an earlier opening cannot be mistaken for success.
        if (!m_addFlag)
            showShiTi(); // refused: an empty question, laid out, with the controls for the level
    } else {
        m_labJiLu->setText(QString::number(m_records.count()));
        // Positions count from 1, not 0.
        moveAndShow(1);
    }

    if (m_singleQuestion) {
        // The question's paper becomes the current one (in memory). A refused add leaves
        // no paper ID to read, and then the current paper stays as it was.
        const QString paper = field(12).trimmed();
        if (!paper.isEmpty())
            DuRu_DangQianShiJuan(paper);
        s.ChuanDi_FaBiaoHao.clear();
    }
    // Remembered now because field 12 may be blank by the time the window closes. In
    // single-question mode the question's own paper counts, unless the box is blank; then the
    // current paper is taken.
    m_openedPaper = m_singleQuestion && !field(12).trimmed().isEmpty() ? field(12) : s.MyUserInfo.试卷号;

    const bool coins = s.MyUserInfo.信誉度 >= kMakerRightsLevel;
    m_comboCoins->setVisible(coins);
    m_comboCoins->setEnabled(coins);
    return true;
}

void FrmTianJia::moveToScreenTop()
{
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc)
        return;
    const QRect avail = sc->availableGeometry();
    // Centres the window across the screen and puts it at the top. A 1400-pixel window on a
    // 1280-pixel screen would start at -60; the lower limit of 0 keeps its left edge on the
    // screen.
    move(avail.x() + std::max(0, (avail.width() - frameGeometry().width()) / 2), avail.y());
}

// Sees events before their receivers do. A key press in this window is first offered to handleKey
// and then passed on by hand; mouse presses on the two picture-name boxes and the button bar
// trigger an action and continue to their target. The palette tracking comes first because it
// needs to see events whatever the later branches return.
bool FrmTianJia::eventFilter(QObject* watched, QEvent* event)
{
    trackPaletteTarget(watched, event);
    if (event->type() == QEvent::KeyPress && !m_forwardingKey) {
        auto* w = qobject_cast<QWidget*>(watched);
        // An open drop-down popup or a message box is a window of its own, so its keys fail this
        // test and take their normal course.
        if (isVisible() && w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(event);
            const bool moved = handleKey(k->key(), k->modifiers());
            // The focused control still gets the key (Home also moves the caret). It is
            // delivered here once, so that the key is not seen again on its way up to
            // the parents. A drop-down list does not: it would pick another item for
            // the question just moved to.
            QPointer<QWidget> target(w);
            if (target && !(moved && qobject_cast<QComboBox*>(target))) {
                // sendEvent passes through this same filter again. The flag makes that inner pass
                // return false, so the key reaches the control; without it the key would be
                // handled and sent again without end.
                m_forwardingKey = true;
                QCoreApplication::sendEvent(target, event);
                m_forwardingKey = false;
            }
            event->accept();
            // The control has already had the key, so the normal delivery is stopped here;
            // returning false would give it the same key twice.
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_txt[15] || watched == m_txt[19])) {
        txtFieldsClick(watched == m_txt[15] ? 15 : 19);
        // A line edit has no click signal, hence the filter. Returning false lets the press still
        // reach the box, which sets the focus and caret as usual.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_picButtons) {
        formClick();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the browsing keys their meaning. The result says whether the key asked to move to another
// question, not whether it was used: Esc, F11 and F12 act on pictures and still return false, so a
// focused drop-down list receives them.
bool FrmTianJia::handleKey(int key, Qt::KeyboardModifiers mods)
{
    // While a row is being edited or added, the keys belong to the text boxes alone, and PageDown
    // cannot leave the unfinished row.
    if (m_editFlag || m_addFlag)
        return false;
    // Masking leaves other modifiers out of the comparison, so Ctrl with PageUp on the numeric
    // keypad still counts. Ctrl+Shift+PageUp does not, and goes back one question instead of to
    // the first.
    const bool ctrlOnly = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    MekPicGif* pic1 = m_panel->picture(0);
    MekPicGif* pic2 = m_panel->picture(1);
    switch (key) {
    case Qt::Key_Escape:
        m_frameDaAn->hide();
        if (!pic1->isHidden())
            pic1->ZolBegin();
        return false;
    case Qt::Key_F12:
        m_frameDaAn->hide();
        if (!pic1->isHidden())
            pic1->ZolBigPic();
        return false;
    case Qt::Key_F11:
        // isHidden tells whether the viewer itself was hidden, not whether it can be seen: a
        // hidden parent does not make it true.
        if (!pic2->isHidden())
            pic2->ZolBigPic();
        return false;
    case Qt::Key_Home:
        cmdFirst();
        return true;
    case Qt::Key_End:
        cmdLast();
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

void FrmTianJia::keyPressEvent(QKeyEvent* e)
{
    // Esc never closes the editor (it has its own meaning while browsing), and Enter
    // presses no button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // QDialog would answer an Esc arriving here with reject(), which ends in done() and closes
        // the window. Accepting the event also stops it from travelling further.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmTianJia::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    formClick();
}

// The order matters for the focus: resetPictureViewers may give it to the Next button, and the
// question box then takes it over if it is not hidden.
void FrmTianJia::formClick()
{
    resetPictureViewers();
    if (!m_panel->questionBox()->isHidden())
        m_panel->questionBox()->setFocus();
}

void FrmTianJia::resetPictureViewers()
{
    // In single-question mode the Next button is hidden, so the focus stays where it was.
    if (!m_cmdNext->isHidden() && m_cmdNext->isEnabled())
        m_cmdNext->setFocus();
    for (int i = 0; i < 2; ++i) {
        if (!m_panel->picture(i)->isHidden())
            m_panel->picture(i)->ZolBegin();
    }
}

void FrmTianJia::comManSetup()
{
    AppState& s = app();
    s.ChuanDi_MoShi.clear();
    // Read before close(), while the boxes still hold the row. closingSteps itself clears just the
    // question's hand-over ID, so the paper ID set here outlasts it.
    s.ChuanDi_ShiJuanHao = field(12).trimmed();
    m_paperEditorRequested = true;
    close();
}

// Accepting, rejecting and closing a visible dialog all end here, which makes it the one place for
// the closing steps. They run before the base call, which hides the window and reports that it has
// finished.
void FrmTianJia::done(int result)
{
    closingSteps();
    QDialog::done(result);
}

void FrmTianJia::closingSteps()
{
    if (m_closed)
        return;
    // Set before the work starts, so a second done() arriving meanwhile returns at the test above
    // and the recount runs once per opening.
    m_closed = true;
    // Nothing is saved: a row being changed or added is not written.
    TongJi_TiShu(editor::paperToRecount(field(12), m_openedPaper));
    app().ChuanDi_FaBiaoHao.clear();
    m_records.close();
}

} // namespace vx
