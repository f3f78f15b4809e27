// A real RTF consumer reads what the writer writes: LibreOffice converts our RTF to
// text, Chinese included.
#include "support/RtfTestDoc.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace vx::rtf;
using namespace vx::rtf::test;

TEST(RtfLibreOffice, ConvertsOurRtfToTheSameText)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "libreoffice is not installed (package libreoffice-writer-nogui; "
                        "scripts/install-deps.sh test installs it)";
    CharProps song = props(QStringLiteral("宋体"), 10.5);
    CharProps sup = props(QStringLiteral("Times New Roman"), 12);
    sup.offsetTwips = 96;
    sup.color = QColor(255, 0, 0);
    CharProps bold = props(QStringLiteral("楷体_GB2312"), 14);
    bold.bold = true;
    QTextDocument doc;
    build(doc, {{{{QStringLiteral("下列说法中，正确的是 x"), song}, {"2", sup}, {QStringLiteral(" ≥ 0？"), song}}},
                {},
                {{{QStringLiteral("A、 {括号} \\ 反斜杠"), bold}}, Qt::AlignHCenter},
                {{{QStringLiteral("αβγ ①② ḿ 😀 end"), song}}}});
    const QString rtf = RtfWriter::write(doc);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("question.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf.toLatin1()); // the writer's output is ASCII
    f.close();

    QProcess p;
    p.setWorkingDirectory(dir.path());
    QStringList env = QProcess::systemEnvironment();
    env << QStringLiteral("HOME=") + dir.path(); // a private LibreOffice profile
    p.setEnvironment(env);
    p.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                     QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), f.fileName()});
    ASSERT_TRUE(p.waitForFinished(120000)) << "libreoffice did not finish";
    QFile out(dir.filePath(QStringLiteral("question.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(out.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    EXPECT_EQ(text, QStringLiteral("下列说法中，正确的是 x2 ≥ 0？\n\nA、 {括号} \\ 反斜杠\nαβγ ①② ḿ 😀 end"));
}
