/*
 * Checks who counts as a maker, who may open the database console and who may edit an item, and
 * how a paper's owner and review date are looked up and a password is changed. The account checks
 * take a filled-in user record, while the ownership check reads the signed-in user from the shared
 * application state, so that test sets the state before each call. The lookups and the password
 * change run against a temporary local database.
 */
#include "core/AppState.h"
#include "core/MekUser.h"
#include "core/Rights.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(RightsTest, MakerAccountsAndLevels)
{
    struct Case {
        const char* user;
        int level;
        bool maker, makerRights, console;
    };
    // Level 8 is the limit: Gly gains maker rights on going from 7 to 8, while Zol has them even
    // at 0, through the account name.
    const Case cases[] = {
        {"Zol", 0, true, true, false},  // the console is Mek's alone
        {"Zol", 9, true, true, false},
        {"Mek", 7, true, true, false},  // Mek needs level 8 for the console
        {"Mek", 8, true, true, true},
        {"Mek", 255, true, true, true},
        {"mek", 9, false, true, false}, // the accounts are case-sensitive; the level still counts
        {"zol", 1, false, false, false},
        {" Zol", 1, false, false, false}, // no trimming
        {"Gly", 7, false, false, false},
        {"Gly", 8, false, true, false},
        {"", 8, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + std::to_string(c.level));
        UserInfo u;
        u.用户号 = QString::fromUtf8(c.user);
        u.信誉度 = static_cast<quint8>(c.level);
        EXPECT_EQ(isMakerAccount(u.用户号), c.maker);
        EXPECT_EQ(hasMakerRights(u), c.makerRights);
        EXPECT_EQ(mayOpenDbConsole(u), c.console);
    }
}

TEST(RightsTest, OwnerTest)
{
    struct Case {
        QVariant owner;
        const char* user;
        int level;
        bool expected;
    };
    // A Null that still has the string type. It matches no user, so the account name or the level
    // has to decide.
    const QVariant null{QMetaType::fromType<QString>()};
    const Case cases[] = {
        {QStringLiteral(" abc "), "ABC", 1, true},  // only the owner is trimmed
        {QStringLiteral("abc"), "abc ", 1, false},
        {QStringLiteral("someone"), "mek", 7, false}, // built-in IDs are case-sensitive
        {QStringLiteral("mek"), "mek", 7, true},
        {QStringLiteral("someone"), "Mek", 0, true},
        {QStringLiteral("someone"), "Zol", 0, true},
        {QStringLiteral("someone"), "user", 7, false},
        {QStringLiteral("someone"), "user", 8, true},
        {null, "user", 8, true},
        {null, "Zol", 0, true},
        {null, "user", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.owner.toString().toStdString());
        app().MyUserInfo.用户号 = QString::fromUtf8(c.user);
        app().MyUserInfo.信誉度 = static_cast<quint8>(c.level);
        EXPECT_EQ(YouQuanXiuGai(c.owner), c.expected);
    }
}

TEST(RightsTest, PaperLookups)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 用户号, 审核日期) Values "
                                       "('P1', 'u1', '2012-08-23 14:05:09'), ('P2', Null, Null)")));
    // The date that stands for no review: a Null column and a missing row both come back as this.
    const QDateTime never(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(ShiJuan_YongHuHao(QStringLiteral("P1")), QStringLiteral("u1"));
    EXPECT_EQ(ShiJuan_ShenHeRiQi(QStringLiteral("P1")), QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9)));
    // P2 exists with Null columns and none has no row; the lookups answer both alike, so a caller
    // can't tell them apart.
    for (const char* id : {"P2", "none"}) {
        EXPECT_EQ(ShiJuan_YongHuHao(QString::fromUtf8(id)), QString());
        EXPECT_EQ(ShiJuan_ShenHeRiQi(QString::fromUtf8(id)), never);
    }
}

TEST(RightsTest, PasswordChange)
{
    test::TempLocalDb db;
    // Reads the column straight from the file, so the checks don't rest on what the function
    // reports. Null and empty text both come out as an empty string.
    const auto stored = [&](const QString& id) {
        return db.scalar(QStringLiteral("Select 密码 From 用户表 Where 用户号 = ?"), {id}).toString();
    };
    EXPECT_TRUE(XiuGai_MiMa(kStandaloneUser, QStringLiteral("new")));
    EXPECT_EQ(stored(kStandaloneUser), QStringLiteral("new"));
    // An unknown user makes the call fail, and no row is added for it.
    EXPECT_FALSE(XiuGai_MiMa(QStringLiteral("nobody"), QStringLiteral("x")));
    EXPECT_FALSE(db.scalar(QStringLiteral("Select 1 From 用户表 Where 用户号 = 'nobody'")).isValid());

    // A server account: the local column stays empty, and memory keeps no password.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 用户表 (用户号, 密码) Values ('u1', 'old')")));
    // Both state fields must be set before the call: with the remote sign-in on, the same function
    // clears the stored 'old' instead of saving the new password.
    app().MyUserInfo.用户号 = QStringLiteral("u1");
    app().YuanChengDengLu = true;
    EXPECT_TRUE(XiuGai_MiMa(QStringLiteral("u1"), QStringLiteral("server-new")));
    EXPECT_EQ(stored(QStringLiteral("u1")), QString());
    EXPECT_EQ(app().MyUserInfo.密码, QString());
}
