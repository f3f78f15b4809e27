// The partial-credit rule for answers that are not an exact match.
#include "core/ScoringRule.h"

#include <gtest/gtest.h>

TEST(ScoringRule, EdgeCases)
{
    struct Case {
        const char* correct;
        const char* given;
        float full, perOption, points;
        const char* why;
    };
    // A worked row: AB against ABCD has two right options, 2 x 0.5 = 1, below the full 2. ABCDEA
    // holds just letters of the correct answer, and 6 x 0.5 = 3 would be capped at 2, yet its six
    // characters give 0. BA gets 2 x 0.5 = 1 and not the full 3, because the exact match goes by
    // order.
    const Case cases[] = {
        {"ABCD", "AB", 2, 0.5f, 1, "two right options"},
        {"ABCD", "ABC", 2, 1, 2, "3 capped at full"},
        {"ABCD", "ABE", 2, 0.5f, 0, "one wrong option loses everything"},
        {" AB ", "AB", 3, 0.5f, 3, "blanks around the correct answer"},
        {"AB", "  AB", 3, 0.5f, 3, "blanks around the answer given"},
        {"AB", "AB", 0, 0.5f, 2, "full 0 counts as 2"},
        {"AB", "AB", -1, 0.5f, 2, "negative full counts as 2"},
        {"ABCD", "A", 0, 3, 2, "the cap of full 0 is 2"},
        {"ABCD", "AB", 2, 0, 0, "perOption 0"},
        {"ABCD", "AB", 2, -0.5f, 0, "negative perOption"},
        {"AB", "AB", 3, 0, 3, "exact match before perOption"},
        {"ABCDEF", "ABCDEF", 4, 0.5f, 4, "exact match before the length"},
        {"ABCD", "", 2, 0.5f, 0, "nothing answered"},
        {" ", "", 2.5f, 0.5f, 2.5f, "both blank: an exact match"},
        {"ABCDE", "ABCDEA", 2, 0.5f, 0, "six characters"},
        {"ABC", "a", 2, 0.5f, 0, "case-sensitive"},
        {"AB", "AA", 2, 0.5f, 1, "a repeat counts again"},
        {"AB", "BA", 3, 0.5f, 1, "another order is no exact match"},
        {"ABCD", "ABC", 2, 0.3333f, 1, "0.9999 rounds through 0.000 to 1"},
        {"ABCDE", "ABCD", 1.5f, 0.25f, 1, "4 x 0.25"},
    };
    for (const Case& c : cases) {
        // The correct answer goes first; swapped, ABCD against AB would count C and D as wrong and
        // give 0.
        EXPECT_FLOAT_EQ(vx::PingFen_DaAn(QString::fromLatin1(c.correct), QString::fromLatin1(c.given), c.full, c.perOption),
                        c.points)
            << c.why;
    }
}

// Decision: the rounding through "0.000" takes an exact half away from zero.
TEST(ScoringRule, DecisionHalvesRoundAwayFromZero)
{
    // Both values are exact in binary, so 312.5 and 62.5 thousandths are true halves; rounding to
    // the even digit would give 0.312 and 0.062 instead.
    EXPECT_FLOAT_EQ(vx::PingFen_DaAn(QStringLiteral("ABCD"), QStringLiteral("A"), 2, 0.3125f), 0.313f);
    EXPECT_FLOAT_EQ(vx::PingFen_DaAn(QStringLiteral("ABCD"), QStringLiteral("A"), 2, 0.0625f), 0.063f);
}
