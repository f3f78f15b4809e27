#pragma once
// The remote exam engine: the exam categories (考类表), the examinees (考生表) and the
// exam rows of the server's 考题库. Every exam call to the server lives in the engine,
// core/MekSqlKaoShi*.h: this header (categories, examinees, draws, scoring), the exam
// login (MekSqlKaoShiLogin.h) and its lists (MekSqlKaoShiLists.h), the exam screen's
// set (MekSqlKaoShiSet.h) and the administrators' grids (MekSqlKaoShiGrid.h,
// MekSqlKaoShiCategory.h, MekSqlKaoShiRoster.h). The exam windows call only these; none
// of them opens a window.
//
// Each operation opens its own connection on CnnSql (statement time-out 15 s), binds
// every category and examinee value, and on a failure shows CuoWuXinXi once in an OK
// box and returns its failure value (-1, false or ""), changing nothing on the server.
// Reads select only the columns the client role may read. Every write is a checked
// server function: the administrators' operations pass the account session of this
// run's remote login (core/RemoteSession.h) and need "Zol", "Mek" or "Gly" at level 8
// or more on the server, read at each call; the examinee's operations pass the examinee
// session of the exam login, which names the examinee and the category on the server;
// the scoring takes either. A refusal (also a session that has ended) is a failure.
#include <QString>

#include <optional>

class QSqlRecord;

namespace vx {

struct ExamCategoryInfo;
struct ExamineeInfo;

// The defaults of a new category (60 questions: 0, 10, 20, 15, 10, 5; points 0.5, 1,
// 1, 2, 0.5, 2, 5; 90 minutes), texts empty: what a Null column of a category keeps.
ExamCategoryInfo newExamCategory();
// KaoLeiInfo to newExamCategory().
void ResetKaoLeiInfo();
// KaoShengInfo cleared (dates 2010-01-01, numbers 0, texts empty).
void ResetKaoShengInfo();

// The number of 总题库 rows the administrators' condition (条件串, in the server's SQL,
// without "Where") selects; 0 when none; -1 on failure. The condition runs only as the
// bound argument of the server's read-only condition function, for an administrator:
// one that writes, holds a second statement, does not parse or is longer than 4000
// characters is refused there, with a message naming the server's reason.
qint32 CountKaoShiQuestions(const QString& condition);

// Loads the category into KaoLeiInfo (reset first, 考类 = category; a Null or empty
// column keeps its default). 1 found; 0 no such category; -1 failure.
qint16 ReadKaoLei(const QString& category);
// Resets KaoShengInfo (考试人 = examinee) and sets KaoLeiInfo.考类 = category. The
// number of the examinee's rows in the category, at most 3; 0 none; -1 failure. The
// rest of the examinee's first row comes with a matching exam password
// (MekSqlKaoShiLogin.h): the client role reads only 考类, 考试人 and 有效日 of 考生表.
qint16 ReadKaoSheng(const QString& category, const QString& examinee);

// What the server says of the examinee's exam at a call of the exam screen. The server
// closes an exam whose time is used up or whose 有效日 has passed by handing it in as
// it holds it (the stored answers), so every state but Open means handed in.
enum class ExamState { Open = 0, HandedIn = 1, TimeUp = 2, Expired = 3 };

// The exam clock as the server keeps it: the whole minutes used and the exam's state.
struct ExamClock {
    qint32 usedMinutes = 0;
    ExamState state = ExamState::Open;
};
// The exam screen's minute count (examinee session): the server counts the exam's time
// by its own clock, which runs while the screen is open; with `seal` it stops until the
// next exam login. No value on failure (shown).
std::optional<ExamClock> SaveUsedMinutes(bool seal = false);

// A hand-in the server took: this call's (taken) or an earlier one's, with the server's
// percentage and minutes.
struct ExamHandIn {
    bool taken = false;
    ExamState state = ExamState::Open; // as found: TimeUp or Expired when the server closed it
    float percentage = 0;
    qint32 usedMinutes = 0;
};
// The hand-in (examinee session): the minutes are the server's, 考毕否 is set and the
// server scores the stored answers; an exam over by time or 有效日 is handed in as the
// server holds it. No value on failure (shown): then nothing was handed in.
std::optional<ExamHandIn> FinishKaoShi();
// Deletes the examinee's question set (administrator).
bool DeleteKaoTi(const QString& examinee, const QString& category);
// A new random exam password, drawn on the server uniformly over 100000-999999, for
// every examinee of the category, in one statement (administrator); it also unlocks
// them. The number of examinees; 0 when none; -1 failure.
qint32 RandomKaoShengPasswords(const QString& category);

// Draws the examinee's question set from the category in KaoLeiInfo (ReadKaoLei(category)
// must have returned 1), as one unit (administrator): the questions of each kind are
// chosen at random among those 条件串 selects (single choice 2-5, multiple choice 8-11;
// 6, 7, 12 and 13 never), then the old set with its answers is replaced, the rows get
// the category's points and 顺序号 by type code and 发表号, and the examinee's 考生表 row
// is reset for a new exam (counts of the rows drawn, 考试分钟 from 总分钟数, valid for 20
// days from SqlNow). A category that asks for more questions than the exam screen holds
// or gives no minutes (core/ExamLimits.h) is refused with its message before anything is
// chosen, and the server refuses such a set too. The number of questions (0 when none
// matched); -1 for a blank 条件串 (no message), a refusal or a failure, which leaves the
// previous set and statistics.
qint32 ShengCheng_KaoTi(const QString& examinee, const QString& category);

// Scores the examinee's rows on the server (the examinee after the hand-in, or an
// administrator): the counts per
// kind, 百分分 and 总题分 into 考生表 (考毕否 and 已用分钟 stay); the report text of the
// values the server returns (ExamScoring.h), "" on failure.
QString TongJi_KaoShi(const QString& examinee, const QString& category);
// TongJi_KaoShi for every examinee of the category in one server statement
// (administrator), for the roster's results of a category: the same statistics, no
// report. The number of
// examinees scored; -1 on failure (nothing written).
qint32 TongJi_KaoLei(const QString& category);
// Ranks every examinee of the category (administrator): 考类排名 1 for the best 百分分,
// fewer used minutes first on equal percentages, ties in 主键 order.
bool PaiMing_KaoLei(const QString& category);

} // namespace vx

// For the engine's own files: the readers of what the server answers into the records
// above.
namespace vx::examcall {

// Reads an examinee's row (the exam login answers it) into k by the engine's reading
// rule; false when a number does not fit its field.
bool readExaminee(const QSqlRecord& row, ExamineeInfo& k);

// The exam's state in the 状态 column of an examinee's call (Open for a Null or an
// unknown value).
ExamState examState(const QSqlRecord& row);

} // namespace vx::examcall
