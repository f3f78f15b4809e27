// How a login's wait is named to the user: whole minutes rounded up, hours from an hour.
#include "core/LoginAttempt.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(LoginWaitText, MinutesRoundUpAndHoursFromAnHour)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {1, "1 分钟"},       {60, "1 分钟"},        {61, "2 分钟"},         {896, "15 分钟"},
        {3599, "1 小时"},    {3600, "1 小时"},      {3661, "1 小时 2 分钟"}, {83697, "23 小时 15 分钟"},
        {0, "1 分钟"}, // never "0 分钟": a wait is only named when there is one
    };
    for (const auto& c : cases)
        EXPECT_EQ(loginWaitText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}
