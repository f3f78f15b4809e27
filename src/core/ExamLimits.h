#pragma once
// What a remote exam can run with, checked by the client before the server checks the
// same (server/functions/exams.sql): a question set no larger than the exam screen
// shows, and minutes from 1 (an exam of no minutes is handed in by force at its first
// count).
#include "core/AnswerSheet.h"

#include <QString>

namespace vx {

struct ExamCategoryInfo;

// The most questions an exam set may hold: the exam screen's answer sheet has a button
// for each, so an examinee sees every question of the set and what is left of it.
inline constexpr int kExamSetLimit = kSheetButtons;

// The questions a category asks a draw for: its six kind counts (a count below 0 asks
// for none).
qint64 askedQuestions(const ExamCategoryInfo& k);

// Why a draw cannot use the category: it asks for more questions than the exam screen
// holds, or its 总分钟数 is below 1; "" when it can.
QString examCategoryRefusal(const ExamCategoryInfo& k);

// Typed minutes an exam can run with: a whole number from 1 to 999999999, blanks around
// it and a leading "+" allowed.
bool validExamMinutes(const QString& typed);

// The messages of the refusals (the server words its own the same way).
QString examSetTooLargeMessage(const QString& category, qint64 asked);
QString categoryMinutesMessage(const QString& category);

} // namespace vx
