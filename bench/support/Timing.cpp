#include "support/Timing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace vx::bench {

double medianMs(int rounds, const std::function<bool()>& call)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!call())
            return -1;
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    if (ms.empty())
        return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace vx::bench
