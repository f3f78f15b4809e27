/*
 * Times repeated calls and summarises the sorted samples; one failing call, timed or untimed,
 * discards them all.
 */
#include "support/Timing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace vx::bench {

Spread spreadMs(int rounds, const std::function<bool()>& call, const std::function<bool()>& untimed)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!call())
            return {};
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (untimed && !untimed())
            return {};
    }
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    // Rounds to the nearest index: with 5 samples, 0.1 picks index 0 and 0.9 picks index 4.
    const auto at = [&](double share) { return ms[static_cast<size_t>(share * double(ms.size() - 1) + 0.5)]; };
    return {ms[ms.size() / 2], at(0.1), at(0.9)};
}

double medianMs(int rounds, const std::function<bool()>& call) { return spreadMs(rounds, call).median; }

} // namespace vx::bench
