#include "platform/ui/MessageBoxNotifier.h"

#include "platform/ui/BoxOwner.h"

#include <QApplication>
#include <QMessageBox>

namespace vx::ui {
namespace {

// Shows the box over the window that raised it (the window manager keeps a window's
// boxes above it and gives them the focus) and returns the button pressed; Esc is
// Cancel where the box offers it.
QMessageBox::StandardButton runBox(const QString& text, const QString& title, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, boxOwner());
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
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
    switch (runBox(text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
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
