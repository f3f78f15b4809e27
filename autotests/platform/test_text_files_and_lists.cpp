// The shared text helpers of the import, the exports and the format tool: whole GBK
// text files, file extensions, plain-text and RTF clean-up, character code lists.
#include "platform/rtf/RtfText.h"
#include "platform/text/CodeValues.h"
#include "platform/text/GbkCodes.h"
#include "platform/text/PlainTextCleanup.h"
#include "platform/text/RtfPars.h"
#include "platform/text/TextFile.h"
#include "support/RecordingNotifier.h"
#include "support/TextCases.h"
#include "support/WithoutRootOverride.h"
#include "support/CpuTimer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;
using vx::test::q;
using vx::test::expectTextTable;

namespace {

// Runs the text helpers on small tables of input and expected output, and the file reader and
// writer on real files in temporary folders that vanish with each test. Reading goes from bytes
// through a choice between UTF-8 and GBK to text whose lines all end in CR LF; writing goes from
// text to GBK bytes, with GB18030 codes where GBK has none. The save tests queue answers in a
// recording notifier before each call and then inspect the messages it collected. This helper
// returns a marker for a file it cannot open, so that it is not mistaken for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The assertion leaves only this helper, not the test that called it, so a failed write shows up
// again in the caller's checks. The file is closed on return, so the bytes are on hand for the
// next reader.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace

// The result has no dot, and a name with no dot or with nothing after its last one gives empty
// text. Folders are not told apart from names: a dot in a folder's name counts when the file has
// none.
TEST(GetFileExt, UpperCasedTextAfterTheLastDot)
{
    expectTextTable(GetFileExt, {
        {u"abc", u""},
        {u"abc.", u""},
        {u"a.b.txt", u"TXT"},
        {u".txt", u"TXT"},
        {u" x ", u""},
        {u"", u""},
        {u"  试卷.Rtf  ", u"RTF"},
        {u"/home/u/题库.v1/试题", u"V1/试题"},   // the last dot, wherever it stands
        {u"a.", u""},
        {u"\u3000.txt\u3000", u"TXT\u3000"},      // only blanks are trimmed
    });
}

TEST(PlainTextCleanup, CollapseSpacesAndLineFeeds)
{
    // Only runs of the ordinary blank shrink to one; ideographic spaces stay as they are.
    expectTextTable(CollapseSpaces, {{u"", u""}, {u"a  b   c", u"a b c"}, {u"    ", u" "}, {u"a\u3000\u3000b", u"a\u3000\u3000b"}});
    // Only line feeds that touch are joined. In CR LF pairs a CR stands between them, so empty
    // lines with Windows line ends survive this helper.
    expectTextTable(CollapseLineFeeds, {{u"", u""}, {u"a\n\n\nb\n\n", u"a\nb\n"}, {u"a\r\n\r\nb", u"a\r\n\r\nb"}});
}

TEST(PlainTextCleanup, NormalizeTextBlock)
{
    // Tabs and ideographic spaces count as blanks, and runs of them become one. Blanks before a
    // break go, but one after a break stays: "a\r\n  b" gives "a\r\n b". At the start of the whole
    // text breaks and blanks both go, so "\r\n \r\n a" gives just "a".
    expectTextTable(NormalizeTextBlock, {
        {u"", u""},
        {u" \t \r\n \u3000\n\n\t", u""},                     // only blanks, tabs and breaks
        {u"  a  b  ", u"a b"},
        {u"a\tb\u3000c", u"a b c"},
        {u"第一行  \r\n\r\n\r\n第二行\r\n", u"第一行\r\n第二行"},  // no empty lines, no end break
        {u"\n\na\n", u"a"},
        {u"a\r\n  b", u"a\r\n b"},                             // the blank after a break stays
        {u"\r\n \r\n a", u"a"},
        {u"a\rb", u"ab"},                                      // a lone CR goes
    });
}

TEST(RtfPars, CollapseRtfPars)
{
    // The header holds a CR LF of its own, so these cases also show that text before the first
    // "\par" is left alone.
    const QString head = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}\r\n");
    // Each pass turns pairs of empty paragraphs into one: four become two, then one, and the third
    // pass finds no pair.
    EXPECT_EQ(CollapseRtfPars(head + QStringLiteral("\\par\r\n\\par\r\n\\par\r\n\\par\r\n}")),
              head + QStringLiteral("\\par\r\n}"));
    // Blanks before a line break are dropped first, including the one after "\par"; otherwise the
    // two paragraphs would not match as a pair.
    EXPECT_EQ(CollapseRtfPars(head + QStringLiteral("x  \r\n\\par \r\n\\par\r\n}")), head + QStringLiteral("x\r\n\\par\r\n}"));
    // Three passes: eight empty paragraphs in a row leave one, sixteen leave two.
    EXPECT_EQ(CollapseRtfPars(QStringLiteral("\\par\r\n").repeated(8) + QLatin1Char('}')), QStringLiteral("\\par\r\n}"));
    // 16 becomes 8, 4 and then 2 when the passes run out, so a long run is shortened but not
    // always to one.
    EXPECT_EQ(CollapseRtfPars(QStringLiteral("\\par\r\n").repeated(16) + QLatin1Char('}')),
              QStringLiteral("\\par\r\n\\par\r\n}"));
    // After trimming, three characters give nothing while four come back. Callers must not expect
    // very short text to survive.
    EXPECT_EQ(CollapseRtfPars(QStringLiteral("   abc  ")), QString());
    EXPECT_EQ(CollapseRtfPars(QStringLiteral(" abcd ")), QStringLiteral("abcd"));
}

