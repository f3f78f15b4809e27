/*
 * Checks that StripAllSpace drops space, tab, carriage return, line feed and U+3000 wherever they
 * stand, and keeps a no-break space.
 */
#include "platform/text/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, StripAllSpaceRemovesEveryBlankKind)
{
    EXPECT_EQ(vx::StripAllSpace(QStringLiteral(" a\tb\r\nc\u3000d ")), QStringLiteral("abcd"));
    EXPECT_EQ(vx::StripAllSpace(QStringLiteral(" \t\r\n\u3000")), QString());
    EXPECT_EQ(vx::StripAllSpace(QString()), QString());
    EXPECT_EQ(vx::StripAllSpace(QStringLiteral("\u00a0x")), QStringLiteral("\u00a0x")); // only the five kinds
}
