// The exam screen's own rules: the caption, the view-mode answer button, the hand-in
// percentage and the minutes left.
#include "core/AnswerRules.h"
#include "exams/ExamScreenRules.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(ExamScreenRules, CaptionJoinsTitleExamineeAndNameWithoutOtherSeparators)
{
    // The spacing is part of the expected text. The login test checks the end of the exam window's
    // title against the same pattern, so a change here shows there too.
    EXPECT_EQ(examCaption(u8("Lumo题库"), QStringLiteral("K001"), u8("张三")),
              u8("Lumo题库 ---- 考号：K001     姓名：张三"));
}

TEST(ExamScreenRules, ViewModeAnswerButtonSaysRightOrShowsTheRightAnswer)
{
    struct Case { const char* recorded; const char* correct; bool present; const char* caption; SheetState colour; };
    // "OK" needs a recorded answer that is not empty and equals the right one exactly; two empty
    // texts are equal and still wrong. In the other cases the brackets hold the right answer, or
    // stay empty when there is none to show.
    const Case cases[] = {
        {"ABC", "ABC", true, "OK! ==> 下一题", SheetState::Right},
        {"AC", "B", true, "[B]  下一题", SheetState::Wrong},
        {"abc", "ABC", true, "[ABC]  下一题", SheetState::Wrong}, // case counts
        {"", "", true, "[]  下一题", SheetState::Wrong},          // unanswered is wrong
        {"A", "", false, "[]  下一题", SheetState::Wrong},        // question gone
    };
    for (const Case& c : cases) {
        const ViewAnswerButton b = viewAnswerButton(u8(c.recorded), u8(c.correct), c.present);
        EXPECT_EQ(b.caption, u8(c.caption)) << c.recorded << "|" << c.correct;
        EXPECT_EQ(b.colour, c.colour) << c.recorded << "|" << c.correct;
    }
}

TEST(ExamScreenRules, PercentageIsRoundedToTwoPlacesAndZeroForASetWorthNothing)
{
    struct Case { double earned, possible; float percent; };
    // 1 of 3 gives 33.33 and 2 of 3 gives 66.67. A set worth 0 points gives 0 even with 5 earned,
    // so there is no division by zero.
    const Case cases[] = {{37.5, 60, 62.5f}, {0, 60, 0}, {1, 3, 33.33f}, {2, 3, 66.67f}, {5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(examPercentage(c.earned, c.possible), c.percent) << c.earned << "/" << c.possible;
    EXPECT_EQ(minutesLeft(90, 89), 1);
}

TEST(ExamScreenRules, BlankOptionsCToEHideOnlyForChoiceTypesTwoToThirteen)
{
    struct Case { int type; int option; const char* text; bool hidden; };
    // Options count from 0, so 2 to 4 are C to E. Blanks, tabs and line breaks all count as an
    // empty text. Types 1 and 14 lie just outside the range and keep even an empty E.
    const Case cases[] = {
        {2, 4, "", true},        {8, 3, " \r\n ", true}, {13, 2, "\t", true}, {2, 4, "x", false},
        {2, 0, "", false},       {8, 1, "", false},      // A and B always show
        {1, 4, "", false},       {14, 4, "", false},     {0, 2, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hidesBlankOption(c.type, c.option, u8(c.text)), c.hidden) << c.type << " " << c.option;
}

TEST(ExamScreenRules, AnExamTheServerClosedIsExplainedByItsState)
{
    // The three states of a closed exam have different texts, so the examinee learns whether time,
    // the valid day or an earlier hand-in ended it.
    EXPECT_EQ(closedExamMessage(ExamState::TimeUp), u8("考试时间已用完，已完成强制交卷！"));
    EXPECT_EQ(closedExamMessage(ExamState::Expired), u8("本次考试已过有效日，不能再答题，已按服务器保存的答案交卷！"));
    EXPECT_EQ(closedExamMessage(ExamState::HandedIn), u8("本次考试已经交卷，不能再答题！"));
}

TEST(ExamScreenRules, ASetBeyondTheSheetShowsItsPositionAndTheHandInQuestionWhatIsLeft)
{
    const QString ask = u8("请确认是否【提交所有答案】，完成本次远程考试？");
    // 120 questions still fit the sheet; 121 is the first count that needs the position text.
    EXPECT_FALSE(setBeyondSheet(120));
    EXPECT_TRUE(setBeyondSheet(121));
    EXPECT_EQ(setPositionText(121, 150), u8("第121/150题"));
    struct Case { int count, unanswered; QString question; };
    // At 120 the 7 unanswered questions are left out of the question; from 121 the count and what
    // is left go in front of the same closing question.
    const Case cases[] = {
        {120, 7, ask}, // the sheet shows what is left
        {121, 9, u8("本卷共 121 道题，还有 9 道题未回答。\r\n\r\n") + ask},
        {300, 0, u8("本卷共 300 道题，已全部回答。\r\n\r\n") + ask},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handInQuestion(c.count, c.unanswered), c.question) << c.count << " " << c.unanswered;
}