TEST(RtfPars, TrimRtfLastParOnTheWritersRtf)
{
    const QString rtf = rtf::plainTextToRtf(QStringLiteral("A、 "), QFont(QStringLiteral("宋体"), 12));
    // Confirms that the writer does end in "\par"; without one, the checks on its removal would
    // pass without proving anything.
    ASSERT_TRUE(rtf.contains(QLatin1String("\\par\r\n}"))) << rtf.toStdString();
    const QString trimmed = TrimRtfLastPar(rtf);
    EXPECT_TRUE(trimmed.endsWith(QLatin1Char('}'))) << trimmed.toStdString();
    // The one paragraph's "\par" is gone ("\pard" is another word).
    EXPECT_FALSE(trimmed.contains(QRegularExpression(QStringLiteral("\\\\par(?![a-z])")))) << trimmed.toStdString();
    // Only the paragraph mark may go. The blank at the end of the text is content and has to stay.
    EXPECT_EQ(rtf::rtfToPlainText(trimmed), QStringLiteral("A、 "));

    // The blank that ends the "\par" word goes with it. In the next case the line break before the
    // brace stays, while the blanks before the "\par" and after the brace go.
    EXPECT_EQ(TrimRtfLastPar(QStringLiteral("{x\\par }")), QStringLiteral("{x}"));
    EXPECT_EQ(TrimRtfLastPar(QStringLiteral("{x \r\n\\par\r\n} ")), QStringLiteral("{x\r\n}"));
    EXPECT_EQ(TrimRtfLastPar(QStringLiteral("{x\\par\r\n\\par\r\n}")), QStringLiteral("{x\\par\r\n}")); // one only
    EXPECT_EQ(TrimRtfLastPar(QStringLiteral("  {}  ")), QString());
}

TEST(CodeValues, GbkAndUtf16Codes)
{
    // Each entry starts with an ideographic space. Two-byte codes are shown as signed 16-bit
    // numbers: 题 is CC E2, or 52450, and 52450 - 65536 = -13086. Single bytes stay positive, hence
    // 128 for the euro sign. A character outside GBK gives 63, the question mark, and one beyond
    // the BMP is listed as two halves with 63 each.
    expectTextTable(AscValueList, {
        {u"", u""},
        {u"题A", u"\u3000题=-13086\u3000A=65"},
        {u"\u1E3F", u"\u3000\u1E3F=63"},     // not in GBK
        {u"€", u"\u3000€=128"},               // one byte above 127
        {u"\U0001F600", u"\u3000\xD83D=63\u3000\xDE00=63"},
    });
    // The same signed form for UTF-16 units: 题 is U+9898, or 39064, which gives 39064 - 65536 =
    // -26472. The last row holds the turning point, 32767 to -32768.
    expectTextTable(AscWValueList, {
        {u"", u""},
        {u"题", u"\u3000题=-26472"},
        {u"A\uFFFF", u"\u3000A=65\u3000\uFFFF=-1"},
        {u"\u7FFF\u8000", u"\u3000\u7FFF=32767\u3000\u8000=-32768"},
    });
}

