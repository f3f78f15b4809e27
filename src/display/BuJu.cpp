/*
 * Compares two layout blocks by flattening each into a list of numbers.
 */
#include "display/BuJu.h"

#include <vector>

namespace vx {

namespace {

std::vector<qint32> fieldValues(const BuJuBlock& b)
{
    std::vector<qint32> values;
    values.reserve(160);
    // Visibility flags become 0 or 1. A field that forEachBuJuField does not visit takes no part
    // in the comparison.
    forEachBuJuField(b, [&](const char*, const auto& v) { values.push_back(static_cast<qint32>(v)); });
    return values;
}

} // namespace

bool BuJuBlock::operator==(const BuJuBlock& o) const { return fieldValues(*this) == fieldValues(o); }

} // namespace vx
