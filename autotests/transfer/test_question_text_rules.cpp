/*
 * Pins the exact output of the functions that tidy question text: punctuation, labels and letters,
 * blanks, repeated line breaks, answer letters and leading question numbers. Most tests pass the
 * function and a table of input and expected pairs to expectTextTable; the two functions of
 * another shape, one with a second argument and one returning bool, loop over their own rows.
 * Numbers in the row comments are the replacement steps in the order they run, so a row naming
 * several shows one step feeding a later one. The tests share no state.
 */
#include "support/TextCases.h"
#include "transfer/QuestionTextRules.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::q;
using vx::test::expectTextTable;

TEST(NormalizeQuestionText, PunctuationAndBlanksBeforeIt)
{
    // Steps 8 to 11 each drop one blank before a mark. With two blanks before the point, only the
    // nearer one goes, leaving "x .".
    expectTextTable(NormalizeQuestionText, {
        {u"", u""},
        {u"   ", u""},
        {u"  x  ", u"x"},                               // trimmed first
        {u"1﹑题", u"1、题"},                            // 1
        {u"1．2﹒3·4", u"1.2.3.4"},                      // 2-4: "·" becomes "." too
        {u"x﹕y︰z∶", u"x：y：z："},                       // 5-7
        {u"x .y 、z :w ：", u"x.y、z:w："},              // 8-11
        {u"x  .", u"x ."},                               // one pass: what it writes is not searched again
        {u"x \u3000.", u"x \u3000."},                    // only the blank U+0020 is taken
    });
}

TEST(NormalizeQuestionText, AnswerAndExplanationLabels)
{
    // Order matters: step 12 narrows the colon of 正确答案：, and only then can step 13 find 正确答案: and
    // shorten it. Swapped, the row would end as 正确答案:A.
    expectTextTable(NormalizeQuestionText, {
        {u"答案：A", u"答案:A"},                          // 12
        {u"正确答案:A", u"答案:A"},                       // 13
        {u"正确答案：A", u"答案:A"},                      // 12 then 13
        {u"题 答案:A", u"题答案:A"},                      // 14
        {u"题干中的答案：一词", u"题干中的答案:一词"},        // everywhere, not only at line starts
        {u"解析:x", u"解答:x"},                           // 15
        {u"解析：x", u"解答:x"},                          // 16
        {u"解答：x", u"解答:x"},                          // 17
        {u"附加解答:x", u"解答:x"},                       // 18
        {u"附加解答：x", u"解答:x"},                      // 17 then 18
        {u"题 解答:x", u"题解答:x"},                      // 19
        {u"答案 :A", u"答案:A"},                          // 10 makes the label
        {u"答案 ：A", u"答案:A"},                         // 11 then 12
    });
}

TEST(NormalizeQuestionText, DigitsAndLetters)
{
    // For ａ．北京, step 2 makes the point plain, step 55 the letter, and step 65 can then raise "a."
    // to "A.". Letters must be narrowed before the label steps, which match only narrow ones.
    expectTextTable(NormalizeQuestionText, {
        {u"０１２３４５６７８９", u"0123456789"},          // 20-29
        {u"⒈⒉⒑⒚⒛", u"1.2.10.19.20."},                   // 30-49
        {u"ＡＢＣＤＥＦ", u"ABCDEＦ"},                     // 50-54: A to E only
        {u"ａｂｃｄｅｆ", u"abcdeｆ"},                     // 55-59
        {u"A、B、C、D、E、F、", u"A.B.C.D.E.F、"},         // 60-64
        {u"a.b.c.d.e.f.", u"A.B.C.D.E.f."},              // 65-69
        {u"a、b、c、d、e、f、", u"A.B.C.D.E.f、"},         // 70-74
        {u"x A.y B.", u"xA.y B."},                       // 75: only before "A."
        {u"ａ．北京", u"A.北京"},                          // 2, 55, 65 in turn
        {u"Ｃ﹑", u"C."},                                  // 1, 52, 62
        {u"ｃ、", u"C."},                                 // 57, 72
        {u"b .", u"B."},                                 // 8, 66
        {u"The data. is", u"The datA. is"},              // 65 on ordinary text
        {u"⒌A、", u"5.A."},
    });
}