TEST(ReadTextFile, LinesEndInCrLfWhateverTheFileUsed)
{
    QTemporaryDir dir;
    const QByteArray gbk = toGbk(u"第一行");
    // CR LF and LF CR each count as one line end, paired from left to right, so "d\n\r\n\re" has
    // one empty line, not three. A last line without an end gets one, but an empty file stays
    // empty. The byte row needs its length of 8 because of the NUL inside. There the stray B0
    // before CR LF is replaced alone and must not swallow the break.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty", "", QString()},
        {"CR LF", gbk + "\r\nB\r\n", QStringLiteral("第一行\r\nB\r\n")},
        {"LF", gbk + "\nB\n", QStringLiteral("第一行\r\nB\r\n")},
        {"CR", gbk + "\rB\r", QStringLiteral("第一行\r\nB\r\n")},
        {"LF CR", gbk + "\n\rB\n\r", QStringLiteral("第一行\r\nB\r\n")},
        {"mixed", "a\r\n\r\nb\n\nc\r\rd\n\r\n\re", QStringLiteral("a\r\n\r\nb\r\n\r\nc\r\n\r\nd\r\n\r\ne\r\n")},
        {"no last line end", "a\r\nb", QStringLiteral("a\r\nb\r\n")},
        {"only a line end", "\n", QStringLiteral("\r\n")},
        {"a UTF-8 byte-order mark is dropped", "\xEF\xBB\xBF\r\n1", QStringLiteral("\r\n1\r\n")},
        {"bytes that are not GBK", QByteArray("\x81\x7f\x00x\xB0\r\n\xB0", 8),
         QString(QChar(0xFFFD)) + QChar(0x7F) + QChar(0) + QStringLiteral("x") + QChar(0xFFFD) + QStringLiteral("\r\n")
             + QChar(0xFFFD) + QStringLiteral("\r\n")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        EXPECT_EQ(ReadTextFile(path), c.text) << c.name;
    }
}

TEST(ReadTextFile, ValidUtf8WithMultiByteCharactersIsReadAsUtf8AndAnythingElseAsGbk)
{
    QTemporaryDir dir;
    // Every character here exists in GBK too, so one expected text serves both encodings.
    const QString text = QStringLiteral("1、下列城市中，哪个是中国的首都？\r\nA、北京 ①√℃\r\n");
    // The ill-formed rows compute their expected text with fromGbk from the same bytes, so they
    // pin down which encoding is chosen, not what the odd characters look like. C0 AF would be a
    // two-byte slash, ED A0 80 is U+D800 and F4 90 80 80 is U+110000, none of them allowed in
    // UTF-8.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8", text.toUtf8(), text},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8(), text},
        {"UTF-8 with a character beyond the BMP", QStringLiteral("\U0001F600\r\n").toUtf8(), QStringLiteral("\U0001F600\r\n")},
        {"GBK", toGbk(text), text},
        {"GBK that starts like UTF-8", toGbk(u"中国"), QStringLiteral("中国\r\n")},
        {"plain ASCII", "A.1\r\n", QStringLiteral("A.1\r\n")},
        {"UTF-8 cut off in its last character", QStringLiteral("题").toUtf8().left(2), fromGbk(QStringLiteral("题").toUtf8().left(2)) + QStringLiteral("\r\n")},
        {"an overlong form", "\xC0\xAF", fromGbk("\xC0\xAF") + QStringLiteral("\r\n")},
        {"an encoded surrogate", "\xED\xA0\x80", fromGbk("\xED\xA0\x80") + QStringLiteral("\r\n")},
        {"a code past U+10FFFF", "\xF4\x90\x80\x80", fromGbk("\xF4\x90\x80\x80") + QStringLiteral("\r\n")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        EXPECT_EQ(ReadTextFile(path), c.text) << c.name;
    }
}

