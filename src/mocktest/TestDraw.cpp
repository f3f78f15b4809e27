#include "mocktest/TestDraw.h"

#include "core/AppState.h"
#include "mocktest/TestRows.h"
#include "platform/notify/Notifier.h"

namespace vx {

DrawOutcome drawTest(const std::array<int, kKindCount>& counts, const SqlCondition& scope,
                     const std::optional<std::array<float, kKindCount>>& prices)
{
    // One connection for the whole draw; each step still commits on its own, so a
    // failed kind leaves the kinds drawn before it.
    db::DbConnection conn(app().CnnLocal);
    conn.open();
    if (!QingChu_KaoTi(conn)) {
        msgBox(QStringLiteral("清除原有的模拟考题时出现异常！"));
        return DrawOutcome::ClearFailed;
    }
    for (int k = 0; k < kKindCount; ++k) {
        if (counts[k] < 1)
            continue;
        if (!ZuJuan_MoNiKaoShi(conn, kindDrawCondition(k, scope), counts[k])) {
            msgBox(kindDrawFailedMessage(k));
            return DrawOutcome::KindFailed;
        }
    }
    // A failed count counts as no rows.
    if (userTestRowCount(conn) < 1) {
        msgBox(QStringLiteral("按你设定的题型条件，无对应考试数据。\r\n\r\n请重新设置各题型的试题数！"));
        return DrawOutcome::NothingDrawn;
    }
    // A kind whose pricing fails keeps its questions' own points.
    if (prices) {
        for (int k = 0; k < kKindCount; ++k)
            GengXin_DeFenShu(conn, kindPriceCondition(k), (*prices)[k]);
    }
    return DrawOutcome::Drawn;
}

std::optional<std::array<float, kKindCount>> kindPrices(ScoreSource source,
                                                      const std::array<float, kKindCount>& pagePoints)
{
    switch (source) {
    case ScoreSource::Page: {
        std::array<float, kKindCount> p = pagePoints;
        for (int k = 0; k < kKindCount; ++k)
            if (!(p[k] > 0))
                p[k] = kDefaultKindPoints[k];
        return p;
    }
    case ScoreSource::Defaults:
        return kDefaultKindPoints;
    case ScoreSource::QuestionBank:
        break;
    }
    return std::nullopt;
}

} // namespace vx
