#pragma once
// Drawing a new simulated test for the current user once its settings are saved and
// the scope's random keys renewed: the old test cleared, the four kinds drawn at
// random from the scope, the count checked, the rows priced. Shows the fixed message
// of the step that stops it.
#include "core/QuestionScope.h"
#include "mocktest/TestKinds.h"
#include "mocktest/TestSettings.h"

#include <array>
#include <optional>

namespace vx {

enum class DrawOutcome { Drawn, ClearFailed, KindFailed, NothingDrawn };

// counts: the saved kind counts (a kind below 1 is skipped); scope: XueXi_TiaoJian's
// condition; prices: the points per kind, or none to keep each question's own points.
// Steps after a failed one do not run: what was drawn before stays.
DrawOutcome drawTest(const std::array<int, kKindCount>& counts, const SqlCondition& scope,
                     const std::optional<std::array<float, kKindCount>>& prices);

// The points a new test's rows get: the page's (a value not above 0 takes the kind's
// default), the defaults, or none (the question bank's own) by the source.
std::optional<std::array<float, kKindCount>> kindPrices(ScoreSource source, const std::array<float, kKindCount>& pagePoints);

} // namespace vx
