/*
 * Shows the program's help text in a fixed-size dialog with two link buttons. The constructor lays
 * out the controls, puts the missing-file notice in the text box and then replaces it if
 * readHelpRtf returns RTF text. The file is read once, while the dialog is built, so a file copied
 * in later shows only in a new dialog.
 */
#include "mainwindow/FrmHelp.h"

#include "core/AppState.h"
#include "core/WebAddress.h"
#include "platform/notify/Notifier.h"
#include "platform/rtf/RtfReader.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QFile>
#include <QStringDecoder>
#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

// The help file's RTF, or nothing when it is missing, unreadable or not RTF.
QString readHelpRtf()
{
    // Folder and file name are joined without a separator, so ChengXuMuLu has to end with one. The
    // name is repeated in missingFileNotice, and the two must agree.
    QFile file(app().ChengXuMuLu + QStringLiteral("ZOL帮助.RTF"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Bytes outside the escapes are UTF-8 when they form valid UTF-8, else GBK, as the
    // RTF layer reads files.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding runs when the result is converted to QString, and hasError is meaningful only
    // after that, so the variable's type must not become auto.
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QStringDecoder("GBK")(bytes);
    return rtf::RtfReader::isRtf(text) ? text : QString();
}

} // namespace

QString FrmHelp::missingFileNotice()
{
    return QStringLiteral("\r\n  程序目录下缺少《ZOL帮助.RTF》，无法打开帮助文件!\r\n\r\n  请重新安装该软件，或拷入《ZOL帮助.RTF》。");
}

FrmHelp::FrmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("帮助文件"));
    setFont(ui::songTi(12));
    setFixedSize(ui::twipsRect(0, 0, 12510, 9225).size());
    ui::setWindowColour(this, 0x00FFFFFF);

    QLabel* top = ui::make<QLabel>(this, QStringLiteral("LabelTop"))
                      .text(QStringLiteral("开放的学习与培训平台"))
                      .twips(0, 120, 8895, 615)
                      .font(ui::songTi(21.75))
                      .fore(0x000000C0);
    top->setAlignment(Qt::AlignCenter);

    QPushButton* home = ui::make<QPushButton>(this, QStringLiteral("dcButton1"))
                            .text(QStringLiteral("访问首页"))
                            .twips(9120, 120, 1575, 450)
                            .font(ui::songTi(9));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open a web page.
    home->setAutoDefault(false);
    connect(home, &QPushButton::clicked, this, [] { DaKai_WangZhi(app().BanBenInfo.链接域名); });

    QPushButton* search = ui::make<QPushButton>(this, QStringLiteral("dcButton2"))
                              .text(QStringLiteral("百度新版本"))
                              .twips(10800, 120, 1575, 450)
                              .font(ui::songTi(9));
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [] { DaKai_WangZhi(programSearchAddress()); });

    m_box = ui::make<ui::RichTextBox>(this, QStringLiteral("RichTextBox1")).twips(0, 720, 12495, 8535);
    m_box->setBoxFont(ui::songTi(18));
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A missing, unreadable or non-RTF file gives the same empty text below, and the notice set
    // here then simply stays.
    m_box->setText(missingFileNotice());
    const QString rtf = readHelpRtf();
    if (!rtf.isEmpty())
        m_box->setTextRtf(rtf);
}

} // namespace vx
