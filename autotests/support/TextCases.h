#pragma once
// Tables of text cases for the tests of text functions: input, expected output, and a
// failure message that names the input.
#include "support/RtfTestDoc.h" // readable QString failures

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

namespace vx::test {

struct TextCase {
    const char16_t* in;
    const char16_t* out;
};

inline QString q(const char16_t* s) { return QString::fromUtf16(s); }

inline void expectTextTable(QString (*fn)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(fn(q(c.in)), q(c.out)) << "input: " << q(c.in).toStdString();
}

} // namespace vx::test