TEST(ReadTextFile, MostlyUtf8IsReadAsUtf8SoThatItsStrayBytesShow)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("1、下列城市中，哪个是中国的首都？\r\nA、北京\r\nB、上海\r\n答案：A\r\n");
    const QByteArray utf8 = text.toUtf8();
    // An offset in bytes, just behind the first CR LF. The expected texts look for "A、" instead,
    // because a Chinese character is three bytes in UTF-8 but one unit in the string, so the two
    // offsets differ.
    const qsizetype secondLine = utf8.indexOf("\r\n") + 2;
    const QString replacement(QChar::ReplacementCharacter);
    // Each stray byte becomes its own replacement character: the two GBK bytes of 京 give two, and
    // so do the two bytes left of 题. The cut-off row also gains the line end that its last line
    // lacks.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"one stray byte", QByteArray(utf8).insert(secondLine, "\xB0"),
         QString(text).insert(text.indexOf(QStringLiteral("A、")), replacement)},
        {"a GBK character pasted in", QByteArray(utf8).insert(secondLine, toGbk(u"京")),
         QString(text).insert(text.indexOf(QStringLiteral("A、")), replacement + replacement)},
        {"cut off in its last character", utf8 + QStringLiteral("题").toUtf8().left(2),
         text + replacement + replacement + QStringLiteral("\r\n")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        // Checks the decision on its own, so that a failure shows whether the choice of encoding
        // or the decoding went wrong.
        EXPECT_TRUE(readsAsUtf8(c.bytes)) << c.name;
        EXPECT_EQ(ReadTextFile(path), c.text) << c.name;
    }
}

TEST(ReadTextFile, GbkQuestionFilesAreNeverTakenForUtf8)
{
    // Real question files and GBK text of every kind of Chinese character: well-formed
    // UTF-8 turns up by chance, far below the share that would make it UTF-8.
    QString everyCharacter;
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
        everyCharacter += QChar(c);
    // Short texts offer few bytes to judge by, so a single chance match would weigh most here.
    for (const QByteArray& shortText : {toGbk(u"中国"), toGbk(u"题"), toGbk(u"中国首都")})
        EXPECT_FALSE(readsAsUtf8(shortText)) << shortText.toHex().constData();
    QList<QByteArray> texts = {toGbk(everyCharacter)};
    for (const char* name : {"questions-well-formed.txt", "questions-malformed.txt"}) {
        QFile f(QStringLiteral(VX_TEST_DATA_DIR "/transfer/") + QString::fromLatin1(name));
        // Stops the test if a sample is missing; otherwise the loop below would pass on fewer
        // texts.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        texts << f.readAll();
    }
    for (const QByteArray& bytes : texts) {
        const Utf8Shape shape = utf8Shape(bytes);
        EXPECT_FALSE(readsAsUtf8(bytes)) << shape.multiByte << " well formed, " << shape.stray << " stray";
        // Demands a wide margin, not just the right answer: with 20 well-formed characters there
        // must be more than 80 stray bytes.
        EXPECT_LT(shape.multiByte * 4, shape.stray) << "far from the line: " << shape.multiByte << " well formed, "
                                                    << shape.stray << " stray";
    }
}

TEST(ReadTextFile, FirstUnreadableLineFindsTheReplacementCharacterOrNul)
{
    const struct {
        QString lines;
        qsizetype line;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("题一\r\nA.甲\r\n"), 0},
        {QString(QChar::ReplacementCharacter) + QStringLiteral("\r\n"), 1},
        {QStringLiteral("a\r\nb\r\nc") + QChar::ReplacementCharacter + QStringLiteral("\r\n"), 3},
        {QStringLiteral("a\r\n\r\n") + QChar(0) + QStringLiteral("\r\n"), 3},
        {QStringLiteral("a\r\n") + QChar(0) + QChar::ReplacementCharacter, 2},
        {QStringLiteral("\uFFFE\uFFFF\u0001\U0001F600\r\n"), 0}, // odd, but characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstUnreadableLine(c.lines), c.line) << c.lines.toStdString();
}

