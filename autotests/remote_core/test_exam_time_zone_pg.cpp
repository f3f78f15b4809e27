// The exam's times are the server's, whatever time zone the caller's session names: a
// client holding the shipped certificate sets its session to UTC-12 or UTC+14 (or
// stores a zone and exit_on_error for the shared role) and calls the server functions by
// hand; the clock, the valid-until check and every stored date come out as in the
// server's own zone, the one its configuration names.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"
#include "platform/db/ConnectionPool.h"

#include <algorithm>

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");
// UTC-12 and UTC+14 (the Etc names count the other way round).
const char* const kCallerZones[] = {"Etc/GMT+12", "Etc/GMT-14"};

// The server's time now in the zone of its configuration, as SQL.
const QString kServerNow = QStringLiteral(
    "(now() AT TIME ZONE (SELECT f.setting FROM pg_file_settings f WHERE lower(f.name) = 'timezone' AND f.applied"
    " ORDER BY f.seqno DESC LIMIT 1))");

// Seconds between a timestamp given as text and the server's time now.
double secondsFromServerNow(const QString& timestamp)
{
    const QVariant v = test::serverScalar(QStringLiteral("SELECT abs(extract(epoch FROM ?::timestamp - %1))::float8").arg(kServerNow),
                                          {timestamp});
    return v.isNull() ? 1e9 : v.toDouble();
}

class ExamTimeZoneTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        ASSERT_TRUE(addTrueFalseExam(10));
        for (const char* who : {"K1", "K2", "K3"}) {
            ASSERT_GT(addExaminee(category(), QString::fromLatin1(who), {{QStringLiteral("密码"), kPassword}}), 0);
            ASSERT_EQ(ReadKaoLei(category()), 1);
            ASSERT_EQ(ShengCheng_KaoTi(QString::fromLatin1(who), category()), 3);
        }
        ASSERT_TRUE(keepOpen(category()));
    }

    // The program's exam login of the examinee; its session stays the program's.
    bool login(const QString& who)
    {
        return ReadKaoLei(category()) == 1 && ReadKaoSheng(category(), who) == 1
            && recordExamLogin(category(), who, kPassword, QStringLiteral("张三"), QString(), QString()) == 1;
    }
    // A client's own session as the shared role, set to the zone given; null when the
    // zone does not take.
    static std::unique_ptr<test::ClientSession> callerIn(const char* zone)
    {
        auto s = std::make_unique<test::ClientSession>();
        if (!s->isOpen() || !s->run(QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(zone))).isEmpty())
            return nullptr;
        return s;
    }
    // The exam screen's answer to the question at position n, called by hand: 结果|状态|写入时间.
    static QString answer(test::ClientSession& caller, const QString& session, int n, const QString& letter)
    {
        return caller
            .scalar(QStringLiteral("SELECT concat_ws('|', h.结果, h.状态, h.写入时间) FROM KaoShi_KaoTi('%1', 3) k,"
                                   " HuiDa_KaoTi('%1', k.主键, k.考试回答, k.标记人, k.考试时间, '%2') h WHERE k.顺序号 = %3")
                        .arg(session, letter)
                        .arg(n))
            .toString();
    }
    QVariant value(const QString& who, const QString& column) const { return examineeValue(category(), who, column); }
    int usedSeconds(const QString& who) const { return examineeUsedSeconds(category(), who); }
    bool pass(const QString& who, int seconds) { return passExamTime(category(), who, seconds); }
};

} // namespace

// Every function the shared role may call runs in the zone of the server's configuration.
TEST(ExamTimeZone, EveryFunctionTheClientRoleCallsRunsInTheServersZone)
{
    const QString zone = test::serverScalar(QStringLiteral("SELECT f.setting FROM pg_file_settings f WHERE lower(f.name) = 'timezone'"
                                                           " AND f.applied ORDER BY f.seqno DESC LIMIT 1"))
                             .toString();
    ASSERT_FALSE(zone.isEmpty());
    const QStringList unpinned = test::serverColumn(QStringLiteral(
        "SELECT p.oid::regprocedure::text FROM pg_proc p"
        " WHERE p.pronamespace = 'public'::regnamespace AND p.proowner = 'vx_owner'::regrole AND p.prokind = 'f'"
        "   AND has_function_privilege('zol', p.oid, 'EXECUTE')"
        "   AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c = 'TimeZone=' || '%1')")
                                                             .arg(QString(zone).replace(QLatin1Char('\''), QStringLiteral("''"))));
    EXPECT_EQ(unpinned, QStringList());
    EXPECT_GT(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_proc p WHERE p.proowner = 'vx_owner'::regrole"
                                                " AND has_function_privilege('zol', p.oid, 'EXECUTE')"))
                  .toInt(),
              30);
}

