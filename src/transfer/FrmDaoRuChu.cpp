/*
 * Builds the import and export window in code, at a fixed size and with positions in twips, and
 * brings it to its first state. The constructor creates the controls row by row, connects their
 * signals and then loads the start values. Both modes share the same controls, and switchMode is
 * run whenever the other mode is chosen. The controls are children of the window, which deletes
 * them with itself.
 */
#include "transfer/FrmDaoRuChu.h"

#include "core/AppState.h"
#include "core/MekMain.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextFit.h"
#include "transfer/FrmDaoRuChuTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace vx {

namespace {

// In twips (1/1440 inch). The text boxes end at 720 + 14310 = 15030, which leaves 240 to the right
// edge of the 15270 wide window, the same margin as kLeft.
constexpr int kLeft = 240;
constexpr int kRowHeight = 390;
constexpr int kBoxLeft = 720;
constexpr int kBoxWidth = 14310;

QString defaultDialog(QWidget* parent, const QString& title, const QString& filter, bool save)
{
    // SaveTextFile asks before it replaces a file: the dialog does not ask as well.
    return save ? QFileDialog::getSaveFileName(parent, title, QDir::homePath(), filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    QPushButton* b = ui::make<QPushButton>(parent, name).text(caption).tip(tip);
    b->setAutoDefault(false); // Enter never runs the import or export
    return b;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// named after it are shown. m_fileDialog holds a callable that opens the real file dialog with
// this window as parent.
FrmDaoRuChu::FrmDaoRuChu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_fileDialog([this](const QString& title, const QString& filter, bool save) {
        return defaultDialog(this, title, filter, save);
    })
{
    setObjectName(QStringLiteral("FrmDaoRuChu"));
    setWindowTitle(QStringLiteral("智能导入或导出试题"));
    // Set before the controls exist: they inherit this font as children, and buildBufferFields
    // measures its captions to size them.
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 15270, 10470).size());
    buildModeRow();
    buildOptionRows();
    buildSelectors();
    buildRichBoxes();
    buildBufferFields();
    // Connecting needs the controls, so the build steps come first. Form_Load comes last because
    // it fills controls from several of those steps.
    connectHandlers();
    Form_Load();
}

// Both radio buttons have the same parent, so Qt keeps them exclusive. Push buttons are 420 high
// and boxes 390, so a button starts 15 higher to share the middle line: 105 + 210 = 120 + 195 =
// 315.
void FrmDaoRuChu::buildModeRow()
{
    m_optionDaoRu = ui::make<QRadioButton>(this, QStringLiteral("OptionDaoRu"))
                        .text(QStringLiteral("从Txt文件智能导入试题"))
                        .font(ui::songTi(12, true))
                        .twips(kLeft, 120, 3720, kRowHeight);
    m_optionDaoChu = ui::make<QRadioButton>(this, QStringLiteral("OptionDaoChu"))
                         .text(QStringLiteral("智能导出试题至格式文件"))
                         .font(ui::songTi(12, true))
                         .twips(4080, 120, 3720, kRowHeight);
    m_comWenJian = button(this, QStringLiteral("ComWenJian"), QStringLiteral("设置文件"),
                          QStringLiteral("设置导入或导出试题的对应文件"));
    m_comWenJian->setGeometry(ui::twipsRect(7920, 105, 1320, 420));
    m_txtWenJian = ui::make<QLineEdit>(this, QStringLiteral("TxtWenJian"))
                       .tip(QStringLiteral("导入或导出试题的对应文件"))
                       .twips(9360, 120, 5670, kRowHeight);
    m_txtWenJian->setReadOnly(true);

    m_comShiJuan = button(this, QStringLiteral("ComShiJuan"), QStringLiteral("当前试卷"),
                          QStringLiteral("当前试卷，显示其标题及题数"));
    m_comShiJuan->setGeometry(ui::twipsRect(kLeft, 585, 1320, 420));
    m_txtShiJuan = ui::make<QLineEdit>(this, QStringLiteral("TxtShiJuan")).twips(1680, 600, 5520, kRowHeight);
    m_txtShiJuan->setReadOnly(true);
    m_labShiJuan = ui::make<QLabel>(this, QStringLiteral("LabShiJuan"))
                       .tip(QStringLiteral("试卷内现有的试题数"))
                       .twips(7320, 630, 1200, 330);
}

void FrmDaoRuChu::buildOptionRows()
{
    const auto check = [this](const char* name, int left, int top, int width) {
        return ui::make<QCheckBox>(this, QString::fromUtf8(name)).twips(left, top, width, kRowHeight).get();
    };
    m_checkKongHang = check("CheckKongHang", 8640, 600, 1680);
    m_checkBianHao = check("CheckBianHao", 10380, 600, 1680);
    m_checkJieDa = check("CheckJieDa", 12120, 600, 1260);
    m_checkGeShi = check("CheckGeShi", 13440, 600, 1620);
    // Two fixed rules of the import, shown and never read.
    m_checkHanZi = check("CheckHanZi", kLeft, 1080, 1800);
    m_checkHanZi->setText(QStringLiteral("清除汉字空格"));
    m_checkHanZi->setToolTip(QStringLiteral("导入试题时，所有汉字大空格，必须转换为英文小空格。"));
    m_checkKongGe = check("CheckKongGe", 2100, 1080, 1800);
    m_checkKongGe->setText(QStringLiteral("删除连续空格"));
    m_checkKongGe->setToolTip(QStringLiteral("导入试题时，必须把连续的空格缩减为一个小空格。"));
    for (QCheckBox* fixed : {m_checkHanZi, m_checkKongGe}) {
        fixed->setChecked(true);
        fixed->setEnabled(false);
    }

    // This label spans 4080 to 7800 and so runs beneath the count box, LabelYou2 and part of the
    // share box. Qt stacks later siblings above earlier ones, so it must be created before them.
    m_labelYou1 = ui::make<QLabel>(this, QStringLiteral("LabelYou1")).twips(4080, 1110, 3720, 330);
    m_combo题数 = ui::make<QComboBox>(this, QStringLiteral("Combo题数"))
                      .tip(QStringLiteral("导出试题的总数"))
                      .twips(4920, 1080, 1200, kRowHeight);
    // Holds the items for a 信誉度 of 0 at first; Form_Load appends those that the user's own value
    // adds.
    m_combo题数->addItems(exportCountItems(0));
    m_labelYou2 = ui::make<QLabel>(this, QStringLiteral("LabelYou2"))
                      .text(QStringLiteral("单选题占"))
                      .twips(6240, 1110, 960, 330);
    m_combo比例 = ui::make<QComboBox>(this, QStringLiteral("Combo比例"))
                      .tip(QStringLiteral("单选题在试题总数中的比例"))
                      .twips(7260, 1080, 1080, kRowHeight);
    m_combo比例->addItems(exportShareItems());
}

void FrmDaoRuChu::buildSelectors()
{
    const QString captions[5] = {QStringLiteral("位置："), QStringLiteral("阶段："), QStringLiteral("类别："),
                                 QStringLiteral("题型："), QStringLiteral("辅助：")};
    for (int i = 0; i < 5; ++i) {
        // The five columns start at 240, 3240, 6240, 9240 and 12240. Each takes 720 for the
        // caption and 2160 for the list, leaving a gap of 120.
        const int left = kLeft + i * 3000;
        const QString n = QString::number(i + 1);
        m_lblLabels[i] = ui::make<QLabel>(this, QStringLiteral("lblLabels") + n)
                             .text(captions[i])
                             .tip(QStringLiteral("设置此参数，将应用于所有操作的试题中。"))
                             .twips(left, 1590, 720, 330);
        // The list must be created before its name box, which has to be stacked above it. Object
        // names count from 1, array indexes from 0.
        m_comboDrop[i] = ui::make<QComboBox>(this, QStringLiteral("ComboDrop") + n).twips(left + 720, 1560, 2160, kRowHeight);
        // The name box lies over its list so that only the list's arrow shows beside it.
        m_textDrop[i] = ui::make<QLineEdit>(this, QStringLiteral("TextDrop") + n)
                            .tip(QStringLiteral("请点击下拉列表，输入相关数据"))
                            .twips(left + 720, 1560, 2160 - (i == 3 ? 285 : 240), kRowHeight);
        m_textDrop[i]->setReadOnly(true);
        m_txtFields[i] = ui::make<QLineEdit>(this, QStringLiteral("txtFields") + n).hidden();
    }
}

void FrmDaoRuChu::buildRichBoxes()
{
    // Index i is the place in m_rtxtBox: 0 the question, 1 to 5 the options A to E, 6 the
    // explanation and 7 the hidden helper. Object names count from 1, so index 7 is RtxtBox8.
    const auto box = [this](int i, int top, int height, int maxLength) {
        ui::RichTextBox* b = ui::make<ui::RichTextBox>(this, QStringLiteral("RtxtBox%1").arg(i + 1))
                                 .twips(kBoxLeft, top, kBoxWidth, height);
        b->setLocked(true);
        b->setMaxLength(maxLength);
        // The option boxes are exactly 600 high and therefore get no scroll bar; the higher boxes
        // show one at all times.
        b->setVerticalScrollBarPolicy(height > 600 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_rtxtBox[i] = b;
    };
    box(0, 2040, 2100, 500);
    // The question has no caption beside it, so its box is moved left to 240 and widened to 14310
    // + 720 - 240 = 14790, which keeps the right edge at 15030.
    m_rtxtBox[0]->setGeometry(ui::twipsRect(kLeft, 2040, kBoxWidth + kBoxLeft - kLeft, 2100));
    const QString letters[5] = {QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ"), QStringLiteral("Ｄ"),
                                QStringLiteral("Ｅ")};
    for (int i = 0; i < 5; ++i) {
        // The option rows start at 4200, 4830, 5460, 6090 and 6720; the last ends at 7320, 60
        // above the explanation.
        const int top = 4200 + i * 630;
        m_labOption[i] = ui::make<QLabel>(this, QStringLiteral("Lab") + QChar(u'A' + i))
                             .text(letters[i])
                             .font(ui::songTi(15, true))
                             .twips(kLeft, top, 420, 600);
        box(i + 1, top, 600, 100);
    }
    m_labJieDa = ui::make<QLabel>(this, QStringLiteral("LabJieDa")).text(QStringLiteral("解答")).twips(kLeft, 7380, 480, 1080);
    box(6, 7380, 1080, 500);
    box(7, 7380, 1080, 0);
    m_rtxtBox[7]->hide(); // RtxtBox8 only turns plain text into RTF
}

void FrmDaoRuChu::buildBufferFields()
{
    m_labDaAn = ui::make<QLabel>(this, QStringLiteral("LabDaAn")).text(QStringLiteral("答案")).twips(kLeft, 8610, 480, 330);
    m_txtDaAn = ui::make<QLineEdit>(this, QStringLiteral("txtDaAn"))
                    .tip(QStringLiteral("正确答案：优先使用大写字母。"))
                    .twips(kBoxLeft, 8580, 2160, kRowHeight);
    // Up to 20 characters typed; the program's own answers are shown whole.
    m_txtDaAn->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,20}")), m_txtDaAn));
    m_textNeiRong = ui::make<QLineEdit>(this, QStringLiteral("TextNeiRong")).hidden();

    // Two rows of captions and boxes, each as wide as the design says or as its text
    // needs in the fonts installed here, whichever is more.
    int left = 3000;
    int top = 8580;
    // Captures left and top by reference: each call places a caption and its box at left, then
    // moves left past them. The order of calls is thus the order on screen, and a widened field
    // pushes the later ones to the right. At the design widths txtUser is followed by a field at
    // 3000 + 780 + 1500 + 60 = 5340.
    const auto field = [&](const char* name, const char* caption, int labelWidth, int boxWidth,
                           const QString& longest = QString()) {
        const QString boxName = QString::fromUtf8(name);
        QLabel* label = ui::make<QLabel>(this, QStringLiteral("Lab_") + boxName).text(QString::fromUtf8(caption));
        labelWidth = ui::labelWidthTwips(label, labelWidth);
        label->setGeometry(ui::twipsRect(left, top + 30, labelWidth, 330));
        QLineEdit* box = ui::make<QLineEdit>(this, boxName);
        boxWidth = ui::lineEditWidthTwips(box, longest, boxWidth);
        box->setGeometry(ui::twipsRect(left + labelWidth, top, boxWidth, kRowHeight));
        box->setEnabled(false);
        left += labelWidth + boxWidth + 60;
        return box;
    };
    m_txtUser = field("txtUser", "用 户 号", 780, 1500);
    // Question IDs have up to 20 characters: the paper's ID and a four-digit sequence.
    m_txtFaBiaoID = field("txtFaBiaoID", "发表号", 600, 2280, QStringLiteral("单机用户K26C00010001"));
    m_txtBiaoQing = field("txtBiaoQing", "表情", 420, 540);
    m_txtXinYu = field("txtXinYu", "信誉", 420, 420);
    m_txtFaBiaoRi = field("txtFaBiaoRi", "发表日", 600, 1440);
    m_txtXiuGaiRi = field("txtXiuGaiRi", "修改日", 600, 1440);
    // Starts the second row; field() sees the new left and top. At the design widths the row above
    // ends at 14340, which leaves 690 for wider fonts before the 15030 edge.
    left = kLeft;
    top = 9060;
    m_txtMiaoShu = field("txtMiaoShu", "答题秒数", 780, 540);
    m_txtShunXu = field("txtShunXu", "顺序", 420, 720);
    m_txtShunXu->setToolTip(QStringLiteral("自动以10为间隔顺序号"));
    m_txtDeFenShu = field("txtDeFenShu", "得分数", 600, 540);
    m_txtXuNiJin = field("txtXuNiJin", "虚拟金", 600, 540);
    m_txtXiuGaiShu = field("txtXiuGaiShu", "修改数:", 660, 540);
    m_txtDaTiShu = field("txtDaTiShu", "答题数:", 660, 540);
    m_txtDaDuiShu = field("txtDaDuiShu", "答对数:", 660, 540);
    m_txtShangChuShu = field("txtShangChuShu", "上传数", 600, 540);
    m_txtXiaZaiShu = field("txtXiaZaiShu", "页码", 420, 720);

    m_dcBut帮助 = button(this, QStringLiteral("dcBut帮助"), QStringLiteral("帮助文档"), QStringLiteral("打开帮助文档"));
    m_dcBut帮助->setGeometry(ui::twipsRect(8880, 9600, 1800, 660));
    m_dcBut执行 = button(this, QStringLiteral("dcBut执行"), QString(), QStringLiteral("命 令 按 钮"));
    m_dcBut执行->setGeometry(ui::twipsRect(10920, 9600, 4110, 660));
    m_dcBut执行->setFont(ui::songTi(12, true));
}

void FrmDaoRuChu::connectHandlers()
{
    // A change of mode makes both radio buttons emit toggled, one with false and one with true;
    // the test lets switchMode run once for each change.
    connect(m_optionDaoRu, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            switchMode(true);
    });
    connect(m_optionDaoChu, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            switchMode(false);
    });
    connect(m_comWenJian, &QPushButton::clicked, this, [this] { ComWenJian_Click(); });
    connect(m_txtWenJian, &QLineEdit::textChanged, this, [this] { TxtWenJian_Change(); });
    // activated comes from a choice by the user, even of the entry already shown, and not from
    // setCurrentIndex, so setting a list in code does not run the handler. i is captured by value
    // because the signal comes after the loop has ended.
    for (int i = 0; i < 5; ++i)
        connect(m_comboDrop[i], &QComboBox::activated, this, [this, i] { ComboDrop_Click(i); });
    connect(m_dcBut执行, &QPushButton::clicked, this, [this] { dcBut执行_Click(); });
    connect(m_dcBut帮助, &QPushButton::clicked, this, [this] { dcBut帮助_Click(); });
}

void FrmDaoRuChu::Form_Load()
{
    InitMoRenDeFen();
    showPaper(QStringLiteral("道"));
    LoadDropLists();
    {
        // Checking the button would emit toggled and run switchMode(true) a second time. With its
        // signals blocked, only the direct call below runs it, and the block ends at the brace
        // before that call.
        const QSignalBlocker quiet(m_optionDaoRu);
        m_optionDaoRu->setChecked(true);
    }
    switchMode(true);
    // mid() skips as many items as the box already holds: with 5 in the box and 8 in the user's
    // list, the last 3 are appended. This relies on the user's list beginning with the same items
    // as the list for 0.
    m_combo题数->addItems(exportCountItems(app().MyUserInfo.信誉度).mid(m_combo题数->count()));
    // Index 4 is the fifth entry; it is chosen once the list is complete.
    m_combo题数->setCurrentIndex(4);
    m_combo比例->setCurrentIndex(4);
}

void FrmDaoRuChu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        dcBut帮助_Click();
        return;
    }
    // Other keys keep the dialog's own handling, such as Escape closing the window.
    QDialog::keyPressEvent(e);
}

} // namespace vx
