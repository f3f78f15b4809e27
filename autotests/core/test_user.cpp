/*
 * Checks how a user's row in the local database becomes the current user in app(), and how it is
 * written back. Each test works on a temporary database: it stores a row, sets the login state,
 * calls the read or write and then looks at both memory and the table. A read goes through SQL
 * text on purpose, so that Null, blanks and values of the wrong type can be stored. The remote
 * login flag changes what a read accepts, so it has to be set before the read.
 */
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekMain.h"
#include "core/MekUser.h"
#include "support/TempLocalDb.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vx;

namespace {
const QString kUser = QStringLiteral("张三");
}

// Gives each test its own database holding one paper, P1, which the tests of the current paper
// refer to.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // database that did not open.
        ASSERT_TRUE(db.ok());
        ChuShiHua_YongHu();
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('P1', '卷一')")));
    }
    // The assignments go into the SQL text as they are, which lets a case write Null or a bad
    // literal; only the user number is bound. A failed assertion here leaves just this helper, and
    // the calling test goes on with the failure recorded.
    void setRow(const QString& assignments)
    {
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Or Replace Into 用户表 (用户号) Values (?)"), {kUser}));
        ASSERT_TRUE(db.exec(QStringLiteral("Update 用户表 Set %1 Where 用户号 = ?").arg(assignments), {kUser}));
    }
    test::TempLocalDb db;
};

