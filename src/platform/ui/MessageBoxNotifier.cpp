#include "platform/ui/MessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

namespace vx::ui {

void MessageBoxNotifier::inform(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool MessageBoxNotifier::askYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxNotifier::beep() { QApplication::beep(); }

} // namespace vx::ui