TEST(Gb18030, EveryCharacterComesBackAndGbkCharactersKeepTheirGbkBytes)
{
    QString all;
    QString gbkOutsidePrivateUse;
    // Visits each code of the BMP, then every 499th beyond it, which keeps the text small while
    // still sampling all the upper planes.
    for (char32_t c = 1; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 0x1F3) {
        // Surrogates are no characters by themselves and could not make the round trip; lone ones
        // are checked at the end of this test.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString ch = QString::fromUcs4(&c, 1);
        all += ch;
        // The range check has to come before the cast, which would cut a higher code to 16 bits
        // and look up the wrong character. Private-use characters stay in the round trip but are
        // left out of the comparison with GBK's bytes.
        if (c < 0x10000 && !(c >= 0xE000 && c <= 0xF8FF) && gbkCode(char16_t(c)).length > 0)
            gbkOutsidePrivateUse += ch;
    }
    // The steps of 499 jump over the very last code, so it is added by hand.
    all += QString::fromUcs4(U"\U0010FFFF", 1);
    EXPECT_EQ(fromGb18030(toGb18030(all)), all);
    // Guards the two comparisons below, which would also hold for an empty or nearly empty text.
    ASSERT_GT(gbkOutsidePrivateUse.size(), 21000);
    EXPECT_EQ(toGb18030(gbkOutsidePrivateUse), toGbk(gbkOutsidePrivateUse)) << "GBK's own bytes, the euro sign's 0x80 too";
    EXPECT_EQ(fromGb18030(toGbk(gbkOutsidePrivateUse)), gbkOutsidePrivateUse) << "plain GBK files read as before";

    // The characters GBK lacks that the editor's palette offers, in GB18030's two bytes.
    EXPECT_EQ(toGb18030(u"\u1E3F\u01F9"), QByteArray("\xA8\xBC\xA8\xBF"));
    // Plain GBK has no code for these and writes a question mark for each, so the characters would
    // be lost.
    EXPECT_EQ(toGbk(u"\u1E3F\u01F9"), QByteArray("??"));
    EXPECT_EQ(fromGb18030("\xA8\xBC\xA8\xBF"), QStringLiteral("\u1E3F\u01F9"));

    const QString replacement(QChar::ReplacementCharacter);
    // A cut-off four-byte code gives one replacement for its three bytes, not three. In the last
    // row 7F cannot follow 81, so only the 81 is replaced and reading resumes at the 7F.
    const struct {
        QByteArray bytes;
        QString text;
    } reads[] = {
        {"\x80", QStringLiteral("\u20AC")},                 // GBK's euro sign
        {"\xB0\x80\x80", QStringLiteral("\u769C\u20AC")}, // 0x80 as a second byte belongs to its character
        {"\x81\x30\x81\x30", QStringLiteral("\u0080")},  // four bytes
        {"\x81\x30\x81", replacement},                    // cut off
        {"\xB0", replacement},
        {"\xFF", replacement},
        {"\x81\x7F\x80" "A", replacement + QStringLiteral("\x7F\u20AC" "A")},
    };
    for (const auto& r : reads)
        EXPECT_EQ(fromGb18030(r.bytes), r.text) << r.bytes.toHex().constData();
    // The "a" keeps the halves apart; side by side, this high and low half would form one valid
    // character.
    EXPECT_EQ(toGb18030(QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00)), QByteArray("?a?")) << "lone halves";
}

TEST(ReadTextFile, NothingWhereThereIsNoReadableFile)
{
    QTemporaryDir dir;
    // Qt treats null and empty strings as equal, so these checks do not tell a missing file from
    // an empty one. A caller that cares must check for the file itself.
    EXPECT_EQ(ReadTextFile(dir.filePath(QStringLiteral("无此文件.txt"))), QString());
    EXPECT_EQ(ReadTextFile(QString()), QString());
    EXPECT_EQ(ReadTextFile(dir.path()), QString()) << "a folder";

    // A pipe nobody writes to must not block the reader.
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    // The name is encoded as Qt encodes file names, so that the system call creates the same path
    // the reader opens.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const vx::test::CpuTimer t;
    EXPECT_EQ(ReadTextFile(fifo), QString());
    EXPECT_LT(t.elapsed(), 1000);

    // A read error (this file fails at its first read) gives nothing rather than a part.
    EXPECT_EQ(ReadTextFile(QStringLiteral("/proc/self/mem")), QString());

    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    writeBytes(locked, "abc\r\n");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // Comes after the file is written and locked, since both need the normal rights. Declared
    // after the folder, it also ends first, before the folder is removed.
    test::WithoutRootOverride asUser;
    // Root may read a file whatever its permissions, so the last check would fail there for no
    // good reason. The checks above have already run by then.
    if (!asUser.active())
        GTEST_SKIP() << "cannot give up root's access to unreadable files here";
    EXPECT_EQ(ReadTextFile(locked), QString());
}

