// What the reader makes of RTF from other writers, of odd and of broken input.
#include "support/RtfTestDoc.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"
#include "support/CpuTimer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace vx::rtf;
using namespace vx::rtf::test;

namespace {

// Reads into a fresh document and keeps only the text, so fonts and colours don't show here.
// Paragraphs are joined by "\r\n" and a \line gives the same, so the two can't be told apart; a
// final \par adds no break of its own.
QString textOf(const QString& rtf)
{
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    return plainText(doc);
}

struct TextCase {
    const char* name;
    const char* rtf; // UTF-8 source
    QString expected;
};

} // namespace

TEST(RtfReader, DecodesTextAsItsFontsAndCodePageSay)
{
    const TextCase cases[] = {
        {"GBK pairs", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4\par})", QStringLiteral("中文")},
        {"GBK by charset 134", R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset134 x;}}\f0 \'b0\'a1})", QStringLiteral("啊")},
        {"Western font charset 0", R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\froman\fcharset0 Times;}}\f0 caf\'e9})",
         QStringLiteral("café")},
        {"Big5 font", R"({\rtf1\ansi\ansicpg936{\fonttbl{\f1\fnil\fcharset136 M;}}\f1 \'a4\'a4})", QStringLiteral("中")},
        {"code page 1252", R"({\rtf1\ansi\ansicpg1252 \'e9t\'e9})", QStringLiteral("été")},
        {"unicode with fallback", R"({\rtf1\uc1 \u20013?\u25991?})", QStringLiteral("中文")},
        {"negative unicode", R"({\rtf1\uc1\u-3?})", QString(QChar(0xFFFD))},
        {"uc2 skips two GBK bytes", R"({\rtf1\uc2 \u20013\'d6\'d0x})", QStringLiteral("中x")},
        {"uc0 skips nothing", R"({\rtf1\uc0 \u20013 x})", QStringLiteral("中x")},
        {"surrogate pair", R"({\rtf1\uc1 \u-10179?\u-8704?})", QStringLiteral("😀")},
        {"lone surrogate", R"({\rtf1\uc1 a\u-10179?b})", QStringLiteral("a\uFFFDb")},
        {"fallback ends at a group", R"({\rtf1\uc3 \u20013{b}c})", QStringLiteral("中bc")},
        {"uc is scoped to its group", R"({\rtf1\uc1{\uc0\u20013 }\u25991?})", QStringLiteral("中文")},
        {"escapes", R"({\rtf1 a\\b\{c\}\tab d\~e})", QStringLiteral("a\\b{c}\td\u00A0e")},
        {"paragraphs and lines", R"({\rtf1 one\par two\line three\par})", QStringLiteral("one\r\ntwo\r\nthree")},
        {"backslash before line end", "{\\rtf1 one\\\r\ntwo}", QStringLiteral("one\r\ntwo")},
        {"source line ends ignored", "{\\rtf1 on\r\ne}", QStringLiteral("one")},
        {"pictures, objects and star groups skipped",
         R"({\rtf1 a{\pict\pngblip 89504e47}{\object{\*\objdata 0102}{\result x}}{\*\bkmkstart m}b})",
         QStringLiteral("ab")},
        {"field shows its result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", QStringLiteral("link")},
        {"header, info and stylesheet skipped",
         R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}body})", QStringLiteral("body")},
        {"unknown words ignored", R"({\rtf1\fooBar12 \zz a\newthing-5 b})", QStringLiteral("ab")},
        {"hidden text not shown", R"({\rtf1 a{\v hidden}b})", QStringLiteral("ab")},
        {"tables flattened to paragraphs",
         R"({\rtf1\trowd\cellx1000\cellx2000 a\cell b\cell\row\pard after\par})", QStringLiteral("a\r\nb\r\nafter")},
        {"binary data skipped", "{\\rtf1 a{\\pict\\bin4 }}}}}b}", QStringLiteral("ab")},
        {"binary in text skipped", "{\\rtf1 a\\bin3 {{{b}", QStringLiteral("ab")},
        {"special characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         QStringLiteral("—–•‘’“”")},
        {"text after the document ignored", R"({\rtf1 a}b)", QStringLiteral("a")},
        {"no paragraph mark at the end", R"({\rtf1 a\par b})", QStringLiteral("a\r\nb")},
        {"empty paragraphs", R"({\rtf1 a\par\par\par})", QStringLiteral("a\r\n\r\n")},
        {"header only", R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}})"
                        "\r\n}",
         QString()},
    };
    // EXPECT and the case's name let one run report every row that fails.
    for (const TextCase& c : cases)
        EXPECT_EQ(textOf(QString::fromUtf8(c.rtf)), c.expected) << c.name;
}