TEST(CleanTextSpaces, TabsDelAndWideBlanksBecomeSingleBlanks)
{
    // Characters turn into blanks before runs are collapsed: the DEL and the blank after it end as
    // one. Line breaks stay.
    expectTextTable(CleanTextSpaces, {
        {u"", u""},
        {u"   ", u""},
        {u" a  b ", u"a b"},
        {u"\ta\u3000\u3000b\u007f c", u" a b c"},         // trimmed before the tab turned blank
        {u"a\r\n  b", u"a\r\n b"},
    });
}

TEST(CapRunAtTwo, RunsOfThreeOrMoreBecomeTwo)
{
    const auto cap = [](const QString& s) { return CapRunAtTwo(s, QLatin1Char('\n')); };
    // Seven breaks tell a true cap from a single pass swapping three for two, which would leave
    // five (3+3+1 becomes 2+2+1). Each run is capped separately.
    for (const auto& [in, out] : std::initializer_list<std::pair<const char16_t*, const char16_t*>>{
             {u"a\nb", u"a\nb"}, {u"a\n\nb", u"a\n\nb"}, {u"a\n\n\nb", u"a\n\nb"},
             {u"\n\n\n\n\n\n\na\n\n\n", u"\n\na\n\n"}, {u"", u""}})
        EXPECT_EQ(cap(q(in)), q(out)) << q(in).toStdString();
}

TEST(NormalizeAnswerLetters, LettersAToEOnceInOrder)
{
    // The result is in alphabetical order whatever the input order. Text without such a letter
    // gives the same empty result as empty text.
    expectTextTable(NormalizeAnswerLetters, {
        {u"", u""},
        {u"B, a", u"AB"},
        {u"bd", u"BD"},
        {u" edcba ", u"ABCDE"},
        {u"AAB", u"AB"},
        {u"F", u""},
        {u"对", u""},
        {u"ｂ", u""},                                    // full-width letters are not letters here
        {u"Answer: C", u"ACE"},                          // every A to E of the text counts
    });
}

TEST(IsAllDigits, OneToNineDigitsAfterBlanksGo)
{
    // Inner blanks go too, so "1 2" counts as two digits, but a tab stays and fails the test.
    // Nothing left after removal is false.
    const struct {
        const char16_t* in;
        bool digits;
    } cases[] = {
        {u"1", true}, {u"1 2", true}, {u" 123456789 ", true}, {u"1234567890", false},
        {u"", false}, {u"   ", false}, {u"12a", false}, {u"１２", false}, {u"1.2", false},
        {u"1\t2", false},
    };
    // All rows share this line, so the printed input tells which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(IsAllDigits(q(c.in)), c.digits) << q(c.in).toStdString();
}

TEST(StripQuestionNumber, NumbersBeforeCommaOrPoint)
{
    // The comma is tried first, and the point only if the text before the comma is not a number.
    // In "12.题干、其他" that text is "12.题干", so the point decides, with "12" before it and no digit
    // after. One number goes per call: "12、3.题" keeps "3.题". Positions count from 1, so seven
    // digits put the separator at 8, the last place accepted. Trimming the rest leaves a leading
    // line break.
    expectTextTable(StripQuestionNumber, {
        {u"12、题", u"题"},
        {u"1 2.题", u"题"},
        {u"3.14是圆周率", u"3.14是圆周率"},             // a digit follows the point
        {u"第1题、", u"第1题、"},
        {u"、abc", u"、abc"},                            // comma first: the point is not tried
        {u"、1.abc", u"、1.abc"},
        {u"99999999、题", u"99999999、题"},              // separator at position 9
        {u"9999999、题", u"题"},                         // position 8
        {u"12.5题", u"12.5题"},
        {u"1、", u"1、"},                                 // shorter than 4
        {u"12、", u"12、"},
        {u"123、", u"123、"},                            // the separator is last
        {u"12、 题 ", u"题"},                             // the rest trimmed
        {u"1.2、题", u"1.2、题"},                         // neither "1.2" nor "1" before ".2"
        {u"12.题干、其他", u"题干、其他"},                // comma after a non-number: the point counts
        {u"12、3.题", u"3.题"},
        {u"1.\n题", u"\n题"},
        {u"ab.题目", u"ab.题目"},
        {u"第五题 多行题干：\n这是", u"第五题 多行题干：\n这是"},
    });
}
