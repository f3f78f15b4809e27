#pragma once
// The current user's simulated test in the local 考题库 and its state in the user's
// 用户表 row (考题号 "模拟考试" while the test is open, 已用分钟). Each operation opens
// its own connection, binds every value and turns a failure into its failure value
// without a message; the caller shows its own. The forms on a given connection let a
// whole draw run on one: closing the last connection checkpoints the journal, which
// cost more than all the statements of a draw together.
#include "core/QuestionScope.h"
#include "platform/db/DbConnection.h"

#include <QString>

namespace vx {

// The marker of an open simulated test in 考题号.
inline const QString kOpenTestMarker = QStringLiteral("模拟考试");

// Deletes the current user's test rows and sets 已用分钟 0 and 考题号 "" in the user's
// row, in one transaction. MyUserInfo takes 0 and "" also when that fails.
bool QingChu_KaoTi();
bool QingChu_KaoTi(db::DbConnection& conn);
// Draws up to count questions (below 1: none, above 120: 120) of 总题库 under where (a
// complete " Where ( ... ) " clause with its values) in the order of their random keys
// into the current user's test, and marks the test open (已用分钟 0, 考题号 "模拟考试"),
// in one transaction. MyUserInfo takes 0 and the marker also when that fails.
bool ZuJuan_MoNiKaoShi(const SqlCondition& where, int count);
bool ZuJuan_MoNiKaoShi(db::DbConnection& conn, const SqlCondition& where, int count);
// Sets 得分数 of the test rows under where (a complete clause on 考题库) to points.
bool GengXin_DeFenShu(const SqlCondition& where, float points);
bool GengXin_DeFenShu(db::DbConnection& conn, const SqlCondition& where, float points);
// Sets 考题号 of the current user's row, and of MyUserInfo also when that fails.
bool SheZhi_KaoTiHao(const QString& marker);
// The current user's test rows; -1 on failure.
int userTestRowCount();
int userTestRowCount(db::DbConnection& conn);

// The clause that draws one kind (0 to 3) from the scope (XueXi_TiaoJian's condition,
// absent for every local question).
SqlCondition kindDrawCondition(int kind, const SqlCondition& scope);
// The clause on the current user's test rows of one kind.
SqlCondition kindPriceCondition(int kind);

} // namespace vx
