// The exam windows' rules without widgets: doors by user and level, the blank
// condition, the position text, the login button's state and the profile checks.
#include "core/ExamLimits.h"
#include "core/MekSqlKaoShiLists.h"
#include "exams/ExamRules.h"

#include <map>

#include <gtest/gtest.h>

namespace vx {
namespace {

// Fills in just the two fields the door cases vary; the rest of the UserInfo keeps its defaults,
// so a rule that came to read another field would need it set here too.
UserInfo user(const char* id, quint8 level)
{
    UserInfo u;
    u.用户号 = QString::fromUtf8(id);
    u.信誉度 = level;
    return u;
}

// Both parts of the identity must fit. The id is compared with its case, so "mek" and "GLY" get
// nothing even at level 9, and a high level alone opens nothing ("Ann", 9). Mek needs 9 for the
// console but 8 for the other two doors; Gly gets the roster from 8 and neither of the others.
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
    // The rule is a text comparison with five blanks, not a trim. Four blanks and a tab count as
    // blank because a tab (9) sorts below a blank (32). A text of six blanks is longer than its
    // equal prefix and sorts after, and "!" (33) is already greater at the first character.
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

// Positions count from 1; 0 and anything below it give the text for an unknown position instead of
// a number.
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
    // The finished flag is looked at before the login count, so a finished examinee gets the
    // results caption with 0 logins as well as with 3. For the others a count of 0 or less is a
    // first exam, and 1 already means an interrupted one.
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
    // Lengths count characters, not bytes: "张" takes three bytes in UTF-8 but is one character and
    // below the minimum of 2, so its box opens. The second call sits exactly on the limits, 2
    // characters and 6 digits, which keep the boxes closed.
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
    // Blanks are stripped at both ends but a tab is kept, so the value still starts with it.
    EXPECT_EQ(profileValue(QStringLiteral("\t李四 ")), QStringLiteral("\t李四"));

    struct Case {
        const char *name, *department, *phone, *refusal;
    };
    // An empty refusal means the profile is accepted. Each later row mends the field refused
    // before it: the second row has three bad fields and names the first alone, which fixes the
    // order name, department, phone.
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
    // The time of day is dropped, so 14:07:09 gives 00:00 of the same date. Entries are compared
    // with a strict "greater than": one stamped exactly at midnight has run out, one second later
    // is still valid.
    const QDateTime bound = examValidAfter(now);
    EXPECT_EQ(bound, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(QDateTime(QDate(2026, 3, 5), QTime(0, 0)) > bound);
    EXPECT_TRUE(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 1)) > bound);
}


TEST(ExamRules, MinutesAnExamRunsWithAreWholeNumbersFromOne)
{
    // Blanks around the number, a plus sign and leading zeros are accepted. Nine digits is the
    // longest accepted value; 1000000000 is refused below although it would fit a 32-bit integer.
    for (const char* ok : {"1", "90", " 45 ", "+45", "0045", "999999999"})
        EXPECT_TRUE(validExamMinutes(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", " ", "0", "000", "-5", "1.5", "九十", "1e3", "1000000000", "99999999999999999999", "4 5"})
        EXPECT_FALSE(validExamMinutes(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(rosterMinutesRefusal(QStringLiteral("K2"), QStringLiteral("0")),
              QStringLiteral("考生[K2]的[考试分钟]输入错误！考试分钟数必须是 1 以上的整数。"));
    // Minutes that pass give an empty text, so callers can take any non-empty result as the
    // message to show.
    EXPECT_EQ(rosterMinutesRefusal(QStringLiteral("K2"), QStringLiteral("30")), QString());
}

// A category row as the grid holds it: an empty text is Null, which the draw reads as
// the new category's default (0, 10, 20, 15, 10, 5 questions; 90 minutes).
TEST(ExamRules, ACategoryRowMayAskForNoMoreQuestionsThanTheExamScreenHolds)
{
    struct Case {
        const char* name;
        std::map<QString, QString> row;
        QString refusal;
    };
    const QString k = QStringLiteral("考类甲");
    // The defaults add up to 0+10+20+15+10+5 = 60. Raising 判断题数 from 10 to 70 gives 120, the
    // largest set allowed, and 71 gives 121. With 单选题数 at -300 that kind counts as 0:
    // 0+90+0+15+10+5 = 120. In "every kind" the sum is 50+10+20+15+10+50 = 155.
    const Case cases[] = {
        {"defaults", {}, QString()},
        {"exactly 120", {{QStringLiteral("判断题数"), QStringLiteral("70")}}, QString()},
        {"121 with the defaults", {{QStringLiteral("判断题数"), QStringLiteral("71")}}, examSetTooLargeMessage(k, 121)},
        {"a count below 0 asks for none",
         {{QStringLiteral("单选题数"), QStringLiteral("-300")}, {QStringLiteral("判断题数"), QStringLiteral("90")}}, QString()},
        {"every kind", {{QStringLiteral("知识题数"), QStringLiteral("50")}, {QStringLiteral("解答题数"), QStringLiteral("50")}},
         examSetTooLargeMessage(k, 155)},
        {"a count that is no number is left to the server", {{QStringLiteral("判断题数"), QStringLiteral("很多")}}, QString()},
        {"no minutes", {{QStringLiteral("总分钟数"), QStringLiteral("0")}}, categoryMinutesMessage(k)},
        {"minutes no number", {{QStringLiteral("总分钟数"), QStringLiteral("九十")}}, categoryMinutesMessage(k)},
        {"minutes", {{QStringLiteral("总分钟数"), QStringLiteral("1")}}, QString()},
    };
    for (const Case& c : cases) {
        std::map<QString, QString> row = c.row;
        row[QStringLiteral("考类")] = k;
        // A column missing from the map comes back as a null text, as an empty grid cell would.
        // The lookup uses count and at, since operator[] would add the missing column to the row.
        EXPECT_EQ(categoryRowRefusal([&](const QString& column) { return row.count(column) ? row.at(column) : QString(); }),
                  c.refusal)
            << c.name;
    }
    EXPECT_EQ(examSetTooLargeMessage(k, 121),
              QStringLiteral("考类[考类甲]要求抽取 121 道试题，超过了考试屏幕能显示的 120 道！请减少各类题数（知识、判断、单选、多选、"
                             "填空、解答题数之和不能超过 120）。"));
}

} // namespace
} // namespace vx
