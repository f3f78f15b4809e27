// A real RTF program reads what the writer writes, and the reader reads what that
// program writes: LibreOffice converts our RTF to text and to its own RTF.
#include "support/RtfTestDoc.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace vx::rtf;
using namespace vx::rtf::test;

namespace {

// Converts file into outDir with LibreOffice headless; the converted file's contents.
QByteArray convert(const QString& office, const QTemporaryDir& dir, const QString& file, const QString& filter,
                   const QString& outDir, const QString& outName)
{
    QProcess p;
    // HOME is appended to the inherited variables because the program still needs the rest of
    // them, such as PATH.
    QStringList env = QProcess::systemEnvironment();
    env << QStringLiteral("HOME=") + dir.path(); // a private LibreOffice profile
    p.setEnvironment(env);
    // Both conversions of the test pass the same dir, so the second one reuses the profile made by
    // the first.
    p.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                     outDir, file});
    // False means that the program did not start or was still running after two minutes. The exit
    // code is not looked at: a conversion that failed shows by its missing output file.
    if (!p.waitForFinished(120000))
        return {};
    // LibreOffice names its output after the input, question.rtf giving question.txt, so outName
    // has to follow that. A file that can't be opened gives an empty array, which the caller takes
    // as failure.
    QFile out(outDir + QLatin1Char('/') + outName);
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

QString normalised(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Done before the trimming below, which looks for '\n' alone and would leave a '\r' at the
    // end.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

TEST(RtfLibreOffice, ReadsOurRtfAndWeReadItsRtf)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "libreoffice is not installed (package libreoffice-writer-nogui; "
                        "scripts/install-deps.sh test installs it)";
    CharProps song = props(QStringLiteral("宋体"), 10.5);
    CharProps roman = props(QStringLiteral("Times New Roman"), 20);
    CharProps sup = props(QStringLiteral("Times New Roman"), 12);
    sup.offsetTwips = 96;
    sup.color = QColor(255, 0, 0);
    CharProps bold = props(QStringLiteral("楷体_GB2312"), 14);
    bold.bold = true;
    QTextDocument doc;
    // Five paragraphs: the empty second one gives the "\n\n" in expected, and the third is the
    // centred bold one looked up as v[2] at the end. The texts hold braces, a backslash, Greek and
    // a surrogate pair, which the writer must escape.
    build(doc, {{{{QStringLiteral("下列说法中，正确的是 x"), song}, {"2", sup}, {QStringLiteral(" ≥ 0？"), song}}},
                {},
                {{{QStringLiteral("A、 {括号} \\ 反斜杠"), bold}}, Qt::AlignHCenter},
                {{{QStringLiteral("全文 Times New Roman 的中文"), roman}}},
                {{{QStringLiteral("αβγ ①② ḿ 😀 end"), song}}}});
    const QString expected = QStringLiteral(
        "下列说法中，正确的是 x2 ≥ 0？\n\nA、 {括号} \\ 反斜杠\n全文 Times New Roman 的中文\nαβγ ①② ḿ 😀 end");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ours = dir.filePath(QStringLiteral("question.rtf"));
    QFile f(ours);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RtfWriter::write(doc).toLatin1()); // the writer's output is ASCII
    // Closing flushes the file, so that the other process finds all of it.
    f.close();

    const QByteArray text = convert(office, dir, ours, QStringLiteral("txt:Text (encoded):UTF8"), dir.path(),
                                    QStringLiteral("question.txt"));
    ASSERT_FALSE(text.isEmpty()) << "LibreOffice gave no text";
    EXPECT_EQ(normalised(QString::fromUtf8(text)), expected);

    // A folder of its own, since this output is also called question.rtf and would otherwise land
    // on the input.
    const QString theirs = dir.filePath(QStringLiteral("lo"));
    const QByteArray rtf = convert(office, dir, ours, QStringLiteral("rtf"), theirs, QStringLiteral("question.rtf"));
    ASSERT_FALSE(rtf.isEmpty()) << "LibreOffice gave no RTF";
    QTextDocument back;
    RtfReader::readBytes(rtf, back);
    EXPECT_EQ(normalised(plainText(back)), expected);
    const TDoc v = view(back);
    // Guards the index 2 below.
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[2].align, Qt::AlignHCenter);
    EXPECT_TRUE(v[2].runs.at(0).props.bold);
}
