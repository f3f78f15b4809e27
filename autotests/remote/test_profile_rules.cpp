// The profile's checks before a save and who administers profiles, and the window's
// ways out, without a server.
#include "core/Openers.h"
#include "remote/FrmYcUser1.h"
#include "remote/YcUserProfile.h"
#include "support/RecordingNotifier.h"
#include "support/TestServer.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Checks the rules a profile passes before it is saved, who counts as an administrator, and how
// the window behaves when it cannot connect. loadedRow gives a row that passes as it is, so a test
// alters just the fields it is about and a failure can be put down to them. CheckUserFields
// answers yes or no and also rewrites the texts in place, which is why the tests compare the same
// struct after the call.
ProfileTexts loadedRow()
{
    ProfileTexts t;
    t.用户号 = QStringLiteral("abc");
    t.信誉度 = QStringLiteral("3");
    t.排序 = QStringLiteral("99");
    t.远程否 = QStringLiteral("0");
    t.资金数 = QStringLiteral("0");
    t.虚拟金 = QStringLiteral("10.5");
    t.积分数 = QStringLiteral("7");
    t.下载数 = QStringLiteral("1");
    t.上传数 = QStringLiteral("2");
    t.性别 = QStringLiteral("男");
    t.加入日期 = QStringLiteral("2026/1/5");
    t.修改日期 = QStringLiteral("2026/12/17");
    return t;
}

} // namespace

TEST(ProfileRules, NumbersAreTheirLeadingNumberAndWholeOnesRoundHalfToEven)
{
    // One typed text has two outcomes: " 7.6 " becomes 8 in a whole field and 7.6 in a real one.
    // The two 32-bit limits are still accepted, and the next test takes the values one past them.
    const struct {
        const char* typed;
        const char* whole; // 排序, 下载数, 上传数
        const char* real;  // 资金数, 虚拟金, 积分数
    } cases[] = {
        {"12abc", "12", "12"},  {"abc", "0", "0"},       {" 7.6 ", "8", "7.6"},  {"2.5", "2", "2.5"},
        {"3.5", "4", "3.5"},    {"-2.5", "-2", "-2.5"},  {"", "0", "0"},         {"2147483647", "2147483647", "2147483647"},
        {"-2147483648", "-2147483648", "-2147483648"},
    };
    for (const auto& c : cases) {
        ProfileTexts t = loadedRow();
        t.排序 = t.下载数 = t.上传数 = t.资金数 = t.虚拟金 = t.积分数 = QString::fromUtf8(c.typed);
        ASSERT_TRUE(CheckUserFields(t)) << c.typed;
        for (const QString* s : {&t.排序, &t.下载数, &t.上传数})
            EXPECT_EQ(*s, QString::fromUtf8(c.whole)) << c.typed;
        for (const QString* s : {&t.资金数, &t.虚拟金, &t.积分数})
            EXPECT_EQ(*s, QString::fromUtf8(c.real)) << c.typed;
    }
}

TEST(ProfileRules, DatesAndWholeNumbersOutOfRangeFailTheCheck)
{
    // A member pointer picks the single field to spoil. "1e12" has to be read with its exponent,
    // since a leading 1 alone would be in range and pass.
    const struct {
        const char* what;
        QString ProfileTexts::*field;
        const char* value;
    } cases[] = {
        {"empty change date", &ProfileTexts::修改日期, "  "},
        {"no date", &ProfileTexts::加入日期, "2026/13/1"},
        {"sort above 32 bits", &ProfileTexts::排序, "2147483648"},
        {"downloads below 32 bits", &ProfileTexts::下载数, "-2147483649"},
        {"uploads far beyond", &ProfileTexts::上传数, "1e12"},
    };
    for (const auto& c : cases) {
        ProfileTexts t = loadedRow();
        t.*c.field = QString::fromUtf8(c.value);
        EXPECT_FALSE(CheckUserFields(t)) << c.what;
    }
}

TEST(ProfileRules, AnAccountNotYetLoggedInHasNoJoinDateAndPasses)
{
    ProfileTexts t = loadedRow();
    // A blank join date is allowed, whereas a blank change date fails in the test above.
    t.加入日期 = QStringLiteral("  ");
    EXPECT_TRUE(CheckUserFields(t));
    EXPECT_EQ(t.加入日期, QString());
    EXPECT_EQ(t.修改日期, QStringLiteral("2026-12-17"));
}

TEST(ProfileRules, TextsAreTrimmedOfBlanksAndDatesWrittenBack)
{
    ProfileTexts t = loadedRow();
    t.用户号 = QStringLiteral("  abc ");
    // The ideographic space U+3000 is not a blank to the check, so it survives while the ordinary
    // blanks around it go.
    t.姓名 = QStringLiteral(" 张三\u3000 ");
    // The line break inside the text has to survive the trimming.
    t.说明 = QStringLiteral("  第一行\n第二行  ");
    t.加入日期 = QStringLiteral(" 2026/1/5 ");
    ASSERT_TRUE(CheckUserFields(t));
    EXPECT_EQ(t.用户号, QStringLiteral("abc"));
    EXPECT_EQ(t.姓名, QStringLiteral("张三\u3000")) << "only blanks are trimmed";
    EXPECT_EQ(t.说明, QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(t.加入日期, QStringLiteral("2026-01-05"));
    EXPECT_EQ(t.修改日期, QStringLiteral("2026-12-17"));
}

TEST(ProfileRules, OnlyZolAndMekAboveLevelEightAdministerProfiles)
{
    // Level 8 is not enough here, although the password window accepts it. The ID has to match
    // exactly, so a trailing blank in "Zol " already fails.
    const struct {
        const char* id;
        int level;
        bool admin;
    } cases[] = {
        {"Zol", 9, true}, {"Mek", 9, true}, {"Zol", 8, false}, {"Mek", 8, false},
        {"zol", 9, false}, {"MEK", 9, false}, {"Gly", 9, false}, {"Zol ", 9, false},
    };
    for (const auto& c : cases) {
        UserInfo u;
        u.用户号 = QString::fromUtf8(c.id);
        u.信誉度 = static_cast<quint8>(c.level);
        EXPECT_EQ(IsBuiltInAdmin(u), c.admin) << c.id << " " << c.level;
    }
}

TEST(ProfileWindowOffline, LeavesOnlyThroughItsButtonOrTheWindowManagerAndHelpOpensTheHelpFile)
{
    test::RecordingNotifier notes;
    // Set before the window exists, so that its attempt to load fails and the connection message
    // appears.
    app().CnnSql = test::unreachableString();
    app().MyUserInfo.用户号 = QStringLiteral("someone");
    int helpOpened = 0;
    openers().openHelpFile = [&] { ++helpOpened; };
    FrmYcUser1 w;
    w.show();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("连接服务器数据库时出现错误，请退出此窗体，检查网络状况！")});
    // A QDialog closes on Esc by default, so the window has to stop that itself.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Esc does not leave the profile";
    w.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    EXPECT_EQ(helpOpened, 1);
    w.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}
