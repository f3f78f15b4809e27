#pragma once
// The exam screen's own rules, apart from the window (the answer rules, the answer
// sheet and the moves it shares with the simulated test are the core's).
#include "core/AnswerRules.h" // viewAnswerButton
#include "core/AnswerSheet.h"
#include "core/MekSqlKaoShi.h" // ExamState

#include <QString>
#include <QVariant>

namespace vx {

// The window's caption: the application title, " ---- 考号：", the examinee ID,
// "     姓名：" and the name.
QString examCaption(const QString& appTitle, const QString& examinee, const QString& name);

// The mode lives in the hand-in button's caption, as the handlers compare it.
inline const QString kExamModeCaption = QStringLiteral("提交试卷");
inline const QString kViewModeCaption = QStringLiteral("查看成绩");

// The percentage of a hand-in: earned / possible x 100 through "0.00"; 0 when the set
// is worth nothing.
float examPercentage(double earned, double possible);

// The forced hand-in's message, also when the server finds the time used up.
inline const QString kTimeUpMessage = QStringLiteral("考试时间已用完，已完成强制交卷！");
// What the examinee is told when the server found the exam closed (any state but Open)
// and handed it in as it holds it: the time used up, 有效日 passed, or handed in before
// (another login's screen).
QString closedExamMessage(ExamState state);

// A set larger than the answer sheet (made before draws were held to the sheet): its
// questions beyond the buttons have no colour or mark, so the screen shows the position
// in the set ("第121/150题", the top line has room for no blanks) and the hand-in
// question says what is left.
inline bool setBeyondSheet(int count) { return count > kSheetButtons; }
QString setPositionText(int position, int count);
// "本卷共 N 道题，还有 m 道题未回答。" ("…已全部回答。" when none is left).
QString unansweredText(int count, int unanswered);
// The hand-in question; for a set beyond the sheet it begins with unansweredText.
QString handInQuestion(int count, int unanswered);

// The minutes left as the time display shows them.
inline int minutesLeft(int examMinutes, int usedMinutes) { return examMinutes - usedMinutes; }

} // namespace vx
