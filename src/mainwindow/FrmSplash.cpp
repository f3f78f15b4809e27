#include "mainwindow/FrmSplash.h"

#include "platform/notify/Notifier.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextFit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

#include <algorithm>

namespace vx {

namespace {

constexpr quint32 kDarkBlue = 0x00800000;
constexpr quint32 kDarkRed = 0x00000080;

// The texts a version resource carried: company, legal notice, description, comment.
const char* const kVersionTexts[4] = {
    "Lumo题库开发组",
    "版权所有 (C) 2026 Lumo题库开发组",
    "题库学习、模拟测试与在线考试程序",
    "本程序受著作权法保护，请勿非法复制与传播。",
};

// Texts right of the logo stay right of it; every text stays inside the frame.
constexpr int kTextsLeft = 2880;
constexpr int kFrameLeft = 240;
constexpr int kFrameRight = 7260;

// A label of the design, widened where its text needs more room in the fonts installed
// here: a right-aligned one to the left, any other to the right and, at the frame's
// edge, to the left, never over the logo (or past the frame for those below it).
ui::Control<QLabel> addLabel(QWidget* parent, const char* name, const QString& text, QRect twips, double points,
                             bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto lab = ui::make<QLabel>(parent, QString::fromUtf8(name))
                   .text(text)
                   .twips(twips.x(), twips.y(), twips.width(), twips.height())
                   .font(ui::songTi(points, bold));
    lab->setAlignment(align);
    const int leftmost = twips.x() >= kTextsLeft ? kTextsLeft : kFrameLeft;
    const int width = std::min(ui::labelWidthTwips(lab, twips.width()), kFrameRight - leftmost);
    int left = twips.x();
    if (align & Qt::AlignRight)
        left = twips.x() + twips.width() - width;
    left = std::max(leftmost, std::min(left, kFrameRight - width));
    lab->setGeometry(ui::twipsRect(left, twips.y(), width, twips.height()));
    return lab;
}

} // namespace

FrmSplash::FrmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(ui::twipsRect(0, 0, 7455, 4875).size());
    QFrame* frame = ui::make<QFrame>(this, QStringLiteral("fraMainFrame")).twips(45, -15, 7380, 4830);
    frame->setFrameShape(QFrame::Box);

    QLabel* logo = ui::make<QLabel>(frame, QStringLiteral("picLogo"))
                       .twips(120, 240, 2550, 3300)
                       .text(QStringLiteral("Lumo"))
                       .font(ui::songTi(28, true));
    logo->setAlignment(Qt::AlignCenter);

    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    addLabel(frame, "lblCompanyProduct", QStringLiteral("软件信息："), {2880, 360, 1800, 360}, 18, false).fore(kDarkBlue);
    QLabel* product = addLabel(frame, "lblProductName", kAppTitle, {2880, 1080, 4440, 645}, 32.25, true).fore(kDarkRed);
    product->adjustSize();
    addLabel(frame, "lblPlatform", QStringLiteral("运行于各种Linux桌面平台"), {3855, 2040, 3150, 300}, 15, false,
             Qt::AlignRight | Qt::AlignVCenter);
    QLabel* version = addLabel(frame, "lblVersion",
                               QStringLiteral("版本（Version）： ") + QString::number(v.majorVersion()) + QLatin1Char('.')
                                   + QString::number(v.minorVersion()) + QLatin1Char('.')
                                   + QString::number(v.microVersion()),
                               {6480, 2520, 510, 240}, 12, true, Qt::AlignRight | Qt::AlignVCenter);
    // Auto-size keeps the right edge where the design put it.
    const int right = version->geometry().right();
    version->adjustSize();
    version->move(right - version->width() + 1, version->y());
    addLabel(frame, "lblCompany", QString::fromUtf8(kVersionTexts[0]), {4560, 3000, 2655, 255}, 9.75, true);
    addLabel(frame, "lblCopyright", QString::fromUtf8(kVersionTexts[1]), {4560, 3360, 2655, 255}, 9.75, true);
    addLabel(frame, "lblDescribe", QString::fromUtf8(kVersionTexts[2]), {240, 3840, 6855, 360}, 12, false).fore(kDarkBlue);
    addLabel(frame, "lblWarning", QString::fromUtf8(kVersionTexts[3]), {240, 4320, 6855, 360}, 12, false).fore(kDarkBlue);

    QPushButton* shut = ui::make<QPushButton>(frame, QStringLiteral("dcButShut"))
                            .text(QStringLiteral("关闭"))
                            .twips(6240, 240, 975, 420)
                            .font(ui::songTi(14.25));
    connect(shut, &QPushButton::clicked, this, &QDialog::accept);
    setCursor(Qt::ArrowCursor);
}

} // namespace vx
