/*
 * Holds a rich box and a plain box with RTF source side by side and carries text between them when
 * a button is pressed, never while typing. Reading the stored format fills both boxes, but writing
 * takes the plain box alone, so formatting done in the rich box is stored only after RTF --> TXT
 * has brought it over. The plain box is read and filled through textBoxText and setTextBoxText,
 * which keep CR LF outside and '\n' inside. The format buttons work on the rich box, and 全控件
 * chooses between the whole box and the selection for most of them.
 */
#include "papers/FrmGeShi.h"

#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/WritePassword.h"
#include "papers/CrLfBox.h"
#include "platform/notify/Notifier.h"
#include "platform/text/CodeValues.h"
#include "platform/text/RtfPars.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vx {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Red is in the low byte and blue in the third, the reverse of the usual RRGGBB notation.
constexpr quint32 kRed = 0x000000FF; // BGR
constexpr quint32 kBlue = 0x00FF0000;
constexpr quint32 kBlack = 0x00000000;
const QString kRoman = QStringLiteral("Times New Roman");

std::optional<QString> askPasswordInDialog(QWidget* parent)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QStringLiteral("输入密码"), QStringLiteral("必须输入[写入操作]的密码。"),
                                                QLineEdit::Password, QString(), &ok);
    // getText returns an empty string for a cancelled dialog as well as for an empty entry; ok is
    // what separates the two.
    if (!ok)
        return std::nullopt;
    return typed;
}

} // namespace

FrmGeShi::FrmGeShi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmGeShi"));
    setWindowTitle(QStringLiteral(" 测试并设置：导出RTF试题时，所用标题的格式串"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 13800, 9240).size());
    // The default asker, so that onWriteFormat has something to call when setPasswordAsker was
    // never used.
    m_askPassword = [this] { return askPasswordInDialog(this); };
    buildControls();
}

