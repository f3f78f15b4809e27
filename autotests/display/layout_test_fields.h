#pragma once
// Reading layout-block fields by their names, so that test cases can be tables.
#include "display/BuJu.h"

#include <climits>
#include <string>
#include <vector>

namespace vx::test {

// The field's value (a Visible field as 1 or 0); LLONG_MIN for an unknown name.
inline long long buJuField(const BuJuBlock& b, const std::string& name)
{
    long long value = LLONG_MIN;
    forEachBuJuField(b, [&](const char* n, const auto& f) {
        if (name == n)
            value = f;
    });
    return value;
}

inline void setBuJuField(BuJuBlock& b, const std::string& name, long long value)
{
    forEachBuJuField(b, [&](const char* n, auto& f) {
        if (name == n)
            f = static_cast<std::decay_t<decltype(f)>>(value);
    });
}

// Names of the fields that differ between two blocks.
inline std::vector<std::string> buJuDifferences(const BuJuBlock& a, const BuJuBlock& b)
{
    std::vector<std::string> names;
    forEachBuJuField(a, [&](const char* n, const auto&) {
        if (buJuField(a, n) != buJuField(b, n))
            names.emplace_back(n);
    });
    return names;
}

} // namespace vx::test
