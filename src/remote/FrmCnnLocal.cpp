/*
 * Lets the user choose between a typed server address and the default server, and runs the test of
 * that choice. The constructor builds the controls and fills them from app().BanBenInfo; the radio
 * buttons then call onOption(), which swaps the address box's text and enabled state. The save
 * button calls onSave(), which passes the choice to SheZhi_SiYouFuWuQi() or SheZhi_MoRenFuWuQi()
 * and closes the dialog only on true. The checked radio button and the box's text are the only
 * record of the choice until then.
 */
#include "remote/FrmCnnLocal.h"

#include "core/AppState.h"
#include "core/WebAddress.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"
#include "remote/ServerChoice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vx {

namespace {

// The callers place the notes 480 twips apart, so the fixed height of 420 leaves 60 twips between
// two wrapped notes.
QLabel* note(QWidget* parent, const char* name, const QString& text, int top)
{
    QLabel* l = ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(360, top, 7095, 420).font(ui::songTi(9));
    l->setWordWrap(true);
    return l;
}

} // namespace

FrmCnnLocal::FrmCnnLocal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCnnLocal"));
    setWindowTitle(QStringLiteral(" 设置专用服务器的网络地址"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 7815, 5310).size());
    ui::setWindowColour(this, 0x00F5EBE1);

    QLabel* title = ui::make<QLabel>(this, QStringLiteral("Lab标题"))
                        .text(QStringLiteral("设置网络考试或下载时专用的服务器地址"))
                        .twips(240, 180, 7335, 450)
                        .font(ui::songTi(14.25, true))
                        .fore(0x00800000);
    title->setAlignment(Qt::AlignCenter);

    m_optionFwq[0] = ui::make<QRadioButton>(this, QStringLiteral("OptionFwq0"))
                         .text(QStringLiteral("采用考试或下载专用服务器"))
                         .twips(600, 810, 5400, 360);
    m_optionFwq[1] = ui::make<QRadioButton>(this, QStringLiteral("OptionFwq1"))
                         .text(QStringLiteral("使用互联网上默认服务器"))
                         .twips(600, 1230, 5400, 360);
    // setChecked() does not emit clicked(), so onOption() does not run here; the end of the
    // constructor fills the box itself.
    m_optionFwq[0]->setChecked(true);

    ui::make<QLabel>(this, QStringLiteral("Label0")).text(QStringLiteral("在此输入服务器的网络地址：")).twips(600, 1785, 2895, 300);
    m_textFwq = ui::make<QLineEdit>(this, QStringLiteral("TextFwq")).twips(3480, 1725, 3735, 390);
    // The limit also cuts text set by code. The 12-character notice that onOption(1) puts here
    // fits.
    m_textFwq->setMaxLength(16);

    m_butSave = ui::make<QPushButton>(this, QStringLiteral("dcButSave"))
                    .text(QStringLiteral("用指定网址测试服务器，存储参数以备下次调用"))
                    .twips(600, 2340, 6615, 525);
    // Enter in the address box presses this button and so starts the test.
    m_butSave->setDefault(true);

    note(this, "Label1", QStringLiteral("为提高网络运行速度，正式考试时，一般采用局域网架设考试专用服务器。"), 3060);
    note(this, "Label2", QStringLiteral("从监考老师处获知专用服务器的网络地址，测试后，自动存入本地数据库。"), 3540);
    note(this, "Label3", QStringLiteral("请注意：每次重新启动程序后，自动采用默认值，需人工再次指定此地址。"), 4020);

    m_labelRead = ui::make<ClickLabel>(this, QStringLiteral("LabelRead"))
                      .twips(360, 4560, 7095, 570)
                      .font(ui::songTi(9))
                      .fore(0x00C00000)
                      .cursor(Qt::PointingHandCursor);
    m_labelRead->setWordWrap(true);

    connect(m_optionFwq[0], &QRadioButton::clicked, this, [this] { onOption(0); });
    connect(m_optionFwq[1], &QRadioButton::clicked, this, [this] { onOption(1); });
    connect(m_butSave, &QPushButton::clicked, this, &FrmCnnLocal::onSave);
    connect(m_labelRead, &ClickLabel::clicked, this, [] { DaKai_WangZhi(app().BanBenInfo.链接域名); });

    // Load: the last private address that passed its test, and the settings row's remark.
    m_textFwq->setText(app().BanBenInfo.原版说明);
    m_textFwq->setEnabled(true);
    m_labelRead->setText(app().BanBenInfo.备注);
}

// clicked() also comes from a radio button that is already checked, so choosing option 0 again
// replaces typed text with the stored address.
void FrmCnnLocal::onOption(int index)
{
    if (index == 0) {
        m_textFwq->setText(app().BanBenInfo.原版说明);
        m_textFwq->setEnabled(true);
    } else {
        // Display only: with this option checked, onSave() does not read the box.
        m_textFwq->setText(QStringLiteral("使用互联网默认服务器网址"));
        m_textFwq->setEnabled(false);
    }
}

void FrmCnnLocal::onSave()
{
    bool done = false;
    {
        // The inner block ends the busy pointer before accept() closes the window; the early
        // return for an empty address ends it too.
        WindowBusyPointer busy(this);
        if (m_optionFwq[0]->isChecked()) {
            // Trimming comes before the empty check, and the result goes back into the box so that
            // the user sees the very address being tested.
            const QString address = trimBlanks(m_textFwq->text());
            m_textFwq->setText(address);
            if (address.isEmpty()) {
                msgBox(QStringLiteral("服务器地址不能为空，请正确设置！"));
                return;
            }
            done = SheZhi_SiYouFuWuQi(address);
        } else {
            done = SheZhi_MoRenFuWuQi();
        }
    }
    // On failure nothing is shown from here; the dialog stays open with its entries for another
    // try.
    if (done)
        accept();
}

} // namespace vx
