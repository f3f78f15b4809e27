// The exam login's server check on the real server: the password of the first row, the
// empty password that admits nobody, blanks and apostrophes as typed, and the login's
// record of name, department, phone, count and first exam day.
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "platform/db/SqlValues.h"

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
    // Nothing changed but the wrong passwords' counts (K1: the duplicate's and the
    // blank-padded; an examinee of another category or none counts as typed).
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT string_agg(考试人 || ':' || n, ' ' ORDER BY 考试人) FROM ("
                                                "SELECT 考试人, count(*) AS n FROM vx_login_attempts WHERE kind = 'examinee'"
                                                " AND 考类 = ? AND counted AND NOT matched GROUP BY 考试人) c"),
                                 {cat})
                  .toString(),
              QStringLiteral("K1:2 K2:1 K3:1 K4:1 K5:1 K9:1"));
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
    // 考试日 is the server's time of the first login: the exam's minutes run from it.
    const QDateTime first = examineeValue(cat, QStringLiteral("K1"), QStringLiteral("考试日")).toDateTime();
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT abs(extract(epoch FROM localtimestamp(0) - ?::timestamp)) < 60"),
                                   {db::dateTimeText(first)})
                    .toBool());
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("姓名")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("部门")).toString(), QStringLiteral("财务"));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("电话")).toString(), QStringLiteral("1234567"));
    // The session names the examinee and the category on the server.
    const QString session = examSession();
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 考类, 考试人) FROM vx_session_examinee(?)"), {session})
                  .toString(),
              cat + QStringLiteral("|K1"));

    app().SqlNow = app().SqlNow.addDays(1);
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

TEST_F(ExamServerTest, FiveWrongPasswordsMakeTheExamineeWaitHereUntilANewPasswordOrAnUnlock)
{
    const QString cat = category();
    ASSERT_GT(addExaminee(cat, QStringLiteral("L1"), {{QStringLiteral("密码"), QStringLiteral("123456")}}), 0);
    ASSERT_GT(addExaminee(cat, QStringLiteral("L2"), {{QStringLiteral("密码"), QStringLiteral("222222")}}), 0);
    const QString waits = QStringLiteral("该考生在本机已连续多次输错密码，请等待 15 分钟后再试；"
                                         "或请监考人员在【考生设置】中修改该考生的密码。");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("%1").arg(100000 + i)), 0);
    EXPECT_TRUE(notes.messages.isEmpty());
    // The fifth wrong password names the wait; then even the right one is not compared,
    // and no session is handed out.
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("100004")), -1);
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("123456")), -1);
    EXPECT_EQ(recordExamLogin(cat, QStringLiteral("L1"), QStringLiteral("123456"), QStringLiteral("张三"), QString(),
                              QString()),
              -1);
    EXPECT_TRUE(examSession().isEmpty());
    EXPECT_EQ(notes.texts(), QStringList(3, waits));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("L1"), QStringLiteral("登录次数")).toInt(), 0);
    // Another examinee is not held up, nor is the same examinee at another PC.
    notes.clear();
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L2"), QStringLiteral("222222")), 1);
    const QString elsewhere = test::examAttemptFrom(QStringLiteral("192.0.2.31"), cat, QStringLiteral("L1"), QStringLiteral("123456"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 结果 FROM KaoSheng_DengLu(?, false, NULL, NULL, NULL)"), {elsewhere}).toInt(), 1);

    // An administrator lets him in again: the password stands, the count starts again.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 结果 FROM KaoSheng_JieSuo(?, ?, ?)"),
                                 {remoteSession(), cat, QStringLiteral("L1")})
                  .toInt(),
              1);
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("123456")), 1);
    // Waiting again; a new password (the roster's edit or the category's new passwords)
    // ends the wait, and the old one no longer admits.
    for (int i = 0; i < 5; ++i)
        checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("000000"));
    EXPECT_EQ(RandomKaoShengPasswords(cat), 2);
    const QString fresh = examineeValue(cat, QStringLiteral("L1"), QStringLiteral("密码")).toString();
    EXPECT_NE(fresh, QStringLiteral("123456"));
    notes.clear();
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("123456")), 0);
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), fresh), 1);
    EXPECT_TRUE(notes.messages.isEmpty());
    for (int i = 0; i < 5; ++i)
        checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("000000"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 密码 = '654321' WHERE 考类 = ? AND 考试人 = 'L1'"), {cat}));
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("L1"), QStringLiteral("654321")), 1);
    // Neither unlock nor new passwords for anyone but an exam administrator.
    setRemoteSession(test::unknownSession());
    EXPECT_EQ(RandomKaoShengPasswords(cat), -1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 结果 FROM KaoSheng_JieSuo(?, ?, ?)"),
                                 {remoteSession(), cat, QStringLiteral("L1")})
                  .toInt(),
              -1);
    EXPECT_EQ(examineeValue(cat, QStringLiteral("L1"), QStringLiteral("密码")).toString(), QStringLiteral("654321"));
}

TEST_F(ExamServerTest, NewExamPasswordsAreSixDigitsSpreadEvenly)
{
    // 18,000 draws of the server's generator: every one from 100000 to 999999, and each
    // first digit near 1/9 of them (2,000; seven standard deviations allowed).
    const QString counts =
        test::serverScalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY d) FROM (SELECT left(p, 1) AS d, count(*) AS n"
                                          " FROM (SELECT vx_new_exam_password() AS p FROM generate_series(1, 18000)) s"
                                          " WHERE p ~ '^[1-9][0-9]{5}$' GROUP BY 1) c"))
            .toString();
    const QStringList perDigit = counts.split(QLatin1Char(','));
    ASSERT_EQ(perDigit.size(), 9) << counts.toStdString();
    int total = 0;
    for (const QString& n : perDigit) {
        EXPECT_NEAR(n.toInt(), 2000, 300) << counts.toStdString();
        total += n.toInt();
    }
    EXPECT_EQ(total, 18000);
}