TEST_F(UserTest, DefaultsAndLimitsOnLoad)
{
    struct Case {
        const char* assignments;
        bool remote;
        std::function<bool(const UserInfo&)> check;
    };
    // The pairs sit on both sides of a limit. A level of 8 is cut to 6 locally but kept after a
    // remote login; 4 questions fall back to 100 while 5 are kept; 0 minutes become 90 while 5 are
    // kept.
    const Case cases[] = {
        {"信誉度 = 8", false, [](const UserInfo& u) { return u.信誉度 == 6; }},
        {"信誉度 = 8", true, [](const UserInfo& u) { return u.信誉度 == 8; }},
        {"信誉度 = 6", false, [](const UserInfo& u) { return u.信誉度 == 6; }},
        {"信誉度 = Null", false, [](const UserInfo& u) { return u.信誉度 == 1; }},
        {"考题数 = 4, 考试分钟 = 0", false, [](const UserInfo& u) { return u.考题数 == 100 && u.考试分钟 == 90; }},
        {"考题数 = 5, 考试分钟 = 5", false, [](const UserInfo& u) { return u.考题数 == 5 && u.考试分钟 == 5; }},
        {"已用分钟 = Null, 背景色 = Null, 得分选项 = Null, 排序 = Null", false,
         [](const UserInfo& u) { return u.已用分钟 == 0 && u.背景色 == 1 && u.得分选项 == 0.5f && u.排序 == 99; }},
        {"总题号 = ' ', 考题号 = 'K1'", false, [](const UserInfo& u) { return u.总题号.isEmpty() && u.考题号 == "K1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignments);
        setRow(QString::fromUtf8(c.assignments));
        app().YuanChengDengLu = c.remote;
        EXPECT_TRUE(DuQuBenDiUser(kUser));
        EXPECT_EQ(app().MyUserInfo.用户号, kUser);
        EXPECT_TRUE(c.check(app().MyUserInfo));
    }
    // The stored level is not touched by the cut.
    setRow(QStringLiteral("信誉度 = 8"));
    app().YuanChengDengLu = false;
    ASSERT_TRUE(DuQuBenDiUser(kUser));
    EXPECT_EQ(db.scalar(QStringLiteral("Select 信誉度 From 用户表 Where 用户号 = ?"), {kUser}).toInt(), 8);
}

TEST_F(UserTest, CurrentPaperFollowsTheStoredId)
{
    setRow(QStringLiteral("试卷号 = 'P1'"));
    EXPECT_TRUE(DuQuBenDiUser(kUser));
    EXPECT_EQ(app().DangQianShiJuan.名称, QStringLiteral("卷一"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));

    // A blank id counts as no paper, and the paper loaded by the first half must go with it.
    setRow(QStringLiteral("试卷号 = ' '"));
    EXPECT_TRUE(DuQuBenDiUser(kUser));
    EXPECT_TRUE(app().DangQianShiJuan.编号.isEmpty());
    EXPECT_TRUE(app().MyUserInfo.试卷号.isEmpty());
}

TEST_F(UserTest, UnknownUserBecomesTheStandaloneUser)
{
    setRow(QStringLiteral("信誉度 = 5, 试卷号 = 'P1'"));
    ASSERT_TRUE(DuQuBenDiUser(kUser));
    // The return value is false, yet the current user has changed: the level drops from 5 to 1 and
    // the paper is cleared. A failed read, by contrast, changes nothing.
    EXPECT_FALSE(DuQuBenDiUser(QStringLiteral("没有此人")));
    EXPECT_EQ(app().MyUserInfo.用户号, kStandaloneUser);
    EXPECT_EQ(app().MyUserInfo.信誉度, 1);
    EXPECT_TRUE(app().DangQianShiJuan.编号.isEmpty());
}

TEST_F(UserTest, ReadFailureKeepsTheCurrentUser)
{
    setRow(QStringLiteral("信誉度 = 3, 试卷号 = 'P1'"));
    ASSERT_TRUE(DuQuBenDiUser(kUser));
    // The row also holds a new 类别 and no paper. If fields were taken over one by one before the
    // level of 300 failed, one of these would show.
    setRow(QStringLiteral("信誉度 = 300, 试卷号 = Null, 类别 = 'X'"));
    EXPECT_FALSE(DuQuBenDiUser(kUser));
    EXPECT_EQ(app().MyUserInfo.信誉度, 3);
    EXPECT_TRUE(app().MyUserInfo.类别.isEmpty());
    EXPECT_EQ(app().DangQianShiJuan.编号, QStringLiteral("P1"));

    // A number column holding text, or a value past its field, fails the read the same
    // way instead of taking a default or wrapping.
    for (const char* bad : {"排序 = 'abc'", "考题数 = 3000000000", "考试分钟 = '9x'", "已用分钟 = -2147483649",
                            "得分选项 = 'halb'", "得分选项 = 1e300"}) {
        SCOPED_TRACE(bad);
        setRow(QStringLiteral("信誉度 = 4, 类别 = 'X', ") + QString::fromUtf8(bad));
        EXPECT_FALSE(DuQuBenDiUser(kUser));
        EXPECT_EQ(app().MyUserInfo.信誉度, 3);
        EXPECT_TRUE(app().MyUserInfo.类别.isEmpty());
    }
    // The largest 32-bit value still fits, and text that is a whole number is read as that number.
    setRow(QStringLiteral("信誉度 = 4, 考题数 = 2147483647, 排序 = '12'"));
    ASSERT_TRUE(DuQuBenDiUser(kUser));
    EXPECT_EQ(app().MyUserInfo.考题数, 2147483647);
    EXPECT_EQ(app().MyUserInfo.排序, 12);
}

TEST_F(UserTest, ServerPasswordNeverReachesTheLocalRow)
{
    // The switch to the server user after a remote login, from a user whose password
    // was in memory.
    app().YuanChengDengLu = true;
    app().MyUserInfo.密码 = QStringLiteral("secret");
    app().YcUserInfo.用户号 = kUser;
    app().YcUserInfo.信誉度 = 7;
    app().YcUserInfo.位关联 = QStringLiteral("w");
    // The order matters: the switch fills the current user from YcUserInfo, the write stores it,
    // and the read shows what the row gives back.
    SheZhiDangQianUser();
    EXPECT_EQ(app().MyUserInfo.用户号, kUser);
    ASSERT_TRUE(XieRuBenDiUser(kUser));
    ASSERT_TRUE(DuQuBenDiUser(kUser));

    EXPECT_EQ(db.scalar(QStringLiteral("Select 密码 From 用户表 Where 用户号 = ?"), {kUser}).toString(), QString());
    EXPECT_EQ(app().MyUserInfo.密码, QString()) << "nor stays in memory";
    // 7 is above the local limit of 6 and survives because the remote login flag is still set.
    EXPECT_EQ(app().MyUserInfo.信誉度, 7);
    EXPECT_EQ(app().MyUserInfo.位关联, QStringLiteral("w"));
    // A new row has only the four account columns set; the rest take their defaults.
    EXPECT_EQ(app().MyUserInfo.考题数, 100);
    EXPECT_TRUE(app().DangQianShiJuan.编号.isEmpty());
}

TEST_F(UserTest, StandalonePasswordIsWrittenWithoutRemoteLogin)
{
    app().MyUserInfo.密码 = QStringLiteral("local");
    ASSERT_TRUE(XieRuBenDiUser(kStandaloneUser));
    EXPECT_EQ(db.scalar(QStringLiteral("Select 密码 From 用户表 Where 用户号 = ?"), {kStandaloneUser}).toString(),
              QStringLiteral("local"));
    // With a database path that does not exist, both directions report failure through their
    // return value. It comes last because it replaces the connection string.
    app().CnnLocal = localConnectionString(QStringLiteral("/nonexistent/x.mdb"), {});
    EXPECT_FALSE(XieRuBenDiUser(kStandaloneUser));
    EXPECT_FALSE(DuQuBenDiUser(kStandaloneUser));
}
