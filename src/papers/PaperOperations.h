#pragma once
// The paper editor's paper-wide operations without the window: who may use them, the
// normalising update, and the texts of their closing messages.
#include "core/AppState.h"
#include "core/HandOver.h"

#include <QString>

namespace vx::papers {

// The normalise buttons are offered to "Mek" (at any level) and from level 8 up...
bool mayOfferNormalise(const UserInfo& user);
// ...and act from level 6 up.
bool mayNormalise(const UserInfo& user);
inline constexpr int kNormaliseCount = 5;
// The 总题库 column that normalise button index (1 to 5) sets: 位置, 阶段, 类别, 性质, 难度.
QString normaliseColumn(int index);
// Sets that column to value in every question of the paper; the rows changed, -1 on failure.
int normaliseQuestions(int index, const QString& value, const QString& paperId);

// The hand-over is offered to a registered user while the standalone user owns papers
// or questions.
bool mayOfferHandOver(const UserInfo& user, int standalonePapers, int standaloneQuestions);
// The closing report of the hand-over: P papers and Q questions counted before it, the
// rows changed and the step results (False and -1 throughout when it was rolled back).
QString handOverReport(int papers, int questions, const GuiShuJieGuo& result);

} // namespace vx::papers
