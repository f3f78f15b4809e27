/*
 * Builds a window whose title and heading show the same text from the application state, and shows
 * one on request.
 */
#include "study/FrmLogin.h"

#include "core/AppState.h"
#include "study/MainWindowOpener.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vx {

FrmLogin::FrmLogin(QWidget* parent)
    : QWidget(parent)
{
    // Closing deletes the window, so the pointer from showMainWindow must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = app().BanBenInfo.软件显示;
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("Lab软件显示"));
    layout->addWidget(heading);
    resize(800, 600);
}

QWidget* showMainWindow()
{
    auto* w = new FrmLogin;
    w->show();
    return w;
}

} // namespace vx
