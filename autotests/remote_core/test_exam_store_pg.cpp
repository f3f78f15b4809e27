// The exam engine's store on the real server: reading a category and an examinee, the
// used minutes and the hand-in, the deletion of a set, the exam passwords, and what a
// refusal or an unreachable server gives.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"

#include <QSet>

#include <limits>

using namespace vx;
using test::ExamServerTest;

namespace {
// A QVariant made from a type alone is null but still typed, so it binds as SQL NULL. That differs
// from QVariant(0), which stores a real 0, and the category test below relies on the difference.
const QVariant kNullInt{QMetaType::fromType<int>()};
}

// No row is added first, so the read returns 0, meaning not found, rather than the -1 of a
// failure. The global category must still be fully reset, or values of an earlier one would
// survive.
TEST_F(ExamServerTest, ReadKaoLeiOfAMissingCategoryGivesTheResetValuesWithTheAskedName)
{
    EXPECT_EQ(ReadKaoLei(category()), 0);
    const ExamCategoryInfo& k = app().KaoLeiInfo;
    EXPECT_EQ(k.考类, category());
    EXPECT_EQ(k.条件串, QString());
    EXPECT_EQ(k.说明, QString());
    // Wrapping the fields in std::array compares them in one check. The six question counts add up
    // to the total: 0 + 10 + 20 + 15 + 10 + 5 = 60.
    EXPECT_EQ((std::array{k.总题数, k.知识题数, k.判断题数, k.单选题数, k.多选题数, k.填空题数, k.解答题数, k.总分钟数}),
              (std::array{60, 0, 10, 20, 15, 10, 5, 90}));
    EXPECT_EQ((std::array{k.知识题分, k.判断题分, k.单选题分, k.多选题分, k.多选半分, k.填空题分, k.解答题分}),
              (std::array{0.5f, 1.0f, 1.0f, 2.0f, 0.5f, 2.0f, 5.0f}));
    // A category that does not exist is a normal answer, so no message is shown.
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, ReadKaoLeiTakesStoredValuesAndKeepsDefaultsForNullOrEmptyColumns)
{
    // The row mixes three kinds of column: NULL or empty ones, which must fall back to the
    // defaults, stored zeros, which must not be taken for missing, and ordinary values that differ
    // from the defaults.
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1"),
                            {{QStringLiteral("判断题数"), kNullInt},
                             {QStringLiteral("说明"), QString()},
                             {QStringLiteral("单位"), QStringLiteral("考试中心")},
                             {QStringLiteral("知识题数"), 0},
                             {QStringLiteral("填空题数"), 0},
                             {QStringLiteral("单选题数"), 7},
                             {QStringLiteral("多选半分"), 0.25},
                             {QStringLiteral("解答题分"), QVariant(QMetaType::fromType<double>())},
                             {QStringLiteral("总分钟数"), 45}}));
    EXPECT_EQ(ReadKaoLei(category()), 1);
    const ExamCategoryInfo& k = app().KaoLeiInfo;
    EXPECT_EQ(k.考类, category());
    EXPECT_EQ(k.单位, QStringLiteral("考试中心"));
    EXPECT_EQ(k.条件串, QStringLiteral("1=1"));
    EXPECT_EQ(k.说明, QString());
    EXPECT_EQ(k.判断题数, 10); // Null: the default
    EXPECT_EQ(k.知识题数, 0);  // a stored 0 stays 0
    EXPECT_EQ(k.填空题数, 0);
    EXPECT_EQ(k.单选题数, 7);
    // 0.25 is exact in binary, so the trip from double to float loses nothing and plain equality
    // holds.
    EXPECT_EQ(k.多选半分, 0.25f);
    EXPECT_EQ(k.解答题分, 5.0f);
    EXPECT_EQ(k.总分钟数, 45);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, ReadKaoShengCountsUpToThreeRowsAndTheMatchingPasswordLoadsTheFirst)
{
    struct Case {
        int rows;
        int expected;
    };
    // The count stops at three, so 3 means three or more: five rows also give 3.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.rows);
        // Each case has its own name (k0, k1, k2, k5), so rows left by one case do not count in
        // the next.
        const QString examinee = QStringLiteral("k%1").arg(c.rows);
        // Only the first row has the name 第一, the finished flag and 33 minutes; later rows have 其后
        // and 34 upwards. Loading any other row therefore shows in the checks below.
        for (int i = 0; i < c.rows; ++i)
            ASSERT_GT(addExaminee(category(), examinee,
                                  {{QStringLiteral("姓名"), i == 0 ? QStringLiteral("第一") : QStringLiteral("其后")},
                                   {QStringLiteral("密码"), QStringLiteral("654321")},
                                   {QStringLiteral("考毕否"), i == 0},
                                   {QStringLiteral("百分分"), 87.5},
                                   {QStringLiteral("已用分钟"), 33 + i},
                                   {QStringLiteral("有效日"), QStringLiteral("2026-05-06 07:08:09")}}),
                      0);
        // Stale values are planted so that the reset is visible; without them, untouched fields
        // could pass for cleared ones.
        app().KaoLeiInfo.考类 = QStringLiteral("别的");
        app().KaoShengInfo.姓名 = QStringLiteral("旧的");
        EXPECT_EQ(ReadKaoSheng(category(), examinee), c.expected);
        EXPECT_EQ(app().KaoShengInfo.姓名, QString()); // reset: nothing else is read here
        // The exam password's match brings the first row (never the password).
        EXPECT_EQ(checkExamPassword(category(), examinee, QStringLiteral("654321")), c.rows ? 1 : 0);
        const ExamineeInfo& k = app().KaoShengInfo;
        EXPECT_EQ(app().KaoLeiInfo.考类, category());
        EXPECT_EQ(k.考试人, examinee);
        EXPECT_EQ(k.密码, QString());
        EXPECT_EQ(k.姓名, c.rows ? QStringLiteral("第一") : QString());
        EXPECT_EQ(k.考毕否, c.rows > 0);
        EXPECT_EQ(k.百分分, c.rows ? 87.5f : 0.0f);
        EXPECT_EQ(k.已用分钟, c.rows ? 33 : 0);
        // The test sets no rank for its rows; without a row the reset 0 remains.
        EXPECT_EQ(k.考类排名, c.rows ? 990000 : 0);
        EXPECT_EQ(k.有效日, c.rows ? QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)) : QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
        EXPECT_EQ(k.考试日, QDateTime(QDate(2010, 1, 1), QTime(0, 0))); // Null: the reset date
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, DeleteKaoTiDeletesTheSetForAnAdministratorOnly)
{
    // Two questions for d1 and one for d2 in the same category, so a delete that ignored the
    // examinee would be noticed.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 顺序号) VALUES (?, 'd1', 'q1', 1),"
                                                " (?, 'd1', 'q2', 2), (?, 'd2', 'q1', 1)"),
                                 {category(), category(), category()}));
    // The administrator's session is kept because the next line replaces it with the examinee's,
    // who may not delete even their own set.
    const QString zolSession = remoteSession();
    setRemoteSession(examineeSession(category(), QStringLiteral("d1")));
    EXPECT_FALSE(DeleteKaoTi(QStringLiteral("d1"), category()));
    EXPECT_EQ(examRows(category(), QStringLiteral("d1")).size(), 2);
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});

    setRemoteSession(zolSession);
    EXPECT_TRUE(DeleteKaoTi(QStringLiteral("d1"), category()));
    EXPECT_TRUE(DeleteKaoTi(QStringLiteral("nobody"), category())); // no row is no failure
    EXPECT_TRUE(examRows(category(), QStringLiteral("d1")).isEmpty());
    EXPECT_EQ(examRows(category(), QStringLiteral("d2")).size(), 1);
    // Still the one message of the refusal: neither successful delete adds another.
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(ExamServerTest, RandomPasswordsGiveEveryExamineeOfTheCategoryANumberFrom100000To1000000)
{
    // A category without examinees gives 0, distinct from the -1 of a refusal.
    EXPECT_EQ(RandomKaoShengPasswords(category(QStringLiteral("Empty"))), 0);
    for (int i = 0; i < 30; ++i)
        ASSERT_GT(addExaminee(category(), QStringLiteral("p%1").arg(i), {{QStringLiteral("密码"), QStringLiteral("old")}}), 0);
    // The same examinee name in another category proves that the update goes by category.
    ASSERT_GT(addExaminee(category(QStringLiteral("Other")), QStringLiteral("p0"), {{QStringLiteral("密码"), QStringLiteral("old")}}), 0);

    EXPECT_EQ(RandomKaoShengPasswords(category()), 30);
    // string_agg skips NULLs, so getting 30 parts also shows that no examinee was left without a
    // password.
    const QStringList passwords =
        test::serverScalar(QStringLiteral("SELECT string_agg(密码, ',' ORDER BY 主键) FROM 考生表 WHERE 考类 = ?"), {category()})
            .toString()
            .split(QLatin1Char(','));
    ASSERT_EQ(passwords.size(), 30);
    for (const QString& p : passwords) {
        bool ok = false;
        const int v = p.toInt(&ok);
        // Comparing the text with the number printed again rejects forms toInt accepts, such as
        // "0123456", which parses to 123456 but prints differently.
        EXPECT_TRUE(ok && v >= 100000 && v <= 1000000 && p == QString::number(v)) << p.toStdString();
    }
    // Random draws may repeat, so a few duplicates are allowed; a constant or a handful of values
    // would fail.
    EXPECT_GT(QSet<QString>(passwords.begin(), passwords.end()).size(), 25);
    EXPECT_EQ(examineeValue(category(QStringLiteral("Other")), QStringLiteral("p0"), QStringLiteral("密码")).toString(),
              QStringLiteral("old"));
    EXPECT_TRUE(notes.messages.isEmpty());

    // An ended session, or a user who is no exam administrator: refused, nothing written.
    test::TempAccounts accounts;
    const QString otherUser = accounts.add(test::kExamAdminPassword, 9);
    // Taken after the successful run, so the digest holds the new passwords and any write by the
    // two refused calls would change it.
    const QString before = examDigest();
    const QString zolSession = remoteSession();
    endRemoteSession();
    // Putting the saved session back makes the call carry one that has ended, rather than whatever
    // endRemoteSession leaves in place.
    setRemoteSession(zolSession);
    EXPECT_EQ(RandomKaoShengPasswords(category()), -1);
    signIn(otherUser);
    EXPECT_EQ(RandomKaoShengPasswords(category()), -1);
    EXPECT_EQ(examDigest(), before);
    EXPECT_EQ(notes.texts(), QStringList(2, app().CuoWuXinXi));
}

