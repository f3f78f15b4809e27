// The shape of the writer's output: the text replacements of the export and of the
// format tool work on it as text.
#include "support/RtfTestDoc.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vx::rtf;
using namespace vx::rtf::test;

namespace {

// The QTextDocument lives just for this call, so the tests compare strings and hold no document.
QString writeDoc(const TDoc& d)
{
    QTextDocument doc;
    build(doc, d);
    return RtfWriter::write(doc);
}

// The body: what follows the header line.
QString body(const QString& rtf)
{
    // Relies on the header being one line: the first CR LF ends it, and 2 skips those two
    // characters. Without a CR LF, indexOf gives -1 and the result would be the text from its
    // second character on.
    return rtf.mid(rtf.indexOf(QLatin1String("\r\n")) + 2);
}

} // namespace

TEST(RtfWriterShape, ParagraphsEndWithParAndLineEnd)
{
    const CharProps base = props();
    // Five paragraphs: text ending in a blank, two empty ones, a Chinese character and an empty
    // last one. The last one needs a \par of its own, or it would be lost on reading.
    const QString rtf = writeDoc({{{{"one ", base}}}, {}, {}, {{{QStringLiteral("二"), base}}}, {}});
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl")));
    // Five \par for five paragraphs, the empty ones being nothing but that word and the line end.
    // 二 is written as its two GBK bytes, b6 and fe.
    EXPECT_EQ(body(rtf), QStringLiteral("\\uc1\\pard\\f1\\fs40 one \\par\r\n\\par\r\n\\par\r\n\\'b6\\'fe\\par\r\n\\par\r\n}"));
    // The blank of "one " stands before \par, not before the line end, so the text replacements
    // can look for \par with CR LF without minding blanks.
    EXPECT_FALSE(rtf.contains(QLatin1String(" \r\n")));
    // Every CR LF of the body follows "\par".
    EXPECT_EQ(body(rtf).count(QLatin1String("\r\n")), body(rtf).count(QLatin1String("\\par\r\n")));
}

TEST(RtfWriterShape, FormatWordsOnlyWhereTheFormatChanges)
{
    CharProps base = props();
    CharProps bold = base;
    bold.bold = true;
    CharProps red = base;
    red.color = QColor(255, 0, 0);
    const QString rtf = writeDoc({{{{"a", base}, {"b", bold}}}, {{{"c", bold}}}, {}, {{{"d", base}, {"e", red}}},
                                  {{{"f", base}}, Qt::AlignHCenter}, {{{"g", base}}, Qt::AlignHCenter}});
    // Formats carry over from paragraph to paragraph. "c" is still bold and needs no word, and the
    // empty paragraph writes none, so \b0 comes only with "d". "f" is centred and leaves the red
    // of "e", hence \qc and \cf0, and "g" shares both and has bare text.
    EXPECT_EQ(body(rtf), QStringLiteral("\\uc1\\pard\\f1\\fs40 a\\b b\\par\r\n"
                                        "c\\par\r\n"
                                        "\\par\r\n"
                                        "\\b0 d\\cf1 e\\par\r\n"
                                        "\\qc\\cf0 f\\par\r\n"
                                        "g\\par\r\n}"));
}

TEST(RtfWriterShape, EmptyDocumentIsTheHeaderAlone)
{
    QTextDocument empty;
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(20.25);
    empty.setDefaultFont(f);
    const QString rtf = RtfWriter::write(empty);
    // The document's default font still fills the font table, but no \pard or \fs follows, because
    // there is no text to format. The closing brace comes right after the header line.
    EXPECT_EQ(rtf, QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 Times New Roman;}}\r\n}"));
    QTextDocument back;
    RtfReader::read(rtf, back);
    EXPECT_EQ(plainText(back), QString());
    EXPECT_EQ(rtfToPlainText(rtf), QString());
}

TEST(RtfWriterShape, TextReplacementsOfTheExportWork)
{
    // The export cuts the empty last paragraph off ("\par" CR LF "}" -> "}") and
    // collapses runs of empty paragraphs ("\par" CR LF "\par" -> "\par").
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(20.25);
    // 20.25 points are 40.5 half points, and the writer puts down 40, as the \fs40 below shows.
    const QString label = plainTextToRtf(QStringLiteral("A、 "), f);
    QString trimmed = label;
    trimmed.replace(QLatin1String("\\par\r\n}"), QLatin1String("}"));
    // Cutting off \par must leave the blank after 、 in place, since the label is joined to the
    // text of the question.
    EXPECT_TRUE(trimmed.endsWith(QLatin1String("\\fs40 A\\'a1\\'a2 }"))) << trimmed.toStdString();

    QString stem = plainTextToRtf(QStringLiteral("问\r\n\r\n\r\n\r\n题"), f);
    // replace() goes on behind the text it has just put in, so one pass about halves a run. The
    // four \par after 问 become two, then one, and the third pass finds nothing more.
    for (int i = 0; i < 3; ++i)
        stem.replace(QLatin1String("\\par\r\n\\par"), QLatin1String("\\par"));
    EXPECT_EQ(rtfToPlainText(stem), QStringLiteral("问\r\n题"));

    // The concatenation reads as one text inside an outer group.
    const QString file = QStringLiteral("{\\rtf1 ") + trimmed + stem + QLatin1Char('}');
    // The label lost its \par, so 问 continues on its line. Both parts keep their own header and
    // font table inside the outer group, and none of that may show up as text.
    EXPECT_EQ(rtfToPlainText(file), QStringLiteral("A、 问\r\n题"));
}

TEST(RtfWriterShape, PlainTextUsesTheGivenFont)
{
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setPointSizeF(14);
    // CR LF, a lone CR and a lone LF each end a paragraph, and CR LF counts once: three breaks
    // make the four paragraphs below.
    const QString rtf = plainTextToRtf(QStringLiteral("x\r\ny\rz\nw"), f);
    // The family name is written like body text, with 楷体 as its four GBK bytes and the ASCII part
    // as it is.
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\f0\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5_GB2312;}")));
    EXPECT_EQ(body(rtf), QStringLiteral("\\uc1\\pard\\f0\\fs28 x\\par\r\ny\\par\r\nz\\par\r\nw\\par\r\n}"));
}
