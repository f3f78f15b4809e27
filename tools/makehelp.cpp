// Writes the RTF help file from the HTML guide:
//   vx_makehelp data/help/ZOL帮助.html data/help/ZOL帮助.RTF
#include "mainwindow/HelpDocument.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display, and a value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name counts too, so two paths make three.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vx_makehelp <guide.html> <help.rtf>\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString rtf = vx::helpRtfFromHtml(QString::fromUtf8(in.readAll()));
    QSaveFile out(args.at(2));
    // QSaveFile writes to a temporary file that replaces the target only in commit(), so a failed
    // run leaves an existing help file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
