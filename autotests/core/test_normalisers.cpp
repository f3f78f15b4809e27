/*
 * Feeds fixed input and output pairs through the text normalisers, and random-looking but fixed
 * keys through the scrambler JiaJieMiStr. The normalisers share one signature, QString to QString,
 * so one helper runs a table against whichever function it is given. The scrambler is its own
 * inverse, which its tests check by applying it twice, and its storage form must come back through
 * the same function. No test depends on another.
 */
#include "AppSettings.h"
#include "core/MekJiaMiStr.h"
#include "platform/text/TextUtils.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
struct Case {
    // UTF-16 literals let a table spell control characters and full-width forms exactly, by code
    // unit.
    const char16_t* in;
    const char16_t* out;
};

// Without a length, fromUtf16 reads up to the terminating zero, so a case cannot contain a zero
// character.
QString q(const char16_t* s) { return QString::fromUtf16(s); }

// A failure is reported at the comparison inside this helper, not at the table row, so the message
// carries the input to identify the case.
void expectTable(QString (*fn)(const QString&), std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(fn(q(c.in)), q(c.out)) << "input: " << q(c.in).toStdString();
}
} // namespace

TEST(GuoLvStr, KeepsAsciiLettersDigitsAndWideCharacters)
{
    // Wide characters are kept from U+0101 on, with U+0100 just outside, but the wide blank U+3000
    // is removed. A control character in first place empties the whole result, not just that
    // position.
    expectTable(GuoLvStr, {
        {u"", u""},
        {u"  ", u""},
        {u"'''", u""},
        {u"\tabc", u""},          // starts with a control character
        {u"\u0100", u""},
        {u"\u0101", u"\u0101"},
        {u"ab c'7,中", u"abc7中"},
        {u"\u3000x\u3000y", u"xy"},
        {u"a-b_c.d@e\u00e9", u"abcde"},
        {u"ＡＢ１", u"ＡＢ１"},      // full-width forms survive
    });
}

TEST(BanJiaoShuZi, FoldsDigitsAndDropsSeparators)
{
    // Besides digits, the full-width plus and stop, the long dash and the middle dot become their
    // ASCII forms. Commas, blanks, tabs and apostrophes vanish, so "1, 2\t3'4" joins up to 1234.
    expectTable(BanJiaoShuZi, {
        {u"", u""},
        {u"\u0001１", u""},
        {u"１，２\u3000３", u"123"},
        {u"a\u2015b", u"a-b"},
        {u"＋１．５", u"+1.5"},
        {u"3\u00b714", u"3.14"},
        {u"1, 2\t3'4", u"1234"},
        {u"０１２３４５６７８９", u"0123456789"},
        {u"Ａ", u"Ａ"},               // letters are not its business
    });
}

TEST(BanJiaoZiMu, FoldsLettersKeepingCase)
{
    expectTable(BanJiaoZiMu, {
        {u"", u""},
        {u"ＡＢｃ１", u"ABc１"},      // digits are not its business
        {u"ＺｚＡａ", u"ZzAa"},
        {u"中文 text", u"中文 text"},
    });
}

TEST(QuShuZhi, TakesTheLeadingNumber)
{
    // The leading run of number characters must be a valid number as a whole: 12abc gives 12, but
    // 1.2.3 gives 0, not 1.2. Overflow gives 0 too. Results are rounded to 15 significant digits,
    // so 123456789012345678 becomes 123456789012346000.
    expectTable(QuShuZhi, {
        {u"", u"0"},
        {u"   ", u"0"},
        {u"7", u"7"},
        {u"12abc", u"12"},
        {u" 3.50 ", u"3.5"},
        {u"1E3", u"1000"},
        {u"-2.5e1x", u"-25"},
        {u"+", u"0"},
        {u"x7", u"0"},
        {u"abc", u"0"},
        {u"1e", u"0"},
        {u"1.2.3", u"0"},
        {u"--5", u"0"},
        {u"e5", u"0"},
        {u"-0", u"0"},
        {u".5", u"0.5"},
        {u"0.1234567890123456789", u"0.123456789012346"},
        {u"1e999", u"0"},
        // Always plain decimal text, never an exponent.
        {u"0.00001", u"0.00001"},
        {u"1e15", u"1000000000000000"},
        {u"-1.5e-7", u"-0.00000015"},
        {u"1e21", u"1000000000000000000000"},
        {u"123456789012345678", u"123456789012346000"},
        {u"99999999999999999", u"100000000000000000"},
        {u"1.000000000000001e3", u"1000"},
        {u"2.5e-3", u"0.0025"},
        {u"123.456e2", u"12345.6"},
    });
    // The extremes of a double stay plain decimal text too.
    EXPECT_EQ(QuShuZhi(QStringLiteral("4.9e-324")),
              QStringLiteral("0.") + QString(323, QLatin1Char('0')) + QStringLiteral("494065645841247"));
    // Fifteen significant digits followed by 294 zeros make the 309 digits of a number near 1.8
    // times 10 to the 308.
    EXPECT_EQ(QuShuZhi(QStringLiteral("1.7976931348623157e308")),
              QStringLiteral("179769313486232") + QString(294, QLatin1Char('0')));
}

TEST(JiaJieMiStr, IsSymmetricAndKeyDependent)
{
    // The last text contains a surrogate pair, two code units that must both come back intact.
    const QString texts[] = {QString(), QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\X,3873;Pwd=a'b\"c"),
                             QStringLiteral("中文密码 zol-remote-2026"), QString::fromUtf16(u"\U0001F600 surrogate")};
    for (const QString& t : texts) {
        // The lowest int has no positive counterpart in int, so it is the edge case for a key
        // whose sign does not count.
        for (int key : {52719, -52719, 0, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
            EXPECT_EQ(JiaJieMiStr(JiaJieMiStr(t, key), key), t) << key;
            EXPECT_EQ(JiaJieMiStr(t, key).size(), t.size());
        }
    }
    const QString plain = QStringLiteral("Server=127.0.0.1");
    EXPECT_NE(JiaJieMiStr(plain, 52719), plain);
    // The sign of the key makes no difference, while a key one lower already gives another text.
    EXPECT_EQ(JiaJieMiStr(plain, -52719), JiaJieMiStr(plain, 52719));
    EXPECT_NE(JiaJieMiStr(plain, 52718), JiaJieMiStr(plain, 52719));
}

TEST(JiaJieMiStr, StoredFormHasNoQuotesAndUnscrambles)
{
    // Long enough that some scrambled characters fall on the quote characters.
    QString plain;
    // Runs through the 95 printable ASCII characters from blank to tilde a little over four times.
    for (int i = 0; i < 400; ++i)
        plain += QChar(char16_t(0x20 + i % 95));
    const QString stored = scrambleForStorage(plain, scramblerKey());
    EXPECT_FALSE(stored.contains(QLatin1Char('\'')));
    EXPECT_FALSE(stored.contains(QLatin1Char('"')));
    EXPECT_TRUE(stored.contains(QString::fromUtf8(settings::kScramblerMarkApos)));
    // No separate step turns the markers back into quotes: JiaJieMiStr accepts the stored form
    // directly.
    EXPECT_EQ(JiaJieMiStr(stored, scramblerKey()), plain);
    // Plain text that spells a marker does not survive the round trip: that is what the markers cost.
    const QString marker = QString::fromUtf8(settings::kScramblerMarkQuot);
    EXPECT_NE(JiaJieMiStr(JiaJieMiStr(marker, 1), 1), marker);
}
