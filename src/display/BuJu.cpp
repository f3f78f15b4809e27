#include "display/BuJu.h"

namespace vx {

bool BuJuBlock::operator==(const BuJuBlock& o) const
{
    bool same = true;
    // Walk both blocks in step: the field order is the same.
    std::array<qint64, 200> mine{}, theirs{};
    int n = 0;
    forEachBuJuField(*this, [&](const char*, const auto& v) { mine[n++] = v; });
    n = 0;
    forEachBuJuField(o, [&](const char*, const auto& v) { theirs[n++] = v; });
    for (int i = 0; i < n; ++i)
        same = same && mine[i] == theirs[i];
    return same;
}

} // namespace vx
