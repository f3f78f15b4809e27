#include "mainwindow/HelpOpener.h"

#include "core/AppState.h"
#include "platform/notify/Notifier.h"
#include "mainwindow/FrmHelp.h"

#include <QDesktopServices>
#include <QFileInfo>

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
    FileOpener previous = std::move(openerSlot());
    openerSlot() = std::move(opener);
    return previous;
}

void openHelpFile()
{
    const QString file = app().HelpFile;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        msgBox(QStringLiteral("程序目录下缺少帮助文件《") + QFileInfo(file).fileName()
               + QStringLiteral("》，请重新安装该软件。"));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (const FileOpener& opener = openerSlot())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

void openHelpWindow()
{
    FrmHelp dialog;
    dialog.exec();
}

} // namespace vx
