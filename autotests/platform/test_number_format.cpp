// Fixed decimals and the shortest form of single-precision settings.
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormat, FixedDecimalsRoundOnTheExactValue)
{
    struct Case { double value; int places; const char* text; };
    const Case cases[] = {
        {0.5, 3, "0.500"},
        {2, 1, "2.0"},
        {0, 2, "0.00"},
        {86.666666, 2, "86.67"},
        {1234.5, 0, "1235"},
        {9.9996, 3, "10.000"},          // the carry runs into the whole part
        {0.99990004f, 3, "1.000"},      // a float's product rounded up
        {2.675, 2, "2.67"},             // the double lies just below the half
        {2.675f, 2, "2.67"},            // and so does the float
        {0.05f, 1, "0.1"},              // the float lies just above the half
        {0.30000001192092896, 1, "0.3"},
        {-1.25, 1, "-1.3"},
        {-0.0004, 3, "0.000"},          // no negative zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::formatFixed(c.value, c.places), QString::fromLatin1(c.text)) << c.value << " " << c.places;
}

// Decision: an exact half rounds away from zero (the usual reading of "0.000"), not to
// the even neighbour as printf does.
TEST(NumberFormat, DecisionExactHalvesRoundAwayFromZero)
{
    EXPECT_EQ(vx::formatFixed(0.3125f, 3), QStringLiteral("0.313"));
    EXPECT_EQ(vx::formatFixed(-0.3125f, 3), QStringLiteral("-0.313"));
    EXPECT_EQ(vx::formatFixed(0.25, 1), QStringLiteral("0.3"));
    EXPECT_EQ(vx::formatFixed(0.125, 2), QStringLiteral("0.13"));
}

TEST(NumberFormat, ShortestTextOfASingle)
{
    struct Case { float value; const char* text; };
    const Case cases[] = {{1.5f, "1.5"}, {2.0f, "2"}, {0.1f, "0.1"}, {0.3f, "0.3"},     {120.0f, "120"},
                          {25.0f, "25"}, {-0.0f, "0"}, {1e-5f, "0.00001"}, {-2.5f, "-2.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(vx::shortestText(c.value), QString::fromLatin1(c.text)) << c.value;
}
