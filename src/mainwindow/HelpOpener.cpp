#include "mainwindow/HelpOpener.h"

#include "core/AppState.h"
#include "platform/notify/Notifier.h"
#include "mainwindow/FrmHelp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace vx {

namespace {

FileOpener& openerSlot()
{
    static FileOpener opener;
    return opener;
}

} // namespace

FileOpener setHelpFileOpener(FileOpener opener)
{
    return std::exchange(openerSlot(), std::move(opener));
}

void openHelpFile()
{
    const QString file = app().HelpFile;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        msgBox(QStringLiteral("程序目录下缺少帮助文件《") + QFileInfo(file).fileName()
               + QStringLiteral("》，请重新安装该软件。"));
        return;
    }
    const QString path = QFileInfo(file).absoluteFilePath();
    const QUrl url = QUrl::fromLocalFile(path);
    const FileOpener& opener = openerSlot();
    if (!(opener ? opener(url) : QDesktopServices::openUrl(url)))
        msgBox(QStringLiteral("系统未能打开帮助文件，请用浏览器手工打开：\r\n\r\n") + QDir::toNativeSeparators(path));
}

void openHelpWindow()
{
    // Owned by the window it is opened from (the main window): no task-bar entry of
    // its own, and Qt centres a dialog on its owner when it first shows.
    FrmHelp dialog(QApplication::activeWindow());
    dialog.exec();
}

} // namespace vx
