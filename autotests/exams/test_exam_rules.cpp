// The exam windows' rules without widgets: doors by user and level, the blank
// condition, the position text, the login button's state and the profile checks.
#include "core/MekSqlKaoShiLists.h"
#include "exams/ExamRules.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

UserInfo user(const char* id, quint8 level)
{
    UserInfo u;
    u.用户号 = QString::fromUtf8(id);
    u.信誉度 = level;
    return u;
}

TEST(ExamRules, AdminDoorsFollowUserAndLevel)
{
    struct Case {
        const char* id;
        quint8 level;
        bool console, categories, roster;
    };
    const Case cases[] = {
        {"Mek", 9, true, true, true},   {"Mek", 8, false, true, true}, {"Mek", 7, false, false, false},
        {"Zol", 9, false, true, true},  {"Zol", 8, false, true, true}, {"Gly", 8, false, false, true},
        {"Gly", 9, false, false, true}, {"Gly", 7, false, false, false}, {"mek", 9, false, false, false},
        {"GLY", 9, false, false, false}, {"Ann", 9, false, false, false}, {"", 9, false, false, false},
    };
    for (const Case& c : cases) {
        const ExamAdminDoors d = examAdminDoors(user(c.id, c.level));
        EXPECT_EQ(d.console, c.console) << c.id << ' ' << int(c.level);
        EXPECT_EQ(d.categories, c.categories) << c.id << ' ' << int(c.level);
        EXPECT_EQ(d.roster, c.roster) << c.id << ' ' << int(c.level);
    }
}

TEST(ExamRules, ConditionBlankUpToFiveBlanks)
{
    struct Case {
        QString condition;
        bool blank;
    };
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral("   "), true},
        {QStringLiteral("     "), true},
        {QStringLiteral("    \t"), true},  // sorts before five blanks
        {QStringLiteral("      "), false}, // six blanks are sent to the server
        {QStringLiteral("1=1"), false},
        {QStringLiteral(" 试卷号='A'"), false},
        {QStringLiteral("!"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBlankCondition(c.condition), c.blank) << '[' << c.condition.toStdString() << ']';
}

TEST(ExamRules, RecordPositionText)
{
    EXPECT_EQ(recordPositionText(1), QStringLiteral("第 1 条记录"));
    EXPECT_EQ(recordPositionText(27), QStringLiteral("第 27 条记录"));
    EXPECT_EQ(recordPositionText(0), QStringLiteral("未知记录位置"));
    EXPECT_EQ(recordPositionText(-1), QStringLiteral("未知记录位置"));
}

TEST(ExamRules, LoginButtonTellsTheState)
{
    struct Case {
        bool finished;
        qint32 logins;
        const char* caption;
        const char* tip;
    };
    const Case cases[] = {
        {true, 0, "已完成了远程考试 --- 查看考试成绩", "成绩查询"},
        {true, 3, "已完成了远程考试 --- 查看考试成绩", "成绩查询"},
        {false, 0, "输入并仔细核对信息后   开始远程考试", "首次考试"},
        {false, -1, "输入并仔细核对信息后   开始远程考试", "首次考试"},
        {false, 1, "上次考试因故中断，继续完成远程考试", "继续考试"},
    };
    for (const Case& c : cases) {
        const LoginButtonText t = loginButtonText(c.finished, c.logins);
        EXPECT_EQ(t.caption, QString::fromUtf8(c.caption)) << c.finished << ' ' << c.logins;
        EXPECT_EQ(t.toolTip, QString::fromUtf8(c.tip)) << c.finished << ' ' << c.logins;
    }
}

TEST(ExamRules, OnlyTooShortStoredValuesOpen)
{
    ProfileBoxesOpen o = profileBoxesOpen(QStringLiteral("张"), QStringLiteral("财务"), QStringLiteral("12345"));
    EXPECT_TRUE(o.name);
    EXPECT_FALSE(o.department);
    EXPECT_TRUE(o.phone);
    o = profileBoxesOpen(QStringLiteral("张三"), QString(), QStringLiteral("123456"));
    EXPECT_FALSE(o.name);
    EXPECT_TRUE(o.department);
    EXPECT_FALSE(o.phone);
}

TEST(ExamRules, ProfileTakenTrimmedAndCutThenCheckedInOrder)
{
    EXPECT_EQ(profileValue(QStringLiteral("  张三  ")), QStringLiteral("张三"));
    EXPECT_EQ(profileValue(QString(25, QLatin1Char('x'))), QString(20, QLatin1Char('x')));
    EXPECT_EQ(profileValue(QStringLiteral("\t李四 ")), QStringLiteral("\t李四"));

    struct Case {
        const char *name, *department, *phone, *refusal;
    };
    const Case cases[] = {
        {"张三", "财务", "123456", ""},
        {"张", "", "1", "[姓名]输入错误！要求输入2-20位真实姓名。"},
        {"张三", "财", "1", "[部门]输入错误！要求输入2-20位部门简称。"},
        {"张三", "财务", "12345", "你的[电话号码]不能短于6位，请重新输入！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profileRefusal(QString::fromUtf8(c.name), QString::fromUtf8(c.department), QString::fromUtf8(c.phone)),
                  QString::fromUtf8(c.refusal))
            << c.name << '/' << c.department << '/' << c.phone;
}

TEST(ExamRules, ValidAfterMidnightOfTheServerDay)
{
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 7, 9));
    const QDateTime bound = examValidAfter(now);
    EXPECT_EQ(bound, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(QDateTime(QDate(2026, 3, 5), QTime(0, 0)) > bound);
    EXPECT_TRUE(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 1)) > bound);
}

} // namespace
} // namespace vx
