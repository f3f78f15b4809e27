// The rich box as the question windows drive it: whole-text get/set, the length limit,
// selection reads and writes (mixed selections included) and the character offset.
#include "platform/rtf/CharOffset.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using vx::ui::RichTextBox;

namespace {

// Drives RichTextBox through its code setters, simulated key presses and the clipboard, then reads
// the result back as plain text, as RTF or as formats of the selection. Formats act on the current
// selection, so the tests select first, then set or read. The helper sets the start before the
// length because setting the start drops the old selection. Positions count a paragraph break
// once, while the plain text shows it as CR LF. The copy and paste tests share the application's
// one clipboard, so each fills it before pasting.
void select(RichTextBox& box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace

TEST(RichTextBox, EmptyBoxAndPlainText)
{
    RichTextBox box;
    EXPECT_EQ(box.text(), QString());
    // This search would match "\pard" as well, so an empty box must write neither word, yet still
    // close with CR LF and a brace.
    EXPECT_FALSE(box.textRtf().contains(QLatin1String("\\par")));
    EXPECT_TRUE(box.textRtf().endsWith(QLatin1String("\r\n}")));

    // Text without an RTF header is taken literally: the braces and "\b" stay visible characters
    // instead of turning x bold.
    box.setTextRtf(QStringLiteral("不是 RTF {\\b x}\r\n第二行"));
    EXPECT_EQ(box.text(), QStringLiteral("不是 RTF {\\b x}\r\n第二行"));
    box.setTextRtf(QString());
    EXPECT_EQ(box.text(), QString());

    box.setText(QStringLiteral("一\r\n二"));
    EXPECT_EQ(box.text(), QStringLiteral("一\r\n二"));
    EXPECT_EQ(box.selFontName(), QStringLiteral("Times New Roman")); // the box's font
    // Sizes are written in whole half points: the box's 20.25 pt is 40.5 half points and comes out
    // as 40. Chinese characters are written as their GBK bytes, and the last paragraph gets its
    // "\par" too.
    EXPECT_TRUE(box.textRtf().contains(QLatin1String("\\fs40 \\'d2\\'bb\\par\r\n\\'b6\\'fe\\par\r\n}")));

    // RTF -> box -> RTF gives the same text back.
    const QString rtf = box.textRtf();
    RichTextBox other;
    other.setTextRtf(rtf);
    EXPECT_EQ(other.textRtf(), rtf);
}

TEST(RichTextBox, MaxLengthLimitsTypingPastingAndSelText)
{
    RichTextBox box;
    box.setMaxLength(10);
    box.setText(QStringLiteral("这是一段超过十个字符的文字，整段设置不截断"));
    EXPECT_EQ(box.text().size(), 21); // text set whole is never cut

    box.setText(QStringLiteral("12345678"));
    // Position 100 is cut back to the end, 8. With a limit of 10 there is room for two of the four
    // characters, so "ab" goes in and "cd" is lost.
    box.setSelStart(100);
    box.setSelText(QStringLiteral("abcd"));
    EXPECT_EQ(box.text(), QStringLiteral("12345678ab"));
    EXPECT_EQ(box.selStart(), 10); // the caret after the new text

    select(box, 0, 3);
    // The replaced characters free their room first: 10 - 3 leaves 7, so three of the four new
    // ones fit.
    box.setSelText(QStringLiteral("xyzw")); // 3 replaced, room for 3
    EXPECT_EQ(box.text(), QStringLiteral("xyz45678ab"));

    box.setText(QStringLiteral("1234567"));
    box.setSelStart(7);
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(box.text(), QStringLiteral("1234567abc"));

    box.setText(QStringLiteral("12345678"));
    box.setSelStart(8);
    // Eight characters plus two for the break make exactly 10. The second Return finds no room and
    // must change nothing, not even add half a break.
    QTest::keyClick(&box, Qt::Key_Return); // a paragraph break counts CR LF
    EXPECT_EQ(box.text(), QStringLiteral("12345678\r\n"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("12345678\r\n"));

    box.setText(QStringLiteral("12345"));
    box.setSelStart(5);
    QApplication::clipboard()->setText(QStringLiteral("粘贴的很长的文字"));
    // Five characters are there already, so the paste is cut after its fifth character instead of
    // being refused whole.
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("12345粘贴的很长"));

    // Zero means no limit, not an empty box. The text below goes in at the caret that the paste
    // left at the end.
    box.setMaxLength(0);
    box.setSelText(QStringLiteral("无限"));
    EXPECT_EQ(box.text(), QStringLiteral("12345粘贴的很长无限"));
}

TEST(RichTextBox, LockedBoxTakesNoTypingButTheCodesChanges)
{
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    box.setLocked(true);
    box.setSelStart(3);
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
    // The lock stops the keyboard only. The caret is still at 3 because the keys above did
    // nothing, so "d" lands at the end.
    box.setSelText(QStringLiteral("d"));
    select(box, 0, 1);
    box.setSelBold(true);
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    EXPECT_EQ(box.selBold(), true);
    EXPECT_TRUE(box.locked());
}

TEST(RichTextBox, SelectionPositionsBeyondTheEndMeanTheEnd)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    // The text has six characters but the box only five positions, since the break between "ab"
    // and "cd" is a single position. A length of 500 is cut to 5.
    select(box, 0, 500);
    EXPECT_EQ(box.selLength(), 5);
    EXPECT_EQ(box.selText(), QStringLiteral("ab\r\ncd"));
    box.setSelStart(500);
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(box.selText(), QString());
}

TEST(RichTextBox, MixedSelectionsReadNoValueAndSettingUnifiesThem)
{
    RichTextBox box;
    box.setText(QStringLiteral("abcdef"));
    // Every property set here differs from the box's default. One left at its default would read
    // as a single value across both parts and break the last row of the table below.
    select(box, 0, 2);
    box.setSelBold(true);
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelFontSize(12);
    box.setSelColor(255);
    box.setSelFontName(QStringLiteral("宋体"));
    box.setSelCharOffset(96);

    struct Read {
        const char* name;
        int start, length;
        bool single;
    } reads[] = {{"formatted part", 0, 2, true}, {"plain part", 3, 3, true}, {"across both", 1, 3, false}};
    // Each property answers with a value only when the whole selection agrees. "across both"
    // covers b, which is formatted, and c and d, which are not, so all seven readings must be
    // empty.
    for (const Read& r : reads) {
        select(box, r.start, r.length);
        EXPECT_EQ(box.selBold().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selItalic().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selUnderline().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selFontSize().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selFontName().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selColor().has_value(), r.single) << r.name;
        EXPECT_EQ(box.selCharOffset().has_value(), r.single) << r.name;
    }
    select(box, 0, 2);
    // An empty reading is unequal to every value, so these comparisons also prove that a value is
    // present.
    EXPECT_EQ(box.selBold(), true);
    EXPECT_EQ(box.selFontSize(), 12.0);
    EXPECT_EQ(box.selColor(), 255u);
    EXPECT_EQ(box.selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(box.selCharOffset(), 96);
    select(box, 3, 3);
    EXPECT_EQ(box.selBold(), false);
    EXPECT_EQ(box.selColor(), 0u);
    EXPECT_EQ(box.selCharOffset(), 0);
    EXPECT_EQ(box.selFontSize(), 20.25);

    // The selection holds bold b and plain c and d. Setting must not toggle or skip the mixed run:
    // afterwards it reads as one value.
    select(box, 1, 3); // partly bold: setting makes all of it bold
    box.setSelBold(true);
    EXPECT_EQ(box.selBold(), true);
    box.setSelColor(0x00FF00FFu); // purple: red 255 and blue 255
    EXPECT_EQ(box.selColor(), 0x00FF00FFu);
    EXPECT_TRUE(box.textRtf().contains(QLatin1String("\\red255\\green0\\blue255;")));
}

TEST(RichTextBox, FormatWithNothingSelectedAppliesToWhatIsTypedNext)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    box.setSelStart(2);
    // With no selection the format is held for the next typed character, and reading it back
    // before typing gives that pending format.
    box.setSelBold(true);
    box.setSelCharOffset(-36);
    EXPECT_EQ(box.selBold(), true);
    QTest::keyClicks(&box, QStringLiteral("c"));
    select(box, 2, 1);
    EXPECT_EQ(box.selBold(), true);
    EXPECT_EQ(box.selCharOffset(), -36);
    // The pending bold must not spill over onto the characters already there.
    select(box, 0, 2);
    EXPECT_EQ(box.selBold(), false);
}

TEST(RichTextBox, CharOffsetIsKeptInTwipsAndWrittenInHalfPoints)
{
    RichTextBox box;
    box.setText(QStringLiteral("x2"));
    select(box, 1, 1);
    box.setSelFontSize(12);
    box.setSelCharOffset(96);
    EXPECT_EQ(box.selCharOffset(), 96);
    box.setSelFontSize(10); // the drawn shift follows the size, the twips stay
    EXPECT_EQ(box.selCharOffset(), 96);
    const QString rtf = box.textRtf();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\fs20\\up10 2"))) << rtf.toStdString();
    RichTextBox back;
    back.setTextRtf(rtf);
    select(back, 1, 1);
    EXPECT_EQ(back.selCharOffset(), 100);
    EXPECT_EQ(back.selFontSize(), 10.0);
}

TEST(RichTextBox, RaisedTextIsDrawnAboveTheBaselineAtItsOwnSize)
{
    // Top ink row of one character drawn with a given offset.
    auto topInk = [](int twips) {
        // Draws straight from a document, so the shift is measured without a box's margins or
        // scrolling. The two leading blanks leave no ink, which makes the first dark row belong to
        // the H alone.
        QTextDocument doc;
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSize(20);
        doc.setDefaultFont(f);
        doc.setPlainText(QStringLiteral("  H"));
        QTextCursor c(&doc);
        c.setPosition(2);
        c.setPosition(3, QTextCursor::KeepAnchor);
        QTextCharFormat fmt;
        vx::rtf::setCharOffsetTwips(fmt, twips, f);
        c.mergeCharFormat(fmt);
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // Moves the text down so that the raised H still falls inside the image and its top row
        // can be found.
        p.translate(0, 60);
        doc.drawContents(&p);
        p.end();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    return y;
        // No ink at all. The assertion on the unshifted H below stops the test in that case, as
        // differences from -1 would mean nothing.
        return -1;
    };
    const int base = topInk(0);
    ASSERT_GE(base, 0);
    EXPECT_NEAR(base - topInk(300), 20, 3); // 300 twips = 15 pt = 20 px at 96 dpi
    // A negative offset lowers the text: 150 twips are 7.5 pt, or 10 px at 96 dpi.
    EXPECT_NEAR(topInk(-150) - base, 10, 3);
}

TEST(RichTextBox, WholeBoxFontChangesAllTextButKeepsSizes)
{
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    select(box, 0, 1);
    box.setSelFontSize(28);
    box.setBoxFontName(QStringLiteral("楷体_GB2312"));
    box.setBoxBold(true);
    select(box, 0, 3);
    EXPECT_EQ(box.selFontName(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(box.selBold(), true);
    // The new font name and bold reach all three characters, but a keeps 28 while b and c keep the
    // box's size, so the size reads as mixed.
    EXPECT_FALSE(box.selFontSize().has_value());
    EXPECT_EQ(box.boxFont().family(), QStringLiteral("楷体_GB2312"));
    // The font table writes the Chinese part of the name as GBK bytes and its ASCII part as it
    // stands.
    EXPECT_TRUE(box.textRtf().contains(QLatin1String("\\'bf\\'ac\\'cc\\'e5_GB2312;")));
}

TEST(RichTextBox, CopyAndPasteKeepFormatsThroughRtf)
{
    RichTextBox from;
    from.setText(QStringLiteral("x2 中"));
    from.setSelStart(1);
    from.setSelLength(1);
    from.setSelFontSize(12);
    // 100 twips are exactly 10 half points, so the value passes through the clipboard's RTF
    // unchanged; 96 would come back as 100.
    from.setSelCharOffset(100);
    from.setSelStart(0);
    from.setSelLength(100);
    from.copy();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf"))) << QApplication::clipboard()->mimeData()->formats().join(QLatin1Char(' ')).toStdString();

    RichTextBox to;
    to.paste();
    EXPECT_EQ(to.text(), QStringLiteral("x2 中"));
    to.setSelStart(1);
    to.setSelLength(1);
    EXPECT_EQ(to.selCharOffset(), 100);
    EXPECT_EQ(to.selFontSize(), 12.0);

    // RTF from another program, too long for the box: cut as plain text.
    to.setText(QString());
    to.setMaxLength(3);
    // The clipboard takes ownership of this object in setMimeData, so it must not be deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 \\b abcdef}"));
    data->setText(QStringLiteral("abcdef"));
    QApplication::clipboard()->setMimeData(data);
    // Six characters do not fit a limit of 3, so the first three of the plain text are inserted.
    to.paste();
    EXPECT_EQ(to.text(), QStringLiteral("abc"));
}

TEST(RichTextBox, LoadsAWholeRtfFile)
{
    RichTextBox box;
    box.setText(QStringLiteral("notice"));
    // A failed load reports false and leaves the old text in place, so a caller may go on showing
    // it.
    EXPECT_FALSE(box.loadFile(QStringLiteral(VX_TEST_DATA_DIR "/rtf/no-such-file.rtf")));
    EXPECT_EQ(box.text(), QStringLiteral("notice"));
    ASSERT_TRUE(box.loadFile(QStringLiteral(VX_TEST_DATA_DIR "/rtf/help-sample.rtf")));
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("使用帮助\r\n"))) << box.text().toStdString();
}
