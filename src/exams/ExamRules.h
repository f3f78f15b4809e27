#pragma once
// The exam windows' rules without widgets: who gets which administrator door, the blank
// condition test, the record position text, the examinee's state on the login button,
// which profile boxes the examinee may type into, the checks of the profile, and the
// administrators' checks of a category row and of an examinee's minutes.
#include "core/AppState.h"

#include <QString>
#include <functional>

namespace vx {

// The administrator doors of the exam login for a user (ID compared case-sensitively).
struct ExamAdminDoors {
    bool console = false;     // "Mek" at level 9 or more
    bool categories = false;  // "Zol" or "Mek" at level 8 or more
    bool roster = false;      // "Zol", "Mek" or "Gly" at level 8 or more
};
ExamAdminDoors examAdminDoors(const UserInfo& user);

// True when the category condition counts as empty: it sorts at or before five blanks in
// code-unit order (empty, up to five blanks, or blanks followed by control characters).
bool isBlankCondition(const QString& condition);

// "第 N 条记录" for the 1-based position; "未知记录位置" when there is no current row.
QString recordPositionText(int position);

// The caption and tool tip of the login button by the examinee's state: finished first,
// then a first exam (no login yet), else an interrupted one.
struct LoginButtonText {
    QString caption, toolTip;
};
LoginButtonText loginButtonText(bool finished, qint32 loginCount);

// Which profile boxes the examinee types into: only those whose stored value is too
// short (name and department under 2 characters, phone under 6).
struct ProfileBoxesOpen {
    bool name = false, department = false, phone = false;
};
ProfileBoxesOpen profileBoxesOpen(const QString& name, const QString& department, const QString& phone);

// A typed profile value as the login takes it: blanks trimmed at both ends, cut to 20.
QString profileValue(const QString& typed);

// The first refusal of the profile checks, in the login's order; "" when all pass.
QString profileRefusal(const QString& name, const QString& department, const QString& phone);

// Why a category row of the administrators' grid cannot be written (it asks for more
// questions than the exam screen holds, or its 总分钟数 is no whole number from 1); ""
// when it can. column(name) is the row's text of that 考类表 column; an empty text is
// Null, which the draw reads as the new category's default. A count that is no number is
// left to the server, which names it.
QString categoryRowRefusal(const std::function<QString(const QString& column)>& column);

// Why minutes typed for an examinee in the roster cannot be written; "" when they can.
QString rosterMinutesRefusal(const QString& examinee, const QString& typed);

} // namespace vx
