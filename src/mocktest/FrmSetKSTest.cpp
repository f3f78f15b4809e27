// Leaving the window: save and close, a new simulated test drawn from the scope, or
// the stored test resumed. The test screen opens once this window has closed.
#include "mocktest/FrmSetKS.h"

#include "core/AppState.h"
#include "core/MekUser.h"
#include "core/QuestionScope.h"
#include "core/RandomKeys.h"
#include "platform/ui/BusyPointer.h"
#include "mocktest/TestDraw.h"
#include "platform/notify/Notifier.h"

namespace vx {

void FrmSetKS::saveAndClose()
{
    BalanceKindCounts(0);
    ApplyScoreSource();
    // The window closes whether or not the save succeeded; the save said why not.
    SaveUserTestSettings();
    DuQuBenDiUser(app().MyUserInfo.用户号);
    accept();
}

void FrmSetKS::newTest()
{
    BalanceKindCounts(0);
    ApplyScoreSource();
    // A failed save stops here: the old test stays, and nothing is drawn by the counts
    // of an earlier save.
    if (!SaveUserTestSettings())
        return;
    // The scope codes, minutes and partial credit in memory become the saved ones.
    DuQuBenDiUser(app().MyUserInfo.用户号);
    const SqlCondition where = XueXi_Where();
    if (ChongZhi_SuiJiShu(where.text, where.values) < 1) {
        msgBox(QStringLiteral("设定的学习范围中，无试题。请重新设置！"));
        return;
    }
    DrawOutcome outcome;
    {
        BusyPointer busy;
        const std::array<float, kKindCount> page{static_cast<float>(pointsIn(1)), static_cast<float>(pointsIn(2)),
                                                 static_cast<float>(pointsIn(3)), static_cast<float>(pointsIn(4))};
        outcome =
            drawTest(m_savedCounts, XueXi_TiaoJian(), kindPrices(scoreSourceOf(chosenSource()), page));
    }
    if (outcome != DrawOutcome::Drawn)
        return;
    m_next = Next::TestScreen;
    accept();
}

void FrmSetKS::resumeTest()
{
    // Nothing is checked or written: the test screen opens whatever rows the user has.
    m_next = Next::TestScreen;
    accept();
}

} // namespace vx