TEST_F(ExamTimeZoneTest, TheServersTimeAndTheFirstLoginsDayAreTheServersFromEveryCallersZone)
{
    const QString examinees[] = {QStringLiteral("K2"), QStringLiteral("K3")};
    double farthest = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kCallerZones[i]);
        auto caller = callerIn(kCallerZones[i]);
        ASSERT_TRUE(caller);
        farthest = std::max(farthest, secondsFromServerNow(caller->scalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)::text")).toString()));
        // The link test's server time.
        EXPECT_LT(secondsFromServerNow(caller->scalar(QStringLiteral("SELECT SqlNow::text FROM ReadUx4SqlVersion()")).toString()), 5);
        // The exam login's first login day, as handed back and as stored.
        const QString who = examinees[i];
        const QString attempt =
            caller->scalar(QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi('%1', '%2', '%3')").arg(category(), who, kPassword))
                .toString();
        ASSERT_FALSE(attempt.isEmpty());
        const QString login = caller->scalar(QStringLiteral("SELECT concat_ws('|', 结果, 考试日) FROM KaoSheng_DengLu('%1', true, '张三', '', '')")
                                                 .arg(attempt))
                                  .toString();
        ASSERT_TRUE(login.startsWith(QStringLiteral("1|"))) << login.toStdString();
        EXPECT_LT(secondsFromServerNow(login.section(QLatin1Char('|'), 1)), 5) << login.toStdString();
        EXPECT_LT(secondsFromServerNow(value(who, QStringLiteral("考试日::text")).toString()), 5);
        EXPECT_EQ(value(who, QStringLiteral("考试日::text")).toString(), login.section(QLatin1Char('|'), 1));
    }
    // The callers' own clocks are half a day or more off the server's (in at least one of
    // the two zones, whatever the server's own).
    EXPECT_GT(farthest, 11 * 3600);
}

TEST_F(ExamTimeZoneTest, TheClockCountsTheScreensTimeAndAnswersCarryTheServersTimeFromEveryCallersZone)
{
    ASSERT_TRUE(login(QStringLiteral("K1")));
    const QString session = examSession();
    int expected = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kCallerZones[i]);
        auto caller = callerIn(kCallerZones[i]);
        ASSERT_TRUE(caller);
        // 75 s of screen time, then the screen's minute count from the caller's zone.
        ASSERT_TRUE(pass(QStringLiteral("K1"), 75));
        expected += 75;
        EXPECT_EQ(caller->scalar(QStringLiteral("SELECT concat_ws('|', 结果, 状态) FROM SaveUsedMinutes('%1', false)").arg(session)).toString(),
                  QStringLiteral("1|0"));
        EXPECT_NEAR(usedSeconds(QStringLiteral("K1")), expected, 2);
        // An answer: taken, with the server's time, as stored.
        const QString answered = answer(*caller, session, i + 1, QStringLiteral("A"));
        ASSERT_TRUE(answered.startsWith(QStringLiteral("1|0|"))) << answered.toStdString();
        EXPECT_LT(secondsFromServerNow(answered.section(QLatin1Char('|'), 2)), 5) << answered.toStdString();
        const QString stored = test::serverScalar(QStringLiteral("SELECT 考试时间::text FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K1'"
                                                                 " AND 顺序号 = ?"),
                                                  {category(), i + 1})
                                   .toString();
        EXPECT_EQ(stored, answered.section(QLatin1Char('|'), 2));
    }
    EXPECT_FALSE(value(QStringLiteral("K1"), QStringLiteral("考毕否")).toBool());
    EXPECT_EQ(value(QStringLiteral("K1"), QStringLiteral("已用分钟")).toInt(), expected / 60);
}

