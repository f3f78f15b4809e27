// The values the paper browser and the download take from texts, without a server.
#include "remote/PaperBrowserQuery.h"
#include "remote/PaperDownload.h"
#include "remote/PaperReview.h"

#include <gtest/gtest.h>

using namespace vx;

// Pins down the plain functions that turn a level, typed text or grid texts into a row limit, a
// price, a paper selection, a progress step or a query. No server is needed, because the queries
// are compared as text and bound values and are not run. The cases sit on the edges: clamps,
// unreadable input and halves.
TEST(PaperValues, RowLimitFollowsTheLevel)
{
    const int expected[] = {200, 200, 200, 300, 400, 500, 600, 700, 800, 900, 200};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(browseRowLimit(level), expected[level]) << level;
}

TEST(PaperValues, LevelAndPriceFromTheNumberBox)
{
    // Halves round to even before the cap applies: 2.5 gives 2, 3.5 gives 4, and 9.5 would be 10
    // but is held at 9. Unreadable text gives level 0 but no price at all, so it stays distinct
    // from "-1", whose price is 0.
    const struct {
        const char* text;
        int levelAt9, levelAt8;
        std::optional<int> price;
    } cases[] = {
        {"5", 5, 5, 5},   {"9", 9, 8, 9},   {"abc", 0, 0, std::nullopt}, {"9.5", 9, 8, 9}, {"8.5", 8, 8, 8},
        {"2.5", 2, 2, 2}, {"3.5", 4, 4, 4}, {"-1", 0, 0, 0},             {"12", 9, 8, 9},  {"", 0, 0, std::nullopt},
        {" 7 ", 7, 7, 7},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(levelFromText(text, 9), c.levelAt9) << c.text;
        EXPECT_EQ(levelFromText(text, 8), c.levelAt8) << c.text;
        EXPECT_EQ(priceFromText(text), c.price) << c.text;
    }
}

TEST(PaperValues, SelectionFromTheGridTexts)
{
    const auto plain = readSelection(QStringLiteral("P1"), QStringLiteral("7"), QStringLiteral("2024-3-5"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->paperId, QStringLiteral("P1"));
    EXPECT_EQ(plain->price, 7);
    EXPECT_EQ(plain->serverDate, QDate(2024, 3, 5));
    EXPECT_EQ(readSelection(QStringLiteral("P1"), QStringLiteral("300"), QStringLiteral("2024-3-5"))->price, 255);
    EXPECT_EQ(readSelection(QStringLiteral("P1"), QStringLiteral("0"), QString())->serverDate, QDate(2000, 1, 1))
        << "a paper never reviewed";
    // An empty date stands for 2000-01-01 above, but a date that is present and unreadable gives
    // no selection, and neither does a price without a number.
    for (const auto& [price, date] : {std::pair{"abc", "2024-3-5"}, {"", "2024-3-5"}, {"7", "2024-13-5"}, {"7", "gestern"}})
        EXPECT_FALSE(readSelection(QStringLiteral("P1"), QString::fromUtf8(price), QString::fromUtf8(date))) << price << date;
}

TEST(PaperValues, ProgressStepRoundsHalvesToEven)
{
    // The expected steps are 3800 divided by the argument, so 1520 gives 2.5 and rounds down to 2.
    EXPECT_EQ(progressStep(20), 190);
    EXPECT_EQ(progressStep(1), 3800);
    EXPECT_EQ(progressStep(1520), 2); // 2.5
    EXPECT_EQ(progressStep(7600), 0); // 0.5
    EXPECT_EQ(progressStep(3040), 1); // 1.25
}

TEST(PaperValues, BrowseQueriesBindWhatTheUserChose)
{
    // The quote arrives in the bound values as typed, neither doubled nor placed in the statement.
    const BrowseQuery low = categoryQuery(6, QStringLiteral("0'1"));
    EXPECT_TRUE(low.statement.contains(QStringLiteral("( 试卷库.信誉度 > 4 )")));
    EXPECT_TRUE(low.statement.contains(QStringLiteral("substr(试卷库.类别, 1, 3) = ?")));
    EXPECT_TRUE(low.statement.endsWith(QStringLiteral("Limit 600")));
    EXPECT_EQ(low.values, QVariantList{QStringLiteral("0'1")});
    EXPECT_TRUE(categoryQuery(7, QString()).statement.contains(QStringLiteral("( 试卷库.信誉度 > -99 )")));
    const BrowseQuery own = ownPapersQuery(2, QStringLiteral("abc"));
    EXPECT_FALSE(own.statement.contains(QStringLiteral("信誉度 >")));
    EXPECT_TRUE(own.statement.endsWith(QStringLiteral("Limit 200")));
}
