#pragma once
// The reviewers' actions on a server paper and the values the paper browser takes from
// its number box. Each action runs one checked server function (the caller is the
// account of this run's session; the server takes the level from the caller's own
// row) and shows nothing: the browser turns results into messages.
#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {

// Rows the browser lists at most for a user level: 300 to 900 for levels 3 to 9, 200
// for any other.
int browseRowLimit(int level);

// The paper level asked for in the number box: the text's number (one that is not a
// number counts as 0) to the nearest whole (halves to even), kept within 0..9 and
// lowered to userLevel.
int levelFromText(const QString& text, int userLevel);
// The price asked for: the text's number to the nearest whole (halves to even), 10 or
// more giving 9 and below 0 giving 0; no value when the text is not a number.
std::optional<int> priceFromText(const QString& text);

// Audit: the paper and its questions to level 7, reviewed today by the caller, and the
// paper's counts recounted. The paper's number of questions; -1 refused or failed.
int ShenHe_ShiJuan(const QString& paperId, const QDateTime& today);
// Reverse audit: the paper alone to level 4. False when refused or failed.
bool FanXiang_ShenHe(const QString& paperId, const QDateTime& today);
// The paper's and its questions' level (the server caps it at the caller's own level),
// stamped with when. False when refused or failed.
bool SheZhi_XinYuDu(const QString& paperId, int level, const QDateTime& when);
// The paper's price, with level 9 and no unreviewed questions. False when refused or failed.
bool SheZhi_XuNiJin(const QString& paperId, int price);
// Deletes the paper and its questions on the server. False when refused or failed.
bool DeleteRemoteShiJuan(const QString& paperId);

} // namespace vx
