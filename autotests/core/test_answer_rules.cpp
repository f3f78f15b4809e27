// The answer rules shared by the timed question screens: type codes, when a tick records
// the answer, reading and scoring answers with partial credit, the option marks, the
// sheet states, the moves and the minutes.
#include "core/AnswerRules.h"
#include "core/AnswerSheet.h"
#include "core/ExamScoring.h"
#include "core/QuestionSteps.h"
#include "platform/db/SqlValues.h"

#include <gtest/gtest.h>
#include <string>

using namespace vx;

namespace {
// The case tables hold UTF-8 literals, which are converted here before they reach the rules.
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The type code is the whole number at the start of the text, and anything unreadable becomes 0.
// The second half checks how many ticks a type needs before the tick itself records the answer.
TEST(AnswerRules, TypeCodesAndWhenATickRecordsTheAnswer)
{
    EXPECT_EQ(testTypeCode(QStringLiteral("14")), 14);
    // Leading blanks and trailing words are ignored, so " 8 多选" reads as 8.
    EXPECT_EQ(testTypeCode(QStringLiteral(" 8 多选")), 8);
    EXPECT_EQ(testTypeCode(QString()), 0); // a row whose question is gone
    EXPECT_EQ(testTypeCode(QStringLiteral("abc")), 0);
    // The number does not fit an int and gives 0, not a wrapped value.
    EXPECT_EQ(testTypeCode(QStringLiteral("99999999999")), 0);
    EXPECT_EQ(testTypeCode(QStringLiteral("2.7")), 2);

    struct Case { int type; int ticked; bool submits; };
    // Types 0, 1 and 7 record at one tick. Types 8 and 10 record only at the fifth tick, while 9
    // and 11 already do at the fourth. Types 14 to 16 and the unknown -1 do not record on the
    // ticks given here.
    const Case cases[] = {
        {0, 1, true},  {1, 1, true},  {7, 1, true},  {2, 2, false}, {1, 0, false},
        {8, 4, false}, {8, 5, true},  {10, 5, true}, {12, 4, false},
        {9, 3, false}, {9, 4, true},  {11, 4, true}, {13, 5, true},
        {14, 1, false}, {15, 5, false}, {16, 1, false}, {-1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickSubmits(c.type, c.ticked), c.submits) << c.type << " " << c.ticked;
    EXPECT_FALSE(showsAnswerButton(7));
    EXPECT_TRUE(showsAnswerButton(8));
    EXPECT_TRUE(showsAnswerButton(15));
    EXPECT_TRUE(takesTypedAnswer(14) && takesTypedAnswer(15) && !takesTypedAnswer(13) && !takesTypedAnswer(16));
}

TEST(AnswerRules, AnswersAreReadFromTicksOrTheFoldedTypedText)
{
    // The position of a tick gives its letter, so ticks at positions 0, 2 and 4 read as ACE,
    // already in option order.
    EXPECT_EQ(tickedLetters({true, false, true, false, true}), QStringLiteral("ACE"));
    EXPECT_EQ(tickedLetters({}), QString());
    struct Case { const char* typed; const char* judged; };
    // Full-width characters become their ASCII forms before judging, so an answer typed with a
    // Chinese input method can match. In the long case the 23 characters are cut to 20 and XYZ is
    // lost.
    const Case cases[] = {
        {"１２３", "123"},
        {"ＡＢｃ", "ABc"},                       // letters folded, case kept
        {" 1, 2 ", "12"},                          // blanks and commas dropped
        {"12345678901234567890XYZ", "12345678901234567890"}, // only 20 characters count
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedAnswer(u8(c.typed)), u8(c.judged)) << c.typed;
}

// Points and verdict are separate results: partial credit adds points, but the answer still counts
// as wrong.
TEST(AnswerRules, ScoringGivesFullPointsPartialCreditOrNothing)
{
    struct Case { int type; const char* correct; const char* answer; double rowPoints; float perOption; bool present;
                  double points; bool right; const char* why; };
    // Partial credit is the number of right options ticked times perOption, capped at the row's
    // points. For ABD answered AB that is 2 x 1 = 2 of 3 points; with a row worth 1.5 it stops at
    // 1.5. One wrong option, as in AC, takes the whole credit away. Only the multiple-choice
    // types, here 8 and 13, earn it.
    const Case cases[] = {
        {8, "ABD", "ABD", 3, 1, true, 3, true, "exact match"},
        {8, "ABD", "AB", 3, 1, true, 2, false, "two right options of three"},
        {8, "ABD", "AB", 1.5, 1, true, 1.5, false, "partial credit capped at the row's points"},
        {8, "ABD", "AC", 3, 1, true, 0, false, "a wrong option earns nothing"},
        {13, "AB", "A", 2, 0.5f, true, 0.5, false, "the last multiple-choice type"},
        {8, "ABD", "AB", 3, 0, true, 0, false, "no partial credit set"},
        {2, "A", "B", 1, 1, true, 0, false, "single choice has no partial credit"},
        {14, "123", "12", 2, 1, true, 0, false, "fill-in has no partial credit"},
        {14, "123", "123", 2, 1, true, 2, true, "fill-in exact"},
        {8, "", "", 3, 1, true, 3, true, "an empty answer is right only against an empty answer"},
        {0, "", "", 1, 1, false, 0, false, "a row whose question is gone is never right"},
        {8, "ABD", "abd", 3, 1, true, 0, false, "case-sensitive"},
        {8, "ABD", "", 3, 1, true, 0, false, "nothing ticked"},
    };
    for (const Case& c : cases) {
        // The last argument tells whether the question still exists. Without it an empty answer
        // would match the empty right answer of a missing question.
        const AnswerScore s = scoreAnswer(c.type, u8(c.correct), u8(c.answer), c.rowPoints, c.perOption, c.present);
        EXPECT_DOUBLE_EQ(s.points, c.points) << c.why;
        EXPECT_EQ(s.right, c.right) << c.why;
    }
}

// The remote exam's rule: a row left unanswered is wrong and earns nothing, also where
// the right answer is empty (a knowledge card); the verdict is the review's and the
// statistics', and an answered row scores as in the simulated test.
TEST(AnswerRules, AnExamAnswerCountsAndScoresOnlyWhenGiven)
{
    struct Case {
        int type;
        const char* correct;
        const char* answer;
        double points;
        bool right;
    };
    // Every row is worth 2 points and 0.5 per right option, so ABD answered AB earns 2 x 0.5 = 1.
    // The answer "\tAB" earns nothing although both letters are right, because a text that starts
    // with a tab does not sort after a blank and so counts as not given.
    const Case cases[] = {
        {0, "", "", 0, false},     {0, "", " ", 0, false},     {0, " ", " ", 0, false},   {8, "", "", 0, false},
        {14, "", "", 0, false},    {8, "ABD", "", 0, false},   {0, "A", "A", 2, true},    {8, "ABD", "AB", 1, false},
        {8, "ABD", "ABD", 2, true}, {14, "12", "12", 2, true}, {2, "A", "B", 0, false},   {8, "ABD", "\tAB", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.correct) + "|" + c.answer + "|" + std::to_string(c.type));
        const AnswerScore s = scoreExamAnswer(c.type, u8(c.correct), u8(c.answer), 2, 0.5f, true);
        EXPECT_DOUBLE_EQ(s.points, c.points);
        EXPECT_EQ(s.right, c.right);
        // One rule: the review's verdict and the statistics' count are the same.
        EXPECT_EQ(reviewedRight(u8(c.answer), u8(c.correct), true), c.right);
        // The statistics take the type as text and the points already earned, but must reach the
        // same verdict by themselves.
        EXPECT_EQ(examRowResult(QString::number(c.type), u8(c.correct), u8(c.answer), 2, float(s.points)).right, c.right);
        // The two scorers are compared only for given answers. For an empty answer to an empty
        // right answer they differ on purpose: scoreAnswer gives full points, scoreExamAnswer
        // none.
        if (db::sortsAfterBlank(u8(c.answer))) {
            const AnswerScore t = scoreAnswer(c.type, u8(c.correct), u8(c.answer), 2, 0.5f, true);
            EXPECT_DOUBLE_EQ(t.points, s.points);
            EXPECT_EQ(t.right, s.right);
        }
    }
    // The letters match, yet a row whose question is gone earns nothing.
    EXPECT_EQ(scoreExamAnswer(0, QStringLiteral("A"), QStringLiteral("A"), 2, 0.5f, false).points, 0.0);
}

TEST(AnswerRules, OptionMarksWhileAnsweringAndInReview)
{
    using M = OptionMark;
    const OptionMarks none{};
    // One mark for each of the options A to E; while answering, only the user's own ticks are
    // shown and nothing tells right from wrong.
    EXPECT_EQ(answeringMarks(8, QStringLiteral("AC")), (OptionMarks{M::Tick, M::None, M::Tick, M::None, M::None}));
    EXPECT_EQ(answeringMarks(14, QStringLiteral("ABC")), none); // typed answers show in the box
    EXPECT_EQ(answeringMarks(2, QStringLiteral(" ")), none);
    // Here the right answer comes before the given one. A and B are ticked because they are right,
    // whether chosen or not, and C is crossed because it was chosen wrongly.
    EXPECT_EQ(reviewMarks(8, QStringLiteral("AB"), QStringLiteral("BC")),
              (OptionMarks{M::Tick, M::Tick, M::Cross, M::None, M::None}));
    // An unanswered question still shows its right option, without a cross.
    EXPECT_EQ(reviewMarks(2, QStringLiteral("B"), QString()), (OptionMarks{M::None, M::Tick, M::None, M::None, M::None}));
    EXPECT_EQ(reviewMarks(14, QStringLiteral("A"), QStringLiteral("B")), none);
}

TEST(AnswerRules, SheetStates)
{
    struct Case { const char* recorded; const char* marker; SheetState open; };
    // A marker wins over the recorded answer, so a marked question shows as Marked whether or not
    // it is answered. A recorded blank counts as no answer.
    const Case open[] = {
        {"", "", SheetState::Unanswered}, {" ", "", SheetState::Unanswered}, {"A", "", SheetState::Answered},
        {"A", "单机用户", SheetState::Marked}, {"", "单机用户", SheetState::Marked},
    };
    for (const Case& c : open)
        EXPECT_EQ(openSheetState(u8(c.recorded), u8(c.marker)), c.open) << c.recorded << "|" << c.marker;
    // The given answer comes first here, the reverse of reviewMarks; swapped arguments would still
    // compile.
    EXPECT_EQ(reviewSheetState(QStringLiteral("AB"), QStringLiteral("AB"), true), SheetState::Right);
    EXPECT_EQ(reviewSheetState(QStringLiteral("A"), QStringLiteral("AB"), true), SheetState::Wrong); // partial
    EXPECT_EQ(reviewSheetState(QString(), QString(), true), SheetState::Wrong);                      // unanswered
    EXPECT_EQ(reviewSheetState(QStringLiteral("A"), QString(), false), SheetState::Wrong);          // question gone
}

TEST(AnswerRules, MovesWrapForwardAndStopAtTheFirst)
{
    struct Case { bool next; int current, count, position; bool beep, message; };
    // Positions count from 1. Next on 5 of 5 goes to 1 with a beep and the end message, and a test
    // of one question wraps onto itself in the same way. Previous on the first question stays
    // there and only beeps.
    const Case cases[] = {
        {true, 1, 5, 2, false, false}, {true, 5, 5, 1, true, true}, {true, 1, 1, 1, true, true},
        {false, 3, 5, 2, false, false}, {false, 1, 5, 1, true, false},
    };
    for (const Case& c : cases) {
        const TestStep s = c.next ? nextTestStep(c.current, c.count) : previousTestStep(c.current, c.count);
        EXPECT_EQ(s.position, c.position) << c.next << c.current;
        EXPECT_EQ(s.beep, c.beep) << c.next << c.current;
        EXPECT_EQ(s.endMessage, c.message) << c.next << c.current;
    }
}

TEST(AnswerRules, AMinuteIsSixtyTicksAndTheTimeIsUpAtTheTotal)
{
    // The first 59 ticks return false; the 60th returns true and sets the seconds back to 0, so
    // the 61st already belongs to the next minute.
    MinuteCount m;
    for (int i = 1; i < 60; ++i)
        ASSERT_FALSE(m.tick()) << i;
    EXPECT_TRUE(m.tick());
    EXPECT_EQ(m.seconds(), 0);
    EXPECT_FALSE(m.tick());
    EXPECT_FALSE(testTimeUp(89, 90));
    EXPECT_TRUE(testTimeUp(90, 90));
    // The comparison is "at or past" the total, so a used time that has jumped over the exact
    // minute still ends the test.
    EXPECT_TRUE(testTimeUp(95, 90));
}

