// The study screen's rules apart from the window: ticking, answer checks, marks,
// navigation steps, the countdown and where the frames may go.
#include "study/StudyAnswer.h"
#include "study/StudyCountdown.h"
#include "study/StudyGeometry.h"
#include "study/StudyNavigation.h"

#include <gtest/gtest.h>

using namespace vx::study;

namespace {
// Turns letters into the five ticks, A at index 0 to E at index 4. The order of the letters is
// lost: "CA" and "AC" both set 0 and 2.
Ticks ticks(const QString& letters)
{
    Ticks t{};
    for (int i = 0; i < 5; ++i)
        t[i] = letters.contains(QChar(u'A' + i));
    return t;
}
} // namespace

TEST(StudyRules, LeadingNumber)
{
    // Blanks in front are skipped, then a sign and digits are read up to the first other
    // character. No digits give 0, and a number too large for int stops at its maximum.
    const std::pair<QString, int> cases[] = {
        {"12", 12}, {"  7", 7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {"+4", 4}, {"14 填空", 14},
        {"99999999999", 2147483647},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(leadingInt(text), want) << text.toStdString();
}

TEST(StudyRules, TickOutcomeByTypeAndCount)
{
    struct Case { int type, count; TickOutcome want; };
    // Types 8 and 9 part at four ticks: 8 still shows the answer frame and submits at five, 9
    // submits already. Types 14 and 15 do nothing whatever the count, and so does a type outside
    // the known range.
    const Case cases[] = {
        {0, 1, TickOutcome::Submit},         {1, 1, TickOutcome::Submit},
        {7, 1, TickOutcome::Submit},         {2, 0, TickOutcome::Nothing},
        {8, 1, TickOutcome::ShowAnswerFrame}, {8, 4, TickOutcome::ShowAnswerFrame},
        {8, 5, TickOutcome::Submit},         {12, 0, TickOutcome::Nothing},
        {9, 3, TickOutcome::ShowAnswerFrame}, {9, 4, TickOutcome::Submit},
        {13, 4, TickOutcome::Submit},        {14, 1, TickOutcome::Nothing},
        {15, 5, TickOutcome::Nothing},       {-1, 1, TickOutcome::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterTick(c.type, c.count), c.want) << c.type << "/" << c.count;
}

TEST(StudyRules, AnswerCheck)
{
    // Types 14 and 15 are judged by the typed text, the others in the table by the ticks.
    struct Case { int type; QString stored; QString ticked; QString typed; bool right; };
    // The ticked letters must be the whole answer, so CA is wrong for ACE. Typed text is folded to
    // half width and loses commas and blanks: "1，000" becomes "1000" and "a b" becomes "ab". Its
    // case is kept, so ABC does not match abc.
    const Case cases[] = {
        {2, "B", "B", "", true},
        {2, " B ", "B", "", true},          // the stored answer is trimmed
        {2, "b", "B", "", false},           // and compared case-sensitively
        {8, "ACE", "CA", "", false},
        {8, "ACE", "ACE", "", true},
        {0, "E", "E", "", true},
        {2, "", "", "", true},              // empty answer, nothing ticked (countdown)
        {14, "42", "", "４２", true},        // full-width digits fold
        {14, "AB3", "", "ＡＢ３", true},      // full-width letters fold
        {14, "1,000", "", "1,000", false},  // the typed side loses its comma, the stored does not
        {14, "1000", "", "1，000", true},
        {14, "3.5", "", "３．５", true},
        {15, "x+y", "", "ｘ＋ｙ", true},
        {14, "abc", "", "ABC", false},
        {14, "ab", "", "a b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isRight(c.type, c.stored, ticks(c.ticked), c.typed), c.right)
            << c.type << " " << c.stored.toStdString() << " " << c.typed.toStdString();
    // The letters come out from A to E, whatever the order of ticking, so they can be compared
    // with a stored answer in that order.
    EXPECT_EQ(chosenLetters(ticks("ECA")), QStringLiteral("ACE"));
}

TEST(StudyRules, MarksAfterWrongAnswer)
{
    // A letter of the answer gets a tick mark whether it was chosen or not, a wrongly chosen one
    // gets a cross, and the rest show nothing. With all five ticked, B and D are crossed.
    const auto m = marksAfterWrong(QStringLiteral("ACE"), ticks("ABCDE"));
    const std::array<Mark, 5> want{Mark::Tick, Mark::Cross, Mark::Tick, Mark::Cross, Mark::Tick};
    EXPECT_EQ(m, want);
    // B is marked although the user had ticked D, which shows the right answer beside the mistake.
    const auto n = marksAfterWrong(QStringLiteral("B"), ticks("D"));
    const std::array<Mark, 5> want2{Mark::Hidden, Mark::Tick, Mark::Hidden, Mark::Cross, Mark::Hidden};
    EXPECT_EQ(n, want2);
}

TEST(StudyRules, EmptyTextsAndPictureTypes)
{
    // Options and explanations treat blanks differently. One blank makes an option that is shown,
    // while an explanation of nothing but white space, the wide blank U+3000 included, counts as
    // missing.
    EXPECT_TRUE(isEmptyOption(""));
    EXPECT_TRUE(isEmptyOption(QStringLiteral("\b")));
    EXPECT_FALSE(isEmptyOption(QStringLiteral(" ")));
    EXPECT_FALSE(hasExplanation(QStringLiteral(" \t\r\n\u3000")));
    EXPECT_TRUE(hasExplanation(QStringLiteral(" 解 ")));
    EXPECT_FALSE(hasPictureType(QStringLiteral(" "), 1));
    EXPECT_TRUE(hasPictureType(QStringLiteral("jpg"), 1));
    EXPECT_FALSE(hasPictureType(QStringLiteral("  "), 2));
    EXPECT_FALSE(hasPictureType(QString(), 1));
    EXPECT_EQ(pageCaption(12), QStringLiteral("Ｐ12"));
    EXPECT_EQ(pageCaption(0), QString());
    EXPECT_EQ(pageCaption(-5), QString());
}

TEST(StudyNavigationSteps, Next)
{
    struct Case { int current, count; QString typed; int position; bool wrap; };
    // The text in the box decides: if it is still the current number, the step is one on,
    // otherwise it is a jump held between 1 and the count. "abc" leads to 1 from row 3. On row 1
    // that would mean staying, so the step goes to 2.
    const Case cases[] = {
        {3, 20, "3", 4, false},   // untouched box: one on
        {3, 20, "7", 7, false},   // typed jump
        {3, 20, "50", 20, false}, // clamped to the last
        {3, 20, "0", 1, false},   // clamped to the first
        {3, 20, "-4", 1, false},
        {3, 20, "abc", 1, false},
        {1, 20, "abc", 2, false}, // from the first such a text moves on
        {20, 20, "20", 1, true},  // wrap with beep and message
        {1, 1, "1", 1, true},     // a single row wraps onto itself
    };
    for (const Case& c : cases) {
        const NavStep s = nextStep(c.current, c.count, c.typed);
        EXPECT_EQ(s.position, c.position) << c.current << " " << c.typed.toStdString();
        EXPECT_EQ(s.beep, c.wrap);
        EXPECT_EQ(s.endMessage, c.wrap);
    }
}

TEST(StudyNavigationSteps, Previous)
{
    NavStep s = previousStep(5, 20);
    EXPECT_EQ(s.position, 4);
    EXPECT_FALSE(s.beep);
    // Going back does not wrap: at the first row it stays there and beeps, without the message
    // that nextStep() gives at the end.
    s = previousStep(1, 20);
    EXPECT_EQ(s.position, 1);
    EXPECT_TRUE(s.beep);
    EXPECT_FALSE(s.endMessage);
}

TEST(StudyCountdownModel, RunsDownAndSubmitsAtZero)
{
    StudyCountdown c;
    c.start(true, 60);
    EXPECT_EQ(c.label(), QStringLiteral("60.0 秒"));
    // A tick takes half a second off and returns true when the time is up, which is the signal to
    // submit.
    EXPECT_FALSE(c.tick(false));
    EXPECT_EQ(c.label(), QStringLiteral("59.5 秒"));
    int ticks = 1;
    while (!c.tick(false))
        ++ticks;
    // ticks starts at 1 for the call above, and the loop does not count the call that ends it,
    // hence + 1: 60 / 0.5 = 120.
    EXPECT_EQ(ticks + 1, 120);
}

TEST(StudyCountdownModel, PauseResumeAnsweredAndEnlarged)
{
    StudyCountdown c;
    c.start(true, 10);
    c.tick(false);
    // While paused, a tick neither takes time off nor submits, so 9.5 remain.
    c.togglePause();
    EXPECT_EQ(c.label(), QStringLiteral("---秒"));
    EXPECT_FALSE(c.tick(false));
    EXPECT_DOUBLE_EQ(c.remaining(), 9.5);
    c.togglePause();
    EXPECT_EQ(c.label(), QStringLiteral("9.5 秒")); // shown again at once
    c.tick(true);                                    // enlarged picture: the label waits
    EXPECT_EQ(c.label(), QStringLiteral("9.5 秒"));
    EXPECT_DOUBLE_EQ(c.remaining(), 9.0);
    // Once answered, the clock stands still. togglePause() no longer changes the label, which
    // keeps the 9.5 from before the enlarged picture although 9.0 remain.
    c.setAnswered(true);
    c.togglePause();
    EXPECT_EQ(c.label(), QStringLiteral("9.5 秒"));
    EXPECT_FALSE(c.tick(false));
    EXPECT_DOUBLE_EQ(c.remaining(), 9.0);

    StudyCountdown idle;
    idle.start(false, 60);
    // Without a countdown the given 60 is not used. remaining() holds a very large number, and no
    // tick ever submits.
    EXPECT_DOUBLE_EQ(idle.remaining(), 999999);
    EXPECT_FALSE(idle.running());
    EXPECT_FALSE(idle.tick(false));
}

TEST(StudyFrames, AnswerFrameDropAndClamp)
{
    const QSize frame(4200, 2220);
    const QSize window(15360, 11520);
    // The frame's corner is the drop point less the place where it was grabbed: 5000 - 300 and
    // 3000 - 200. In the next check 100 - 300 would be negative, so 0 is used.
    EXPECT_EQ(dropAnswerFrame({5000, 3000}, {300, 200}, frame, window), QPoint(4700, 2800));
    EXPECT_EQ(dropAnswerFrame({100, 50}, {300, 200}, frame, window), QPoint(0, 0));
    // A margin of 60 stays free at the right and 600 at the bottom, which limits the corner to
    // 11100 and 8700.
    EXPECT_EQ(clampAnswerFrame({20000, 20000}, frame, window), QPoint(15360 - 4200 - 60, 11520 - 2220 - 600));
}

TEST(StudyFrames, ExplanationFrameSideways)
{
    // In the narrower window the frame sits against the left or right edge: 0, or 19200 - 10000.
    // In wider ones its middle lies on a quarter line: 28800 / 4 - 5000 = 2200, and 28800 * 3 / 4
    // - 5000 = 16600. At 19200 the quarter rule would give 4800 - 5000, a negative place.
    EXPECT_EQ(explanationFrameLeft(true, 19200, 10000), 0);
    EXPECT_EQ(explanationFrameLeft(false, 19200, 10000), 9200);
    EXPECT_EQ(explanationFrameLeft(true, 28800, 10000), 2200);
    EXPECT_EQ(explanationFrameLeft(false, 28800, 10000), 16600);
    EXPECT_EQ(explanationFrameLeft(true, 21000, 10000), 250); // 21000 already uses the quarter rule
}
