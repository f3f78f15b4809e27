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

namespace vx {

// KaoLeiInfo to the defaults of a new category (60 questions: 0, 10, 20, 15, 10, 5;
// points 0.5, 1, 1, 2, 0.5, 2, 5; 90 minutes), texts empty.
void ResetKaoLeiInfo();
// KaoShengInfo cleared (dates 2010-01-01, numbers 0, texts empty).
void ResetKaoShengInfo();

// The number of 总题库 rows the administrators' condition (条件串, in the server's SQL,
// without "Where") selects; 0 when none; -1 on failure. The condition runs only as the
// bound argument of the server's read-only condition function: one that writes, holds
// a second statement or does not parse is refused there (a failure).
qint32 CountKaoShiQuestions(const QString& condition);

// Loads the category into KaoLeiInfo (reset first, 考类 = category; a Null or empty
// column keeps its default). 1 found; 0 no such category; -1 failure.
qint16 ReadKaoLei(const QString& category);
// Loads the examinee's first row (by 主键) into KaoShengInfo (reset first, 考试人 =
// examinee) and KaoLeiInfo.考类 = category. The number of rows found, at most 3; 0
// none; -1 failure. The exam password is never read: KaoShengInfo.密码 stays empty.
qint16 ReadKaoSheng(const QString& category, const QString& examinee);

// The examinee's used minutes (examinee session). True also when no row matched.
bool SaveUsedMinutes(qint32 minutes);
// The hand-in (examinee session): 考毕否 set, 百分分 = percentage, 已用分钟 =
// KaoShengInfo.已用分钟.
bool FinishKaoShi(float percentage);
// Deletes the examinee's question set (administrator).
bool DeleteKaoTi(const QString& examinee, const QString& category);
// A new random exam password, 100000 to 1000000, for every examinee of the category,
// in one transaction (administrator). The number of examinees; 0 when none; -1 failure.
qint32 RandomKaoShengPasswords(const QString& category);

// Draws the examinee's question set from the category in KaoLeiInfo (ReadKaoLei(category)
// must have returned 1), as one unit (administrator): the questions of each kind are
// chosen at random among those 条件串 selects (single choice 2-5, multiple choice 8-11;
// 6, 7, 12 and 13 never), then the old set with its answers is replaced, the rows get
// the category's points and 顺序号 by type code and 发表号, and the examinee's 考生表 row
// is reset for a new exam (counts of the rows drawn, 考试分钟 from 总分钟数, valid for 20
// days from SqlNow). The number of questions (0 when none matched); -1 for a blank
// 条件串 (no message) or a failure, which leaves the previous set and statistics.
qint32 ShengCheng_KaoTi(const QString& examinee, const QString& category);

// Scores the examinee's rows (examinee or administrator): the counts per kind, 百分分
// and 总题分 into 考生表 (考毕否 and 已用分钟 stay); the report text (ExamScoring.h), ""
// on failure.
QString TongJi_KaoShi(const QString& examinee, const QString& category);
// TongJi_KaoShi for every examinee of the category in one transaction and two server
// calls (administrator), for the roster's results of a category: the same statistics,
// no report (one by one it is two calls and a connection per examinee). The number of
// examinees scored; -1 on failure (nothing written).
qint32 TongJi_KaoLei(const QString& category);
// Ranks every examinee of the category (administrator): 考类排名 1 for the best 百分分,
// fewer used minutes first on equal percentages, ties in 主键 order.
bool PaiMing_KaoLei(const QString& category);

} // namespace vx