TEST(SaveTextFile, WritesGbkAndAsksBeforeReplacing)
{
    test::RecordingNotifier notes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导出.txt"));

    // The file does not exist yet, so nothing is asked. The text holds one character outside GBK
    // to show that it is written as its two GB18030 bytes and not as a question mark.
    EXPECT_TRUE(SaveTextFile(QStringLiteral("题目\r\nA.甲\u1E3F\r\n"), path));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(fileBytes(path), toGbk(u"题目\r\nA.甲") + "\xA8\xBC\r\n")
        << "GBK, GB18030's code where GBK has none, nothing added";

    // The answer must be queued before the call, because the question is asked and answered inside
    // it.
    notes.answers = {false};
    EXPECT_FALSE(SaveTextFile(QStringLiteral("新内容"), path));
    // Ends the test when no question was recorded, as the lines below index the first message.
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("要存储的文件已经存在！是否覆盖此文件？"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("是否覆盖？"));
    EXPECT_TRUE(notes.messages[0].question);
    EXPECT_EQ(fileBytes(path), toGbk(u"题目\r\nA.甲") + "\xA8\xBC\r\n") << "No keeps the old content";

    // Drops the first question, so that the count below is for this save alone.
    notes.clear();
    notes.answers = {true};
    EXPECT_TRUE(SaveTextFile(QStringLiteral("新内容"), path));
    EXPECT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(fileBytes(path), toGbk(u"新内容"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("导出.txt")}) << "no temporary file left";

    notes.clear();
    EXPECT_FALSE(SaveTextFile(QStringLiteral("x"), QString()));
    // A path that starts with a tab is refused just like the empty one: false, with no message.
    EXPECT_FALSE(SaveTextFile(QStringLiteral("x"), QStringLiteral("\tname")));
    EXPECT_TRUE(notes.messages.isEmpty()) << "an empty path fails silently";
}

TEST(SaveTextFile, FailureShowsItsMessageAndLeavesTheOldFile)
{
    const QString error = QStringLiteral("存储格式文件时出现异常！可能无修改权限！");
    QTemporaryDir dir;
    test::RecordingNotifier notes;

    // Targets that cannot be written whatever the rights.
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Looks at the last message and sets no exact count, because the folder already exists under
    // that name and a question may come before the error.
    for (const QString& path : {folder, dir.filePath(QStringLiteral("无此目录/x.txt"))}) {
        notes.clear();
        EXPECT_FALSE(SaveTextFile(QStringLiteral("x"), path)) << path.toStdString();
        ASSERT_FALSE(notes.messages.isEmpty()) << path.toStdString();
        EXPECT_EQ(notes.messages.last().text, error);
        EXPECT_EQ(notes.messages.last().title, QStringLiteral("存储异常！"));
        EXPECT_FALSE(notes.messages.last().question);
    }

    // A folder without write permission: the old file stays as it was.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString path = locked + QStringLiteral("/旧.txt");
    // The old file has to be written before its folder is locked.
    writeBytes(path, "old");
    // Reading and entering stay allowed, so the old file can be found and listed, but no entry can
    // be created, renamed or removed.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    notes.clear();
    {
        // The inner block limits this to the one save; the permissions below are changed after it
        // has ended.
        test::WithoutRootOverride asUser;
        if (!asUser.active()) {
            // The skip leaves the test at once, so write permission is given back first; the
            // temporary folder could otherwise fail to be cleaned up.
            QFile::setPermissions(locked, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            GTEST_SKIP() << "cannot give up root's access to read-only folders here";
        }
        EXPECT_FALSE(SaveTextFile(QStringLiteral("new"), path));
    }
    // Restored before the checks, since a failed assertion would end the test and leave the folder
    // locked.
    QFile::setPermissions(locked, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    // No answer was queued for this question, yet the save went on to fail, so the notifier's
    // answer let it proceed. The error then follows as the second message.
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_TRUE(notes.messages[0].question) << "asked first: the file exists";
    EXPECT_EQ(notes.messages[1].text, error);
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("存储异常！"));
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    // The failed save must leave no half-written or temporary file beside the old one.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("旧.txt")});
}