TEST_F(ExamServerTest, TheClientRoleCannotReadExamPasswordsNorExamRows)
{
    // These queries go over a connection of their own, past the store's functions, so a refusal
    // has to come from the server's own permissions.
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    QSqlQuery q;
    // Of the examinees only what the login lists need.
    EXPECT_TRUE(conn.exec(q, QStringLiteral("SELECT 考类, 考试人, 有效日 FROM 考生表 LIMIT 1")));
    // One query per column: a single query naming them all would fail as soon as one was barred
    // and hide the others.
    for (const char* column : {"密码", "姓名", "部门", "电话", "百分分", "考类排名", "已用分钟", "失败次数", "主键"})
        EXPECT_FALSE(conn.exec(q, QStringLiteral("SELECT %1 FROM 考生表 LIMIT 1").arg(QString::fromUtf8(column)))) << column;
    EXPECT_FALSE(conn.exec(q, QStringLiteral("SELECT 正确答案 FROM 考题库 LIMIT 1")));
    EXPECT_FALSE(conn.exec(q, QStringLiteral("UPDATE 考生表 SET 已用分钟 = 0")));
}

TEST_F(ExamServerTest, EveryOperationShowsTheFailureTextOnceWhenTheServerIsUnreachable)
{
    app().CnnSql = test::unreachableString();
    const QString x = QStringLiteral("x");
    // Each entry is true when its function returns its own failure value: -1, false, an empty
    // optional or an empty result.
    const std::vector<std::function<bool()>> calls{
        [&] { return ReadKaoLei(x) == -1; },
        [&] { return ReadKaoSheng(x, x) == -1; },
        [&] { return CountKaoShiQuestions(QStringLiteral("1=1")) == -1; },
        [&] { return !SaveUsedMinutes().has_value(); },
        [&] { return !FinishKaoShi().has_value(); },
        [&] { return !DeleteKaoTi(x, x); },
        [&] { return RandomKaoShengPasswords(x) == -1; },
        [&] {
            // A condition that holds for every row is set first, so an empty one cannot be the
            // reason for the -1.
            app().KaoLeiInfo.条件串 = QStringLiteral("1=1");
            return ShengCheng_KaoTi(x, x) == -1;
        },
        [&] { return TongJi_KaoShi(x, x).isEmpty(); },
        [&] { return !PaiMing_KaoLei(x); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared before each call, so the single text expected below belongs to that call alone
        // and a message shown twice would fail.
        notes.clear();
        EXPECT_TRUE(calls[i]());
        EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    }
    // Even a failed read leaves the asked name and the default counts in the global category, not
    // the data of an earlier one.
    EXPECT_EQ(ReadKaoLei(x), -1);
    EXPECT_EQ(app().KaoLeiInfo.考类, x);
    EXPECT_EQ(app().KaoLeiInfo.总题数, 60);
}
