#pragma once
// The answer rules of the timed question screens (simulated test, remote exam), apart
// from any window: the type code of a row, when a tick records the answer by itself,
// how an answer is read from the ticks or the typed text, how it is scored, and which
// option marks a row shows.
#include "core/AnswerSheet.h"

#include <QString>
#include <array>

namespace vx {

using OptionTicks = std::array<bool, 5>; // options A to E

// The whole number at the start of 性质 (0 when there is none), as a 16-bit code: a
// row whose question is gone reads as type 0.
int testTypeCode(const QString& typeText);
// Fill-in and essay rows take a typed answer; all others are answered by ticks.
bool takesTypedAnswer(int typeCode);
// The answer button shows while answering from the multiple-choice types on.
bool showsAnswerButton(int typeCode);
// A tick records the answer by itself when every option the type has is ticked: one
// for knowledge cards, true/false and single choice, five or four for multiple choice,
// never for typed answers and unknown codes.
bool tickSubmits(int typeCode, int tickedCount);

// Choice rows of types 2 to 13 hide an option C, D or E (index 2 to 4) whose plain text
// is nothing but blanks and line breaks; options A and B always show.
bool hidesBlankOption(int typeCode, int option, const QString& plainText);

// The capitals of the ticked options in A..E order.
QString tickedLetters(const OptionTicks& ticks);
// A typed answer as it is judged: full-width digits and signs folded and separators
// dropped, cut to 20 characters, then full-width letters folded.
QString typedAnswer(const QString& typed);

struct AnswerScore {
    double points = 0;
    bool right = false; // raises the question's right-answer counter
};
// An exact match earns the row's points; a multiple-choice answer that differs earns
// the partial credit of the scoring rule; anything else 0. A row whose question is gone
// is never right.
AnswerScore scoreAnswer(int typeCode, const QString& correct, const QString& answer, double rowPoints,
                        float perOption, bool questionPresent);
// Right in review: answered (more than a blank) and equal to the question's answer.
bool reviewedRight(const QString& recorded, const QString& correct, bool questionPresent);
// The remote exam's score of an answer, one rule for its points and its count: a row
// left unanswered (nothing beyond blanks) earns nothing and is wrong, as its review
// colours it, also where the question's answer is empty; an answered row scores as
// scoreAnswer. The server's vx_answer_points and vx_exam_statistics apply the same rule.
AnswerScore scoreExamAnswer(int typeCode, const QString& correct, const QString& answer, double rowPoints,
                            float perOption, bool questionPresent);

// The answer button in review: "OK! ==> 下一题" in the right colour for a right
// answer, else "[" + the right answer + "]  下一题" in the wrong colour.
struct ViewAnswerButton {
    QString caption;
    SheetState colour = SheetState::Wrong;
};
ViewAnswerButton viewAnswerButton(const QString& recorded, const QString& correct, bool questionPresent);

enum class OptionMark { None, Tick, Cross };
using OptionMarks = std::array<OptionMark, 5>;
// While answering: a tick at every letter the recorded answer of a choice row holds.
OptionMarks answeringMarks(int typeCode, const QString& recorded);
// In review, choice rows only: a tick at every correct option, a cross at every chosen
// wrong one.
OptionMarks reviewMarks(int typeCode, const QString& correct, const QString& recorded);

} // namespace vx