TEST(RtfReader, NonRtfTextIsShownAsPlainText)
{
    // Braces alone don't make a text RTF, but blanks before the {\rtf are allowed.
    EXPECT_FALSE(RtfReader::isRtf(u"plain {text}"));
    EXPECT_TRUE(RtfReader::isRtf(u"  {\\rtf1}"));
    // Without the RTF header the control words are text as well: \b stays visible and makes
    // nothing bold.
    EXPECT_EQ(textOf(QStringLiteral("第一行\r\n{\\b 第二行}")), QStringLiteral("第一行\r\n{\\b 第二行}"));
    EXPECT_EQ(textOf(QString()), QString());
    EXPECT_EQ(rtfToPlainText(QStringLiteral("x\\par")), QStringLiteral("x\\par"));
}

TEST(RtfReader, KeepsFontNamesAndFormats)
{
    QTextDocument doc;
    // The format changes before each of the letters a, b, c and d, which gives one paragraph of
    // four runs.
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
                                   "\\'cb\\'ce\\'cc\\'e5;}{\\f1\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5_GB2312;}"
                                   "{\\f2\\froman\\fcharset0 Times New Roman;}}{\\colortbl ;\\red0\\green128\\blue255;}"
                                   "\\pard\\qc\\f1\\fs28\\b\\cf1 a\\f2\\fs40\\b0\\i\\ul\\up10 b\\ulnone\\dn6 c\\plain d\\par}"),
                    doc);
    const TDoc v = view(doc);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].runs.size(), 4u);
    EXPECT_EQ(v[0].align, Qt::AlignHCenter);
    const CharProps& a = v[0].runs[0].props;
    EXPECT_EQ(a.fontName, QStringLiteral("楷体_GB2312"));
    // \fs counts half points: 28 is 14 pt.
    EXPECT_EQ(a.points, 14);
    EXPECT_TRUE(a.bold);
    // The colour table opens with an empty entry, number 0, so \cf1 is the first colour written
    // out.
    EXPECT_EQ(a.color, QColor(0, 128, 255));
    const CharProps& b = v[0].runs[1].props;
    EXPECT_EQ(b.fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(b.italic && b.underline && !b.bold);
    EXPECT_EQ(b.offsetTwips, 100);
    EXPECT_EQ(v[0].runs[2].props.offsetTwips, -60);
    EXPECT_FALSE(v[0].runs[2].props.underline);
    const CharProps& d = v[0].runs[3].props;
    EXPECT_EQ(d.fontName, QStringLiteral("宋体")); // \plain goes back to \deff0 at 12 pt
    EXPECT_EQ(d.points, 12);
    // Unset is not the same as black: the run has no colour of its own.
    EXPECT_FALSE(d.color.has_value());
}

TEST(RtfReader, NestedDocumentsKeepTheirOwnTables)
{
    // An export file: one outer group holding complete documents, each with its tables.
    const QString rtf = QStringLiteral(
        "{\\rtf1 {\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\f0\\cf1 T\\par"
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0\\fs40 q\\par}"
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset136 M;}}{\\colortbl ;\\red0\\green0\\blue255;}\\f0\\cf1 \\'a4\\'a4\\par}"
        "\\cf1 end\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const TDoc v = view(doc);
    ASSERT_EQ(v.size(), 4u) << describe(v);
    // T takes entry 1 of the outer colour table; the third paragraph uses the same \cf1 and must
    // get blue from its own table.
    EXPECT_EQ(v[0].runs[0].props.color, QColor(255, 0, 0));
    EXPECT_EQ(v[1].runs[0].props.fontName, QStringLiteral("Times New Roman"));
    // The outer \cf1 is still in force where this nested document begins, yet its text must not
    // come out red.
    EXPECT_EQ(v[1].runs[0].props.color, std::nullopt);
    EXPECT_EQ(v[2].runs[0].text, QStringLiteral("中")); // decoded by the nested table's Big5 charset
    EXPECT_EQ(v[2].runs[0].props.color, QColor(0, 0, 255));
    // The outer text does not repeat \f0 after the nested groups, so the font in force before them
    // has to come back when they close.
    EXPECT_EQ(v[3].runs[0].props.fontName, QStringLiteral("宋体")); // the outer tables again
    EXPECT_EQ(v[3].runs[0].props.color, QColor(255, 0, 0));
}