// Creates the controls, gives them their first texts and connects them. The order matters at the
// end: the counting handlers are connected last, after the boxes have been filled.
void FrmGeShi::buildControls()
{
    ui::make<QLabel>(this, QStringLiteral("Label01")).text(QStringLiteral("RTF内容")).twips(240, 120, 2400, 300);
    m_label02 = ui::make<QLabel>(this, QStringLiteral("Label02")).text(QStringLiteral("RTF的字符数")).twips(3240, 120, 3360, 300);
    m_rtxtBox1 = ui::make<ui::RichTextBox>(this, QStringLiteral("RtxtBox1"))
                     .tip(QStringLiteral("RTF输入，可输入上标、下标、粗体、斜体等格式文本。"))
                     .twips(240, 450, 6360, 5400);
    m_rtxtBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rtxtBox1->setBoxFont(ui::designFont(kRoman, 20.25));
    m_rtxtBox1->setText(QStringLiteral("RtxtBox1"));

    ui::make<QLabel>(this, QStringLiteral("Label03")).text(QStringLiteral("TXT内容")).twips(7200, 120, 2400, 300);
    m_label04 = ui::make<QLabel>(this, QStringLiteral("Label04")).text(QStringLiteral("TXT的字符数")).twips(10200, 120, 3360, 300);
    m_textBox1 = ui::make<QPlainTextEdit>(this, QStringLiteral("TextBox1")).font(ui::songTi(14.25)).twips(7200, 450, 6360, 5400);
    setTextBoxText(QStringLiteral("TextBox1") + kCrLf);
    // The counts show their design captions until the boxes first change.
    m_label02->setText(QStringLiteral("RTF的字符数"));
    m_label04->setText(QStringLiteral("TXT的字符数"));

    const QString commandTip = QStringLiteral("命 令 按 钮");
    auto button = [&](const char* name, const QString& caption, int left, int top) {
        QPushButton* b = ui::make<QPushButton>(this, QString::fromUtf8(name)).text(caption).tip(commandTip).twips(left, top, 2040, 480);
        // Push buttons in a QDialog are auto-default, and Enter could then press one unasked.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* but01 = button("dcBut01", QStringLiteral("读入 -- 格式串"), 240, 6060);
    QPushButton* but02 = button("dcBut02", QStringLiteral("RTF --> TXT"), 2400, 6060);
    QPushButton* but03 = button("dcBut03", QStringLiteral("TXT --> RTF"), 4560, 6060);
    QPushButton* but05 = button("dcBut05", QStringLiteral("TXT --> ASC"), 7200, 6060);
    QPushButton* but04 = button("dcBut04", QStringLiteral("写入 -- 格式串"), 11520, 6060);
    m_checkKongJian = ui::make<QCheckBox>(this, QStringLiteral("CheckKongJian")).text(QStringLiteral("全控件")).twips(9480, 6120, 1800, 360);

    connect(but01, &QPushButton::clicked, this, &FrmGeShi::onReadFormat);
    // The RTF source replaces the whole plain text, and the plain box's undo history goes with it,
    // as setPlainText clears both.
    connect(but02, &QPushButton::clicked, this, [this] { setTextBoxText(m_rtxtBox1->textRtf()); });
    connect(but03, &QPushButton::clicked, this, [this] { m_rtxtBox1->setTextRtf(textBoxText()); });
    connect(but04, &QPushButton::clicked, this, &FrmGeShi::onWriteFormat);
    connect(but05, &QPushButton::clicked, this, &FrmGeShi::onCodes);

    // One button with its two actions, for the whole box and for the selection. The fontName and
    // fontSize helpers build just the action pair and leave name null; named must fill in name and
    // caption before button() uses them.
    struct FontButton {
        const char* name;
        QString caption;
        std::function<void(ui::RichTextBox*)> wholeBox;
        std::function<void(ui::RichTextBox*)> selection;
    };
    auto fontName = [](const QString& name) {
        // The actions keep their own copy of the name, since they run long after this method has
        // returned.
        return FontButton{nullptr, QString(), [name](ui::RichTextBox* b) { b->setBoxFontName(name); },
                          [name](ui::RichTextBox* b) { b->setSelFontName(name); }};
    };
    auto fontSize = [](double points) {
        return FontButton{nullptr, QString(), [points](ui::RichTextBox* b) { b->setBoxFontSize(points); },
                          [points](ui::RichTextBox* b) { b->setSelFontSize(points); }};
    };
    auto named = [](FontButton f, const char* name, const QString& caption) {
        f.name = name;
        f.caption = caption;
        return f;
    };
    const FontButton rowA[] = {
        {"dcButA1", QStringLiteral("黑体字"), [](ui::RichTextBox* b) { b->setBoxBold(true); },
         [](ui::RichTextBox* b) { b->setSelBold(true); }},
        {"dcButA2", QStringLiteral("斜体字"), [](ui::RichTextBox* b) { b->setBoxItalic(true); },
         [](ui::RichTextBox* b) { b->setSelItalic(true); }},
        named(fontName(QStringLiteral("宋体")), "dcButA3", QStringLiteral("宋体字体")),
        named(fontName(QStringLiteral("仿宋_GB2312")), "dcButA4", QStringLiteral("仿宋字体")),
        named(fontName(kRoman), "dcButA5", QStringLiteral("Roman字体")),
        named(fontName(QStringLiteral("楷体_GB2312")), "dcButA6", QStringLiteral("楷体字体")),
        named(fontSize(28), "dcButB1", QStringLiteral("特大字体")),
        named(fontSize(24), "dcButB2", QStringLiteral("大字体")),
    };
    // Six buttons fill the first row and the other two start the second: index 7 gives column 1,
    // so left 240 + 2220 = 2460 and top 6780 + 660 = 7440. 全为默认 and the colours continue that row
    // from column 2.
    int index = 0;
    for (const FontButton& f : rowA) {
        const int row = index < 6 ? 0 : 1;
        const int column = index < 6 ? index : index - 6;
        QPushButton* b = button(f.name, f.caption, 240 + column * 2220, 6780 + row * 660);
        // f is captured by copy because rowA is gone once this method returns.
        connect(b, &QPushButton::clicked, this, [this, f] {
            // The whole box when 全控件 is ticked, else the selection.
            if (m_checkKongJian->isChecked())
                f.wholeBox(m_rtxtBox1);
            else
                f.selection(m_rtxtBox1);
        });
        ++index;
    }
    // Replaces the general tip that button() gave. The lookup needs the object name used in rowA;
    // if that is renamed alone, findChild returns null here.
    findChild<QPushButton*>(QStringLiteral("dcButA1"))->setToolTip(QStringLiteral("通常针对选定字符；不选定字符时，就针对全文。"));

    QPushButton* butB3 = button("dcButB3", QStringLiteral("全为默认"), 240 + 2 * 2220, 7440);
    connect(butB3, &QPushButton::clicked, this, &FrmGeShi::onDefaults);
    // The colours act on the selection whether 全控件 is ticked or not.
    const struct {
        const char* name;
        QString caption;
        quint32 bgr;
    } colours[] = {
        {"dcButB4", QStringLiteral("红色字"), kRed},
        {"dcButB5", QStringLiteral("蓝色字"), kBlue},
        {"dcButB6", QStringLiteral("黑色字"), kBlack},
    };
    // The colours take columns 3 to 5 of the second row, right of 全为默认: the first starts at 240 +
    // 3 * 2220 = 6900.
    index = 3;
    for (const auto& c : colours) {
        QPushButton* b = button(c.name, c.caption, 240 + index * 2220, 7440);
        const quint32 bgr = c.bgr;
        connect(b, &QPushButton::clicked, this, [this, bgr] { m_rtxtBox1->setSelColor(bgr); });
        ++index;
    }

    m_labelTiShi = ui::make<ClickLabel>(this, QStringLiteral("LabelTiShi"))
                       .text(QStringLiteral("软件中设定：最大字体 28 号；大字体 24 号；常规字体 20 号；中字体 17 号；小字体 14号。"
                                            "上标及下标时，最小为 10 号字。"))
                       .twips(240, 8280, 13320, 600)
                       .fore(0x00800000);
    m_labelTiShi->setAlignment(Qt::AlignCenter);
    m_labelTiShi->setWordWrap(true);
    // The hint is also a command: a click puts the plain text through CollapseRtfPars and back
    // into the box.
    connect(m_labelTiShi, &ClickLabel::clicked, this, [this] { setTextBoxText(CollapseRtfPars(textBoxText())); });

    // Connected after the boxes received their first texts, which is why the design captions
    // survive until an edit.
    connect(m_rtxtBox1, &QTextEdit::textChanged, this, [this] {
        m_label02->setText(QStringLiteral("有效txt字符：") + QString::number(m_rtxtBox1->text().size()) + QStringLiteral(" 个"));
    });
    connect(m_textBox1, &QPlainTextEdit::textChanged, this, [this] {
        // Counts the text with CR LF breaks, so a break adds two: "ab", a break and "cd" make 6.
        m_label04->setText(QStringLiteral("所有字符数：") + QString::number(textBoxText().size()) + QStringLiteral(" 个"));
    });
}

QString FrmGeShi::textBoxText() const { return crLfText(m_textBox1); }

void FrmGeShi::setTextBoxText(const QString& text) { setCrLfText(m_textBox1, text); }

void FrmGeShi::onReadFormat()
{
    // The copy read at start-up, which is what the RTF export uses.
    const QString format = app().BanBenInfo.格式串;
    // Both boxes are filled from the stored string, not one from the other, so the plain box shows
    // it as stored and not as the rich box would write it.
    m_rtxtBox1->setTextRtf(format);
    setTextBoxText(format);
}

void FrmGeShi::onCodes()
{
    // Taken with CR LF, so a line break is handed to the code lists as two characters. The lists
    // then replace the content of the rich box, while the plain box keeps its text.
    const QString raw = textBoxText();
    m_rtxtBox1->setText(QStringLiteral("Asc值：") + AscValueList(raw) + kCrLf + QStringLiteral("AscW值：") + AscWValueList(raw));
}

// Password first, then the confirmation, then the write. A wrong password or a No ends it without
// a message and with the row untouched.
void FrmGeShi::onWriteFormat()
{
    const std::optional<QString> typed = m_askPassword();
    // A cancelled dialog answers "", which never matches.
    if (!isWritePassword(typed.value_or(QString())))
        return;
    if (!msgYesNo(QStringLiteral("是否将TXT信息存为数据库的Psys格式串？"), QStringLiteral("是否保存？")))
        return;
    // Only the row changes: the start-up copy stays until the next start.
    if (XieRuGeShiChuan(textBoxText()))
        msgBox(QStringLiteral("写入[Psys格式串] OK！"));
}

void FrmGeShi::onDefaults()
{
    ui::RichTextBox* box = m_rtxtBox1;
    if (m_checkKongJian->isChecked()) {
        box->setBoxBold(false);
        box->setBoxItalic(false);
        box->setBoxFontName(kRoman);
        // 20 is the regular size (常规字体) named in the hint label; the box itself opens at 20.25.
        box->setBoxFontSize(20);
        box->setBoxUnderline(false);
    } else {
        box->setSelBold(false);
        box->setSelItalic(false);
        box->setSelFontName(kRoman);
        box->setSelFontSize(20);
    }
    // Colour and offset go through the selection in both modes, as the colour buttons do. Offset 0
    // puts raised or lowered text back on the baseline.
    box->setSelColor(kBlack);
    box->setSelCharOffset(0);
}

} // namespace vx
