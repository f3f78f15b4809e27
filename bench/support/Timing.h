#pragma once
// Small timing helpers shared by the timing executables in bench/.
#include <functional>

namespace vx::bench {

// Milliseconds of one call over the rounds: the median and the 10th and 90th percentiles;
// all negative when a call fails.
struct Spread {
    double median = -1, low = -1, high = -1;
};
// untimed, when given, runs after each timed call (a reset the next round needs).
Spread spreadMs(int rounds, const std::function<bool()>& call, const std::function<bool()>& untimed = {});
// The median alone.
double medianMs(int rounds, const std::function<bool()>& call);

} // namespace vx::bench
