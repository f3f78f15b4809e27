// The exam login's server check on the real server: the password of the first row, the
// empty password that admits nobody, blanks and apostrophes as typed, and the login's
// record of name, department, phone, count and first exam day.
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShiLogin.h"

using namespace vx;
using test::ExamServerTest;

TEST_F(ExamServerTest, ExamPasswordIsCheckedAgainstTheFirstRowAndEmptyNeverMatches)
{
    const QString cat = category();
    ASSERT_GT(addExaminee(cat, QStringLiteral("K1"), {{QStringLiteral("密码"), QStringLiteral("123456")}}), 0);
    ASSERT_GT(addExaminee(cat, QStringLiteral("K1"), {{QStringLiteral("密码"), QStringLiteral("654321")}}), 0);
    ASSERT_GT(addExaminee(cat, QStringLiteral("K2"), {{QStringLiteral("密码"), QString()}}), 0);
    ASSERT_GT(addExaminee(cat, QStringLiteral("K3")), 0); // Null password
    ASSERT_GT(addExaminee(cat, QStringLiteral("K4"), {{QStringLiteral("密码"), QStringLiteral("a b'c")}}), 0);
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K9"),
                          {{QStringLiteral("密码"), QStringLiteral("777777")}}),
              0);

    struct Case {
        QString category, examinee, password;
        qint32 expected;
    };
    const Case cases[] = {
        {cat, QStringLiteral("K1"), QStringLiteral("123456"), 1},
        {cat, QStringLiteral("K1"), QStringLiteral("654321"), 0}, // a duplicate's password
        {cat, QStringLiteral("K1"), QStringLiteral("123456 "), 0},
        {cat, QStringLiteral("K2"), QString(), 0},
        {cat, QStringLiteral("K3"), QString(), 0},
        {cat, QStringLiteral("K4"), QStringLiteral("a b'c"), 1}, // bound as typed
        {cat, QStringLiteral("K4"), QStringLiteral("x' OR '1'='1"), 0},
        {cat, QStringLiteral("K9"), QStringLiteral("777777"), 0}, // another category's examinee
        {cat, QStringLiteral("K5"), QStringLiteral("123456"), 0},
    };
    const QString before = examDigest();
    const QVariant sessionsBefore = test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions"));
    for (const Case& c : cases)
        EXPECT_EQ(checkExamPassword(c.category, c.examinee, c.password), c.expected)
            << c.examinee.toStdString() << " [" << c.password.toStdString() << ']';
    EXPECT_EQ(examDigest(), before);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions")), sessionsBefore)
        << "a check of the password opens no session";
    EXPECT_TRUE(examSession().isEmpty());
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, ExamLoginRecordsProfileCountsStampsOnlyTheFirstLoginAndHandsOutASession)
{
    const QString cat = category();
    const QDateTime old(QDate(2000, 1, 1), QTime(0, 0));
    ASSERT_GT(addExaminee(cat, QStringLiteral("K1"), {{QStringLiteral("密码"), QStringLiteral("123456")},
                                                      {QStringLiteral("登录次数"), 0},
                                                      {QStringLiteral("考试日"), old}}),
              0);

    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("K1"), QStringLiteral("000000"), QStringLiteral("张三"),
                              QStringLiteral("财务"), QStringLiteral("1234567")),
              0);
    // An examinee whose password was never handed out gets no session, so none of the
    // exam's calls (which take the session) can be made for him.
    ASSERT_GT(addExaminee(cat, QStringLiteral("K0")), 0);
    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("K0"), QString(), QString(), QString(), QString()), 0);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 0);
    EXPECT_TRUE(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("姓名")).isNull());
    EXPECT_TRUE(examSession().isEmpty());

    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("K1"), QStringLiteral("123456"), QStringLiteral("张三"),
                              QStringLiteral("财务"), QStringLiteral("1234567")),
              1);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 1);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("考试日")).toDateTime(), app().SqlNow);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("姓名")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("部门")).toString(), QStringLiteral("财务"));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("电话")).toString(), QStringLiteral("1234567"));
    // The session names the examinee and the category on the server.
    const QString session = examSession();
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 考类, 考试人) FROM vx_session_examinee(?)"), {session})
                  .toString(),
              cat + QStringLiteral("|K1"));

    const QDateTime first = app().SqlNow;
    app().SqlNow = first.addDays(1);
    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("K1"), QStringLiteral("123456"), QStringLiteral("张三"),
                              QStringLiteral("财务"), QStringLiteral("1234567")),
              1);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 2);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("考试日")).toDateTime(), first);
    // A new login ends the session of the one before.
    EXPECT_FALSE(examSession().isEmpty());
    EXPECT_NE(examSession(), session);
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT 考试人 FROM vx_session_examinee(?)"), {session}).isNull());
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamServerTest, ExamLoginOnAnUnreachableServerShowsTheFailureOnce)
{
    app().CnnSql = test::unreachableString();
    app().CuoWuXinXi = QStringLiteral("远程失败");
    EXPECT_EQ(checkExamPassword(category(), QStringLiteral("K1"), QStringLiteral("1")), -1);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("远程失败")});
}
