#pragma once
// Small timing helpers shared by the timing executables in bench/.
#include <functional>

namespace vx::bench {

// Median milliseconds of one call over the rounds; negative when a call fails.
double medianMs(int rounds, const std::function<bool()>& call);

} // namespace vx::bench
