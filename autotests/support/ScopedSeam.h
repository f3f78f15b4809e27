#pragma once
// Replacing a seam for one scope: the replacement is in force while the guard lives and
// the previous value comes back when it goes, also when an assertion leaves the test
// early. Two forms:
//   ScopedSeam probe(setNetProbe, [] { return false; });       // a setter returning the previous value
//   ScopedValue link(mainWindowSeams().linkTest, [] { return true; }); // a variable
// (The test main also resets every seam after each test; the guards keep a test's
// replacements to the part of the test that needs them.)
#include <utility>

namespace vx::test {

namespace detail {
template <class T>
struct Same {
    using type = T;
};
} // namespace detail

template <class T>
class ScopedSeam {
public:
    ScopedSeam(T (*set)(T), typename detail::Same<T>::type replacement)
        : m_set(set), m_previous(set(std::move(replacement)))
    {
    }
    ~ScopedSeam() { m_set(std::move(m_previous)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    T (*m_set)(T);
    T m_previous;
};

template <class T>
class ScopedValue {
public:
    ScopedValue(T& slot, typename detail::Same<T>::type replacement) : m_slot(slot), m_previous(std::move(slot))
    {
        m_slot = std::move(replacement);
    }
    ~ScopedValue() { m_slot = std::move(m_previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_slot;
    T m_previous;
};

} // namespace vx::test
