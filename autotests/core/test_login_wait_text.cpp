// How a login's wait is named to the user: whole minutes rounded up, hours from an hour.
#include "core/LoginAttempt.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekYcUser.h"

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

// A wait is named by its true cause: another try in progress is never "wrong passwords".
TEST(LoginWaitText, TheNoticeNamesTheCauseOfTheWait)
{
    using C = LoginWait::Cause;
    const struct {
        LoginWait wait;
        const char* account;
        const char* examinee;
    } cases[] = {
        {{900, C::Failures}, "此用户在本机已连续多次登录未成功，请等待 15 分钟后再试。",
         "该考生在本机已连续多次输错密码，请等待 15 分钟后再试；或请监考人员在【考生设置】中修改该考生的密码。"},
        {{2, C::Busy}, "服务器正在处理此用户的另一次登录，请稍等几秒后再试。", "服务器正在处理该考生的另一次登录，请稍等几秒后再试。"},
        {{3600, C::Address}, "本机所在网络的登录失败次数过多，请等待 1 小时后再试。",
         "本机所在网络的登录失败次数过多，请等待 1 小时后再试；或请监考人员与服务器管理员联系。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loginRefusedText(c.wait), QString::fromUtf8(c.account)) << c.wait.seconds;
        EXPECT_EQ(examLoginWaitText(c.wait), QString::fromUtf8(c.examinee)) << c.wait.seconds;
    }
    EXPECT_EQ(loginRefusedText(LoginWait{}), QStringLiteral("登录未成功！可能你输入的注册信息有误?")) << "no wait: a wrong password";
}