TEST_F(ExamTimeZoneTest, TheValidUntilCheckIsTheServersFromEveryCallersZone)
{
    ASSERT_TRUE(login(QStringLiteral("K1")));
    const QString session = examSession();
    // Valid for another hour by the server's clock: taken from UTC+14.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 有效日 = %1 + interval '1 hour' WHERE 考类 = ?").arg(kServerNow),
                                 {category()}));
    {
        auto caller = callerIn("Etc/GMT-14");
        ASSERT_TRUE(caller);
        EXPECT_TRUE(answer(*caller, session, 1, QStringLiteral("A")).startsWith(QStringLiteral("1|0|")));
        EXPECT_EQ(caller->scalar(QStringLiteral("SELECT 状态 FROM SaveUsedMinutes('%1', false)").arg(session)).toInt(), 0);
    }
    EXPECT_FALSE(value(QStringLiteral("K1"), QStringLiteral("考毕否")).toBool());
    // Past an hour ago by the server's clock: refused from UTC-12, and handed in.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 有效日 = %1 - interval '1 hour' WHERE 考类 = ?").arg(kServerNow),
                                 {category()}));
    {
        auto caller = callerIn("Etc/GMT+12");
        ASSERT_TRUE(caller);
        EXPECT_EQ(answer(*caller, session, 2, QStringLiteral("A")), QStringLiteral("0|3"));
    }
    EXPECT_TRUE(value(QStringLiteral("K1"), QStringLiteral("考毕否")).toBool());
    EXPECT_EQ(examRows(category(), QStringLiteral("K1"), QStringLiteral("coalesce(考试回答, '')")).join(QLatin1Char(',')),
              QStringLiteral("A,,"));
}

// Defaults the shared role stores for itself (a zone, exit_on_error) reach no program
// session: its settings, its refusals and the exam's times are as without them.
TEST_F(ExamTimeZoneTest, DefaultsStoredForTheRoleReachNoProgramSession)
{
    struct Restore {
        ~Restore()
        {
            test::serverRun(QStringLiteral("ALTER ROLE zol RESET exit_on_error"));
            test::serverRun(QStringLiteral("ALTER ROLE zol RESET TimeZone"));
            test::serverRun(QStringLiteral("ALTER ROLE zol IN DATABASE \"ZolVexa100\" RESET ALL"));
            db::ConnectionPool::clear();
        }
    } restore;
    {
        test::ClientSession zol;
        ASSERT_TRUE(zol.isOpen());
        for (const char* scope : {"", " IN DATABASE \"ZolVexa100\""}) {
            ASSERT_EQ(zol.run(QStringLiteral("ALTER ROLE zol%1 SET exit_on_error = on").arg(QString::fromLatin1(scope))), QString());
            ASSERT_EQ(zol.run(QStringLiteral("ALTER ROLE zol%1 SET TimeZone = 'Etc/GMT-14'").arg(QString::fromLatin1(scope))), QString());
        }
    }
    db::ConnectionPool::clear();

    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open()) << conn.lastError().toStdString();
    QSqlQuery q;
    ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT current_setting('exit_on_error')")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("off"));
    // A refused call (the examinee's own scoring before the hand-in) leaves the connection.
    const QString sitting = examineeSession(category(), QStringLiteral("K2"));
    EXPECT_FALSE(conn.exec(q, QStringLiteral("SELECT * FROM TongJi_KaoShi(?, 'K2', ?)"), {sitting, category()}));
    ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT SqlNow::text FROM ReadUx4SqlVersion()")) && q.next())
        << "the refusal dropped the connection";
    EXPECT_LT(secondsFromServerNow(q.value(0).toString()), 5);

    // The program's own exam: the login's day, the clock and the answers' times.
    ASSERT_TRUE(login(QStringLiteral("K1")));
    EXPECT_LT(secondsFromServerNow(value(QStringLiteral("K1"), QStringLiteral("考试日::text")).toString()), 5);
    ASSERT_TRUE(pass(QStringLiteral("K1"), 65));
    const auto clock = SaveUsedMinutes();
    ASSERT_TRUE(clock.has_value());
    EXPECT_EQ(clock->usedMinutes, 1);
    EXPECT_EQ(clock->state, ExamState::Open);
    auto set = KaoShi_KaoTi(3);
    ASSERT_TRUE(set && set->size() == 3u);
    EXPECT_TRUE(HuiDa_KaoTi((*set)[0], QStringLiteral("A")));
    EXPECT_LT(secondsFromServerNow(test::serverScalar(QStringLiteral("SELECT 考试时间::text FROM 考题库 WHERE 考类 = ?"
                                                                     " AND 考试人 = 'K1' AND 顺序号 = 1"),
                                                      {category()})
                                       .toString()),
              5);
    EXPECT_TRUE(notes.messages.isEmpty());
}
