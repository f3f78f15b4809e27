#include "platform/ui/MessageBoxNotifier.h"

#include "platform/ui/BoxOwner.h"

#include <QApplication>
#include <QMessageBox>

namespace vx::ui {
namespace {

// Shows the box over the window that raised it (the window manager keeps a window's
// boxes above it and gives them the focus) and returns the button pressed.
QMessageBox::StandardButton runBox(const QString& text, const QString& title, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, boxOwner());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxNotifier::inform(const QString& text, const QString& title)
{
    runBox(text, title, QMessageBox::Ok);
}

bool MessageBoxNotifier::askYesNo(const QString& text, const QString& title)
{
    return runBox(text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Notifier::Choice MessageBoxNotifier::askYesNoCancel(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

void MessageBoxNotifier::beep() { QApplication::beep(); }

} // namespace vx::ui