TEST(RtfReader, MalformedInputGivesTheBestDocumentQuickly)
{
    // 100000 groups are opened and never closed. The x inside them is expected to be dropped,
    // while the a before them stays.
    QString deep = QStringLiteral("{\\rtf1 a");
    for (int i = 0; i < 100000; ++i)
        deep += QLatin1Char('{');
    deep += QLatin1Char('x');
    // The last of 20000 fonts is selected, so a slow search through the table would show in the
    // time.
    QString bigFonts = QStringLiteral("{\\rtf1{\\fonttbl");
    for (int i = 0; i < 20000; ++i)
        bigFonts += QStringLiteral("{\\f%1 F;}").arg(i);
    bigFonts += QStringLiteral("}\\f19999 z}");
    // Input that breaks off or makes no sense costs as little text as possible: \'zz is no hex and
    // leaves "zz", and a negative \bin skips nothing. A lead byte without its second byte gives
    // U+FFFD, and the blank after it is kept. A \bin longer than the rest takes all of the rest.
    // \* at the top hides the whole outer group, and the b behind it lies after the document.
    const struct {
        const char* name;
        QString rtf;
        QString expected;
    } cases[] = {
        {"unbalanced open", QStringLiteral("{\\rtf1 a{\\b b"), QStringLiteral("ab")},
        {"unbalanced close", QStringLiteral("{\\rtf1 a}}}b"), QStringLiteral("a")},
        {"truncated escape", QStringLiteral("{\\rtf1 a\\'d"), QStringLiteral("ad")},
        {"bad hex", QStringLiteral("{\\rtf1 a\\'zzb}"), QStringLiteral("azzb")},
        {"half a GBK character", QStringLiteral("{\\rtf1 \\'d6}"), QString(QChar(0xFFFD))},
        {"good text after a broken character", QStringLiteral("{\\rtf1 \\'d6 x\\'d6\\'d0}"),
         QStringLiteral("\uFFFD x中")},
        {"lone backslash", QStringLiteral("{\\rtf1 a\\"), QStringLiteral("a")},
        {"huge numbers", QStringLiteral("{\\rtf1\\fs99999999999999999999 a\\u99999999999999 \\uc2147483647 b\\bin-5 c}"),
         QStringLiteral("abc")},
        {"huge bin", QStringLiteral("{\\rtf1 a\\bin999999999 bcd}"), QStringLiteral("a")},
        {"long word", QStringLiteral("{\\rtf1 \\") + QString(5000, QLatin1Char('q')) + QStringLiteral(" a}"),
         QStringLiteral("a")},
        {"deep nesting", deep, QStringLiteral("a")},
        {"many fonts", bigFonts, QStringLiteral("z")},
        {"star at the top", QStringLiteral("{\\rtf1\\*\\x a}b"), QString()},
        {"nested rtf words", QStringLiteral("{\\rtf1{\\rtf1{\\rtf1\\rtf1 a}}b}"), QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        // A new timer for each case, so that a slow one doesn't count against the next. The limit
        // covers the reading and the making of the plain text.
        const vx::test::CpuTimer t;
        EXPECT_EQ(textOf(c.rtf), c.expected) << c.name;
        EXPECT_LT(t.elapsed(), 2000) << c.name;
    }
}

TEST(RtfReader, FixturesReadWithoutFault)
{
    // Hand-written documents and inputs the fuzzer once found faults with.
    const QDir dir(QStringLiteral(VX_TEST_DATA_DIR "/rtf"));
    // Whatever file is put in the folder is tested without being named here. The check for an
    // empty list keeps a wrong path from passing as a loop over nothing.
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QTextDocument doc;
        // Read as bytes, since a fixture need not be valid text in any encoding.
        RtfReader::readBytes(f.readAll(), doc);
        // What was read writes and reads back to the same text.
        QTextDocument again;
        // Only the text is compared, not the formats. The expected side is what the first reading
        // gave, so this holds for broken fixtures as well, whatever was made of them.
        RtfReader::read(RtfWriter::write(doc), again);
        EXPECT_EQ(plainText(again), plainText(doc)) << name.toStdString();
        // For the fixtures named here and below the content is known, so the first reading is
        // checked by itself too.
        if (name == QLatin1String("lo-writer-sample.rtf")) { // made by LibreOffice from a text of ours
            EXPECT_EQ(plainText(doc), QStringLiteral("练习题库使用说明\r\n第一章　开始练习\r\n"
                                                     "选择试卷后按【开始】，屏幕依次显示试题。\r\n"
                                                     "α + β ≥ γ ① ② ℃ ※ § café"));
        }
        // Looks for parts of the text only. The blank in the chapter heading is the full-width
        // one, U+3000.
        if (name == QLatin1String("help-sample.rtf")) {
            const QString text = plainText(doc);
            EXPECT_TRUE(text.contains(QStringLiteral("使用帮助"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("第二章　练习"))) << text.toStdString();
            // A control word of a picture in the text would mean that the picture group was not
            // skipped.
            EXPECT_FALSE(text.contains(QStringLiteral("pngblip")));
        }
    }
}
