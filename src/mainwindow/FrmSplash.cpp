#include "mainwindow/FrmSplash.h"

#include "platform/notify/Notifier.h"
#include "platform/ui/Geometry.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

namespace vx {

namespace {

// The texts a version resource carried: company, legal notice, description, comment.
const char* const kVersionTexts[4] = {
    "Lumo题库开发组",
    "版权所有 (C) 2026 Lumo题库开发组",
    "题库学习、模拟测试与在线考试程序",
    "本程序受著作权法保护，请勿非法复制与传播。",
};

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect twips, double points, bool bold,
                 const QColor& colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* lab = new QLabel(text, parent);
    lab->setObjectName(QString::fromUtf8(name));
    lab->setGeometry(ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    lab->setFont(f);
    lab->setAlignment(align);
    if (colour.isValid()) {
        QPalette p = lab->palette();
        p.setColor(QPalette::WindowText, colour);
        lab->setPalette(p);
    }
    return lab;
}

} // namespace

FrmSplash::FrmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(ui::twipsRect(0, 0, 7455, 4875).size());
    const QColor darkBlue(0, 0, 128), darkRed(128, 0, 0);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twipsRect(45, -15, 7380, 4830));

    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setGeometry(ui::twipsRect(120, 240, 2550, 3300));
    logo->setAlignment(Qt::AlignCenter);
    logo->setText(QStringLiteral("Lumo"));
    logo->setFont(QFont(QStringLiteral("宋体"), 28, QFont::Bold));

    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    addLabel(frame, "lblCompanyProduct", QStringLiteral("软件信息："), {2880, 360, 1800, 360}, 18, false, darkBlue);
    auto* product = addLabel(frame, "lblProductName", kAppTitle, {2880, 1080, 4440, 645}, 32.25, true, darkRed);
    product->adjustSize();
    addLabel(frame, "lblPlatform", QStringLiteral("运行于各种Linux桌面平台"), {3855, 2040, 3150, 300}, 15, false, {},
             Qt::AlignRight | Qt::AlignVCenter);
    auto* version = addLabel(frame, "lblVersion",
                             QStringLiteral("版本（Version）： ") + QString::number(v.majorVersion()) + QLatin1Char('.')
                                 + QString::number(v.minorVersion()) + QLatin1Char('.')
                                 + QString::number(v.microVersion()),
                             {6480, 2520, 510, 240}, 12, true, {}, Qt::AlignRight | Qt::AlignVCenter);
    // Auto-size keeps the right edge where the design put it.
    const int right = version->geometry().right();
    version->adjustSize();
    version->move(right - version->width() + 1, version->y());
    addLabel(frame, "lblCompany", QString::fromUtf8(kVersionTexts[0]), {4560, 3000, 2655, 255}, 9.75, true, {});
    addLabel(frame, "lblCopyright", QString::fromUtf8(kVersionTexts[1]), {4560, 3360, 2655, 255}, 9.75, true, {});
    addLabel(frame, "lblDescribe", QString::fromUtf8(kVersionTexts[2]), {240, 3840, 6855, 360}, 12, false, darkBlue);
    addLabel(frame, "lblWarning", QString::fromUtf8(kVersionTexts[3]), {240, 4320, 6855, 360}, 12, false, darkBlue);

    auto* shut = new QPushButton(QStringLiteral("关闭"), frame);
    shut->setObjectName(QStringLiteral("dcButShut"));
    shut->setGeometry(ui::twipsRect(6240, 240, 975, 420));
    QFont bf(QStringLiteral("宋体"));
    bf.setPointSizeF(14.25);
    shut->setFont(bf);
    connect(shut, &QPushButton::clicked, this, &QDialog::accept);
    setCursor(Qt::ArrowCursor);
}

} // namespace vx
